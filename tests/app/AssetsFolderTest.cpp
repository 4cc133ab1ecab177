// The assets folder of the game binary: the requested folder first, then the installed assets
// found from the executable's own folder, then the build's assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AssetsFolder.h"
#include "engine/files/FilesTestSupport.h"

namespace crumbleton {
namespace {

// Taken from the binary's own folder: <prefix>/bin and ../share/crumbleton give
// <prefix>/share/crumbleton.
constexpr const char* kInstalledRelative = "../share/crumbleton";
// Compared as text only; no test here creates this folder.
constexpr const char* kBuildFolder = "/build/dev/assets";

// A prefix laid out as an installation: <prefix>/bin/crumbleton and, when `withAssets`,
// <prefix>/share/crumbleton/ with a file in it.
class AssetsFolderTest : public ::testing::Test {
protected:
    void install(bool withAssets) {
        std::filesystem::create_directories(dir / "prefix/bin");
        files_test::writeFile(executable(), "binary");
        if (withAssets) {
            std::filesystem::create_directories(dir / "prefix/share/crumbleton");
            files_test::writeFile(installedAssets() + "/default_settings.json", "{}");
        }
    }
    std::string executable() const { return dir / "prefix/bin/crumbleton"; }
    std::string installedAssets() const { return dir / "prefix/share/crumbleton"; }

    files_test::TempDir dir;
};

TEST_F(AssetsFolderTest, TheRequestedFolderWinsEvenWhenMissing) {
    install(true);
    // Neither folder is created by the test, and installed assets are present as a rival, so the
    // request must come back unchanged, whether absolute or relative.
    for (const char* requested : {"/opt/crumbleton/assets", "relative/assets"}) {
        SCOPED_TRACE(requested);
        EXPECT_EQ(findAssetsFolder({requested, executable(), kInstalledRelative, kBuildFolder}),
                  requested);
    }
}

TEST_F(AssetsFolderTest, AnInstalledGameReadsTheAssetsBesideItsBinary) {
    install(true);
    // The expected path holds no "bin/..", so the result has to come back with the relative part
    // resolved.
    EXPECT_EQ(findAssetsFolder({"", executable(), kInstalledRelative, kBuildFolder}),
              installedAssets());
}

TEST_F(AssetsFolderTest, AMovedPrefixIsFoundWhereItNowLies) {
    install(true);
    // After the rename nothing is left at the old prefix, so only a search that starts from the
    // given executable can succeed.
    std::filesystem::rename(dir / "prefix", dir / "moved");
    EXPECT_EQ(
        findAssetsFolder({"", dir / "moved/bin/crumbleton", kInstalledRelative, kBuildFolder}),
        dir / "moved/share/crumbleton");
}

TEST_F(AssetsFolderTest, WithoutInstalledAssetsTheBuildFolderIsUsed) {
    install(false);
    // With a plain file named "share", the path to share/crumbleton leads through something that
    // is not a folder. The lookup must treat that as not found rather than fail.
    files_test::writeFile(dir / "prefix/share", "a file where the folder would be");
    struct Case {
        const char* name;
        std::string executable;
        std::string installedRelative;
    };
    // Each case spoils the installed location in one way, and all of them must end at the build
    // folder.
    const Case cases[] = {
        {"no share folder beside the binary", executable(), kInstalledRelative},
        {"unknown executable", "", kInstalledRelative},
        {"no installed location", executable(), ""},
        {"binary in a folder that is gone", dir / "gone/bin/crumbleton", kInstalledRelative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findAssetsFolder({"", c.executable, c.installedRelative, kBuildFolder}),
                  kBuildFolder);
    }
}

TEST_F(AssetsFolderTest, AFileInPlaceOfTheInstalledFolderIsNotTaken) {
    install(false);
    // install(false) makes only prefix/bin, so the parent folder of the misplaced file is created
    // here.
    std::filesystem::create_directories(dir / "prefix/share");
    files_test::writeFile(installedAssets(), "not a folder");
    EXPECT_EQ(findAssetsFolder({"", executable(), kInstalledRelative, kBuildFolder}), kBuildFolder);
}

TEST(CurrentExecutablePathTest, NamesThisTestBinary) {
    const std::filesystem::path executable = currentExecutablePath();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    // This is the file name of the running test program, so renaming that program means changing
    // it here as well.
    EXPECT_EQ(executable.filename(), "app_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(executable)) << executable;
}

}  // namespace
}  // namespace crumbleton
