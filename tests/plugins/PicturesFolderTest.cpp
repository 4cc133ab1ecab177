/*
 * Saves copies of a small real PNG through PicturesFolder and checks the path returned, the files
 * on disk and the logged reason when a save is refused. One fixture pins the clock, the time zone
 * and the target folder, so expected names can be written out as exact strings. A second fixture
 * derives from it, drops the fixed folder and points PATH and HOME into the temporary folder,
 * which leaves locate() to find the folder itself. A refused save is recognised by its empty
 * result.
 */
#include "plugins/desktop/PicturesFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PluginsTestSupport.h"
#include "engine/files/FilesTestSupport.h"
#include "support/LogCapture.h"

namespace {

using plugins::PicturesFolder;
using pluginstest::ScopedEnv;

// 2023-11-14 22:13:20 UTC.
constexpr std::time_t kNoon = 1700000000;

// Saves under a fixed time in UTC, with the SDL codec installed and a real PNG to copy.
class PicturesFolderTest : public testsupport::LogCapture, protected pluginstest::PicturesFixture {
protected:
    // TZ is already UTC here, because tz_ is built with the fixture before SetUp runs; tzset()
    // then makes the C library read it. Without that, the hour in the expected names would depend
    // on the machine.
    void SetUp() override {
        LogCapture::SetUp();
        ::tzset();
        installPlatform();
        folder.setFolderOverride(pictures());
        folder.setClock([] { return kNoon; });
    }
    // installPlatform() handed the platform a pointer to this fixture's clipboard, so it is taken
    // back while that member still exists.
    void TearDown() override {
        uninstallPlatform();
        LogCapture::TearDown();
        ::tzset();
    }

    ScopedEnv tz_{"TZ", "UTC"};
    PicturesFolder folder;
};

// The clock stands still, so all three saves ask for the same name: the first gets it plain and
// the later ones get -2 and -3.
TEST_F(PicturesFolderTest, EverySaveGetsANewNameAndTheWholePicture) {
    const std::string first = folder.saveCopyOf(picture());
    const std::string second = folder.saveCopyOf(picture());
    const std::string third = folder.saveCopyOf(picture());
    EXPECT_EQ(first, pictures() + "/crumbleton-20231114-221320.png");
    EXPECT_EQ(second, pictures() + "/crumbleton-20231114-221320-2.png");
    EXPECT_EQ(third, pictures() + "/crumbleton-20231114-221320-3.png");
    const std::string original = files_test::readFile(picture());
    for (const std::string& copy : {first, second, third}) {
        EXPECT_EQ(files_test::readFile(copy), original) << copy;
    }
    // Nothing else is left behind (no temporary file).
    EXPECT_EQ(filesIn(pictures()).size(), 3u);
}

TEST_F(PicturesFolderTest, AnExistingFileIsNeverOverwritten) {
    std::filesystem::create_directories(pictures());
    const std::string taken = pictures() + "/crumbleton-20231114-221320.png";
    files_test::writeFile(taken, "the player's own picture");
    // A dangling link under the next name must not be followed either.
    const std::string link = pictures() + "/crumbleton-20231114-221320-2.png";
    // The link's target does not exist, so a check that follows links would call this name free,
    // and a plain create would then write to elsewhere.png. The expected -3 shows that the link
    // itself counts as taken.
    ASSERT_EQ(::symlink((temp / "elsewhere.png").c_str(), link.c_str()), 0);

    EXPECT_EQ(folder.saveCopyOf(picture()), pictures() + "/crumbleton-20231114-221320-3.png");
    EXPECT_EQ(files_test::readFile(taken), "the player's own picture");
    EXPECT_FALSE(std::filesystem::exists(temp / "elsewhere.png"));
}

TEST_F(PicturesFolderTest, TheCopyKeepsThePlainExtensionOfTheSource) {
    struct Case {
        const char* source;
        const char* name;
    };
    // The sources all hold the same PNG bytes, so only their names decide: photo.JPG gives a
    // lower-case .jpg although its content is PNG, and the other four fall back to .png.
    const std::vector<Case> cases = {
        {"source/photo.JPG", "crumbleton-20231114-221320.jpg"},
        {"source/no-extension", "crumbleton-20231114-221320.png"},
        {"source/.hidden", "crumbleton-20231114-221320.png"},
        {"source/odd.p n g", "crumbleton-20231114-221320.png"},
        {"source/long.abcdefghij", "crumbleton-20231114-221320.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // With the fixed clock, a copy left from the previous case would push the next .png to a
        // -2 name.
        std::filesystem::remove_all(pictures());
        std::filesystem::copy_file(picture(), temp / c.source);
        EXPECT_EQ(folder.saveCopyOf(temp / c.source), pictures() + "/" + c.name);
    }
}

TEST_F(PicturesFolderTest, NothingIsWrittenForAMissingOrUndecodableSourceOrAClosedFolder) {
    EXPECT_EQ(folder.saveCopyOf(temp / "source/missing.png"), "");
    EXPECT_EQ(folder.saveCopyOf(""), "");
    EXPECT_TRUE(logged("cannot read the picture to save"));
    EXPECT_EQ(folder.saveCopyOf(notAPicture()), "");
    EXPECT_TRUE(logged("is not a picture"));
    // filesIn() gives an empty list for a folder that does not exist, so this holds whether or not
    // the refused saves created it.
    EXPECT_TRUE(filesIn(pictures()).empty());

    engine::Platform::setImageCodec(nullptr);
    EXPECT_EQ(folder.saveCopyOf(picture()), "");
    EXPECT_TRUE(logged("no picture codec"));
    // Put back so that the refusals below come from the folder and not from the lack of a codec.
    engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());

    if (::geteuid() != 0) {  // root writes anywhere
        std::filesystem::create_directories(pictures());
        ::chmod(pictures().c_str(), 0555);
        EXPECT_EQ(folder.saveCopyOf(picture()), "");
        EXPECT_TRUE(logged("cannot write into"));
        ::chmod(pictures().c_str(), 0755);
        EXPECT_TRUE(filesIn(pictures()).empty());
    }
    // A folder that is a file.
    folder.setFolderOverride(notAPicture());
    // The override now names an existing regular file, so no directory can be made at that path.
    EXPECT_EQ(folder.saveCopyOf(picture()), "");
    EXPECT_TRUE(logged("cannot make the pictures folder"));
}

// The folder lookup, with a fake xdg-user-dir (or none) alone on PATH and HOME in the
// temporary folder.
class PicturesFolderLookupTest : public PicturesFolderTest {
protected:
    // The base SetUp sets a folder override, so it has to run before the override is replaced
    // here.
    void SetUp() override {
        PicturesFolderTest::SetUp();
        folder.setFolderOverride("");
        std::filesystem::create_directories(bin());
    }
    // The trailing slash matters: writeScript() joins folder and name without adding one.
    std::string bin() const { return temp / "bin/"; }
    // PATH holds nothing but bin(), so `body` can use only shell built-ins such as echo, printf
    // and [.
    void fakeXdgUserDir(const std::string& body) {
        pluginstest::writeScript(bin(), "xdg-user-dir", body);
    }

