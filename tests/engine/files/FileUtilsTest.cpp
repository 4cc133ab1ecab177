/*
 * Exercises the lookup, reading, directory, rename and writable-path calls of FileUtils on real
 * files in a temporary directory. The lookup tests build a tree, set search paths and resolution
 * folders, and check which path a name resolves to; kCandidates holds the order and the LookupCase
 * rows choose which entries exist. Tests that check logging create a LogCapture just before the
 * calls concerned, since its constructor clears earlier lines. ScopedEnv keeps the writable-path
 * test from changing the environment that the whole process shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

using files_test::FilesFixture;
using files_test::LogCapture;
using files_test::readFile;
using files_test::writeFile;

// Which lookup candidates exist, and which of them must be found.
struct LookupCase {
    // Printed on failure and used as the test's suffix, so it must be unique and free of spaces.
    const char* name;
    std::vector<int> present;  ///< indexes into kCandidates
    int expected;              ///< index into kCandidates, -1 for not found
};

std::ostream& operator<<(std::ostream& out, const LookupCase& c) {
    return out << c.name;
}

// Every place "f.txt" is looked up with the search paths [A, B] and the resolution folders
// ["hd", "sd"], in lookup order.
const std::vector<std::string> kCandidates = {"A/hd/", "A/sd/", "A/", "B/hd/", "B/sd/", "B/"};

// Also used by a TEST_F below, which has no parameter and therefore must not call GetParam().
class LookupOrderTest : public FilesFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupOrderTest, FindsTheFirstCandidateInOrder) {
    for (int index : GetParam().present) {
        // Each file contains its own candidate folder, so the content read back tells which file
        // was opened. Index 1, for example, writes "A/sd/" into A/sd/f.txt.
        writeFile(dir / (kCandidates[index] + "f.txt"), kCandidates[index]);
    }
    // One entry here and one in the next call end with a slash and the others do not; both
    // spellings must give the same kind of path.
    files->setSearchPaths({dir / "A", dir / "B/"});
    files->setSearchResolutionsOrder({"hd", "sd/"});

    const int expected = GetParam().expected;
    // A negative index must not reach kCandidates, so "not found" becomes the empty string that
    // fullPathForFilename returns. With expected 2 the path is A/f.txt inside the temporary
    // directory.
    const std::string want = expected < 0 ? "" : dir / (kCandidates[expected] + "f.txt");
    EXPECT_EQ(files->fullPathForFilename("f.txt"), want);
    EXPECT_EQ(files->isFileExist("f.txt"), expected >= 0);
    EXPECT_EQ(files->getStringFromFile("f.txt"), expected < 0 ? "" : kCandidates[expected]);
}

// The rows remove candidates from the front, so each next one gets its turn to win. With {2, 3, 4,
// 5} both resolution folders of A are empty, and A/f.txt must still beat B/hd/f.txt: all of one
// search path is tried before the next.
INSTANTIATE_TEST_SUITE_P(
    Candidates, LookupOrderTest,
    ::testing::Values(LookupCase{"AllPresent", {0, 1, 2, 3, 4, 5}, 0},
                      LookupCase{"SecondResolutionFolder", {1, 2, 3, 4, 5}, 1},
                      LookupCase{"SearchPathBeforeLaterResolutionFolder", {2, 3, 4, 5}, 2},
                      LookupCase{"SecondSearchPathResolutionFolder", {3, 5}, 3},
                      LookupCase{"SecondSearchPathItself", {5}, 5}, LookupCase{"Nowhere", {}, -1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LookupOrderTest, ADirectoryOnAnEarlierCandidateIsSkipped) {
    // writeFile creates parent folders, so this makes A/hd/f.txt a directory at the first place
    // searched.
    writeFile(dir / "A/hd/f.txt/inner", "not this");
    writeFile(dir / "A/f.txt", "this");
    files->setSearchPaths({dir / "A"});
    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->fullPathForFilename("f.txt"), dir / "A/f.txt");
    // The same name looked up as a directory does match the entry that the file lookup passed
    // over.
    EXPECT_TRUE(files->isDirectoryExist("f.txt"));
}

TEST_F(FilesFixture, RelativeSearchPathsFollowTheResourceRoot) {
    writeFile(dir / "assets/images/hd/skins/a.plist", "hd");
    writeFile(dir / "assets/images/b.png", "plain");
    files->setDefaultResourceRootPath(dir / "assets");
    files->addSearchPath("images");
    files->addSearchPath("images/");  // the same path again is ignored
    files->addSearchResolutionsOrder("hd");

    // The resource root is itself the first search path, and "images" is stored joined to it. The
    // repeated path adds no third entry, and stored paths end with a slash.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{dir / "assets/", dir / "assets/images/"}));
    EXPECT_EQ(files->getSearchResolutionsOrder(), std::vector<std::string>{"hd/"});
    // The resolution folder goes between the search path and the whole relative name, giving
    // images/hd/skins/a.plist and not images/skins/hd/a.plist.
    EXPECT_EQ(files->fullPathForFilename("skins/a.plist"), dir / "assets/images/hd/skins/a.plist");
    // No "hd" version of b.png exists, so the lookup falls back to the search path itself.
    EXPECT_EQ(files->fullPathForFilename("b.png"), dir / "assets/images/b.png");
}

TEST_F(FilesFixture, AddSearchPathAtTheFrontIsTriedFirst) {
    writeFile(dir / "A/f.txt", "A");
    writeFile(dir / "B/f.txt", "B");
    files->setSearchPaths({dir / "A"});
    // The true argument puts B ahead of A; both hold f.txt, so the content shows which was tried
    // first.
    files->addSearchPath(dir / "B", true);
    EXPECT_EQ(files->getStringFromFile("f.txt"), "B");
}

TEST_F(FilesFixture, AbsolutePathsAreUsedAsTheyStand) {
    writeFile(dir / "elsewhere/f.txt", "abs");
    // Has the same file name as the absolute path, so a lookup that used only the last part would
    // return this one.
    writeFile(dir / "A/hd/f.txt", "decoy");
    files->setSearchPaths({dir / "A"});
    files->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(files->fullPathForFilename(dir / "elsewhere/f.txt"), dir / "elsewhere/f.txt");
    EXPECT_EQ(files->getStringFromFile(dir / "elsewhere/f.txt"), "abs");
    EXPECT_EQ(files->fullPathForFilename(dir / "missing.txt"), "");
    EXPECT_TRUE(files->isDirectoryExist(dir / "A/hd"));
}

TEST_F(FilesFixture, NoSearchPathsFindsNoRelativeName) {
    writeFile(dir / "f.txt", "x");
    files->setDefaultResourceRootPath(dir.path());
    // Shows that the name is found through the resource root first, so the failure after clearing
    // the list can only come from the empty list.
    ASSERT_TRUE(files->isFileExist("f.txt"));
    files->setSearchPaths({});
    EXPECT_FALSE(files->isFileExist("f.txt"));
    EXPECT_EQ(files->fullPathForFilename(""), "");
}

TEST_F(FilesFixture, MissingFilesGiveEmptyResultsAndALogLine) {
    files->setSearchPaths({dir.path()});
    LogCapture capture;
    EXPECT_EQ(files->fullPathForFilename("nope.txt"), "");
    EXPECT_FALSE(files->isFileExist("nope.txt"));
    EXPECT_EQ(files->getFileSize("nope.txt"), -1);
    // Must stay ahead of the two reads below, which do log when the file is missing.
    EXPECT_TRUE(LogCapture::lines().empty()) << "lookups alone should not log";

    EXPECT_EQ(files->getStringFromFile("nope.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("nope.txt").empty());
    EXPECT_TRUE(LogCapture::contains("\"nope.txt\" not found"));
}

TEST_F(FilesFixture, ReadsTextAndBinaryContentWhole) {
    // The explicit length is needed because the literal contains zeros, and without it the string
    // would stop at the first byte and be empty. The seven bytes are 00, 01, ff, 00, z, z, 00.
    const std::string binary("\x00\x01\xff\x00zz\x00", 7);
    writeFile(dir / "bin.dat", binary);
    // The mixed line endings must come back unchanged, with no text-mode conversion.
    writeFile(dir / "text.txt", "line one\r\nline two\n");
    writeFile(dir / "empty.txt", "");
    files->setSearchPaths({dir.path()});

    const auto data = files->getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);
    EXPECT_EQ(files->getStringFromFile("bin.dat"), binary);
    EXPECT_EQ(files->getFileSize("bin.dat"), 7);
    EXPECT_EQ(files->getStringFromFile("text.txt"), "line one\r\nline two\n");

    // A missing file also reads as "", so the silent log and the size 0 are what set an empty file
    // apart from it.
    LogCapture capture;
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
    EXPECT_EQ(files->getFileSize("empty.txt"), 0);
    EXPECT_TRUE(LogCapture::lines().empty()) << "an empty file is not an error";
}

TEST_F(FilesFixture, ReadsAFileLargerThanOneBlock) {
    std::string big(200000, 'a');
    // A zero far into the file shows that reading goes by length and does not end at a zero byte.
    big[123456] = '\0';
    writeFile(dir / "big.dat", big);
    EXPECT_EQ(files->getStringFromFile(dir / "big.dat"), big);
    EXPECT_EQ(files->getFileSize(dir / "big.dat"), 200000);
}

TEST_F(FilesFixture, ADirectoryIsNotAFile) {
    ASSERT_TRUE(files->createDirectory(dir / "sub"));
    EXPECT_FALSE(files->isFileExist(dir / "sub"));
    // A directory gives the same -1 as a missing file, not a size reported by the file system.
    EXPECT_EQ(files->getFileSize(dir / "sub"), -1);
    EXPECT_TRUE(files->isDirectoryExist(dir / "sub"));
    EXPECT_FALSE(files->isDirectoryExist(dir / "missing"));
}

TEST_F(FilesFixture, CreatesAndRemovesNestedDirectories) {
    EXPECT_TRUE(files->createDirectory(dir / "a/b/c"));
    EXPECT_TRUE(files->isDirectoryExist(dir / "a/b/c"));
    EXPECT_TRUE(files->createDirectory(dir / "a/b/c")) << "an existing directory is fine";
    writeFile(dir / "a/b/c/f.txt", "x");

    // The directory still holds b/c/f.txt, so removal has to take the whole tree.
    EXPECT_TRUE(files->removeDirectory(dir / "a"));
    EXPECT_FALSE(files->isDirectoryExist(dir / "a"));
    EXPECT_FALSE(files->removeDirectory(dir / "a")) << "nothing left to remove";
}

TEST_F(FilesFixture, DirectoryOperationsRefuseFiles) {
    writeFile(dir / "file", "keep");
    LogCapture capture;
    // The parent is a regular file, so nothing can be made under it. The log is checked straight
    // after, before the other calls could add lines.
    EXPECT_FALSE(files->createDirectory(dir / "file/sub"));
    EXPECT_TRUE(LogCapture::contains("cannot create directory"));
    // Unlike an existing directory, an existing file at the path counts as a failure.
    EXPECT_FALSE(files->createDirectory(dir / "file"));
    EXPECT_FALSE(files->removeDirectory(dir / "file"));
    EXPECT_EQ(readFile(dir / "file"), "keep");
}

TEST_F(FilesFixture, RemovesFilesButNotDirectories) {
    writeFile(dir / "f.txt", "x");
    ASSERT_TRUE(files->createDirectory(dir / "d"));
    EXPECT_TRUE(files->removeFile(dir / "f.txt"));
    EXPECT_FALSE(files->isFileExist(dir / "f.txt"));
    EXPECT_FALSE(files->removeFile(dir / "f.txt"));
    // The directory is empty, so the refusal is due to its type and not to its content.
    EXPECT_FALSE(files->removeFile(dir / "d"));
    EXPECT_TRUE(files->isDirectoryExist(dir / "d"));
}

TEST_F(FilesFixture, RenameReplacesTheTarget) {
    writeFile(dir / "old.txt", "new content");
    writeFile(dir / "target.txt", "old content");
    EXPECT_TRUE(files->renameFile(dir / "old.txt", dir / "target.txt"));
    EXPECT_EQ(readFile(dir / "target.txt"), "new content");
    EXPECT_FALSE(files->isFileExist(dir / "old.txt"));

    // This form takes a folder and two names inside it. It continues from the step above, so
    // target.txt now holds "new content".
    EXPECT_TRUE(files->renameFile(dir.path(), "target.txt", "moved.txt"));
    EXPECT_EQ(readFile(dir / "moved.txt"), "new content");

    LogCapture capture;
    EXPECT_FALSE(files->renameFile(dir / "absent.txt", dir / "x.txt"));
    EXPECT_TRUE(LogCapture::contains("cannot rename"));
}

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied because the pointer from getenv may stop being valid once setenv or unsetenv
            // changes the variable.
            _old = old;
        }
        // A null value means the variable is absent for the life of the object, which differs from
        // being set to an empty string.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, possibly undoing a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* _name;
    // Empty when the variable was not set before, so the destructor can tell "unset" from "set to
    // an empty string".
    std::optional<std::string> _old;
};

TEST_F(FilesFixture, WritablePathIsSetCreatedAndEndsWithASlash) {
    files->setWritablePath(dir / "nested/data");
    EXPECT_EQ(files->getWritablePath(), dir / "nested/data/");
    EXPECT_TRUE(files->isDirectoryExist(dir / "nested/data"));
}

TEST_F(FilesFixture, WritablePathDefaultsToTheDataHome) {
    // An empty path drops the one chosen by the fixture and brings back the default. The default
    // has to be worked out again on later calls, as the two blocks below expect different results
    // from the same object.
    files->setWritablePath("");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(files->getWritablePath(), dir / "xdg/crumbleton/");
        EXPECT_TRUE(files->isDirectoryExist(dir / "xdg/crumbleton"));
    }
    {
        // A relative data home is ignored; the home directory's default is used.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        // HOME is redirected too, so the default folder is created inside the temporary directory
        // and not in the real home of whoever runs the tests.
        ScopedEnv home("HOME", (dir / "home").c_str());
        EXPECT_EQ(files->getWritablePath(), dir / "home/.local/share/crumbleton/");
        EXPECT_TRUE(files->isDirectoryExist(dir / "home/.local/share/crumbleton"));
    }
}

}  // namespace