    ScopedEnv path_{"PATH", temp / "bin"};
    ScopedEnv home_{"HOME", temp / "home"};
};

TEST_F(PicturesFolderLookupTest, UsesTheFolderXdgUserDirNamesAndMakesIt) {
    const std::string xdgPictures = temp / "xdg pictures/Bilder";
    // The script fails unless asked for PICTURES. The path contains a space, hence the quotes, and
    // the printed newline must not end up in the located folder.
    fakeXdgUserDir("[ \"$1\" = PICTURES ] || exit 3\nprintf '%s\\n' '" + xdgPictures + "'\n");
    EXPECT_EQ(folder.locate(), xdgPictures);
    const std::string saved = folder.saveCopyOf(picture());
    EXPECT_EQ(saved, xdgPictures + "/crumbleton-20231114-221320.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_TRUE(pluginstest::hasNoChildren());
}

TEST_F(PicturesFolderLookupTest, FallsBackToHomePicturesWhenXdgUserDirGivesNoFolder) {
    const std::string fallback = temp / "home/Pictures";
    struct Case {
        const char* what;
        const char* script;  // null: no xdg-user-dir at all
    };
    // The failing case prints an absolute path and then exits with 1, so output alone is not
    // enough for an answer to count.
    const std::vector<Case> cases = {
        {"missing", nullptr},
        {"failing", "echo /somewhere\nexit 1\n"},
        {"relative answer", "echo Pictures\n"},
        {"empty answer", "exit 0\n"},
        {"endless answer", "while :; do echo /a/very/long/folder/name; done\n"},
        // Killed at the end of the lookup's time bound.
        {"silent and endless", "while :; do :; done\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's script, so that "missing" really finds none; removing a file
        // that is not there is no error.
        std::filesystem::remove(bin() + "xdg-user-dir");
        if (c.script != nullptr) {
            fakeXdgUserDir(c.script);
        }
        EXPECT_EQ(folder.locate(), fallback);
        EXPECT_TRUE(pluginstest::hasNoChildren());
    }
    std::filesystem::remove(bin() + "xdg-user-dir");
    // Nothing has created the home folder, so this save must make both it and Pictures.
    EXPECT_EQ(folder.saveCopyOf(picture()), fallback + "/crumbleton-20231114-221320.png");
    EXPECT_TRUE(logged("using $HOME/Pictures"));
}

}  // namespace
