// The data folder of the game binary: made the writable folder, created when missing, and
// refused with a message naming it when it cannot be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/DataFolder.h"
#include "engine/files/FilesTestSupport.h"

namespace crumbleton {
namespace {

class DataFolderTest : public files_test::FilesFixture {};

TEST_F(DataFolderTest, AMissingFolderIsCreatedAndBecomesTheWritableFolder) {
    for (const char* relative : {"data", "deeper/nested/data"}) {
        SCOPED_TRACE(relative);
        const std::string folder = dir / relative;
        std::string error;
        ASSERT_TRUE(useDataFolder(folder, error)) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(files->getWritablePath(), folder + "/");
    }
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReportedByName) {
    files_test::writeFile(dir / "file", "not a folder");
    for (const char* relative : {"file", "file/data"}) {
        SCOPED_TRACE(relative);
        const std::string folder = dir / relative;
        std::string error;
        EXPECT_FALSE(useDataFolder(folder, error));
        EXPECT_NE(error.find(folder), std::string::npos) << error;
    }
}

TEST_F(DataFolderTest, NoFolderGivenKeepsTheWritableFolder) {
    const std::string before = files->getWritablePath();
    std::string error;
    EXPECT_TRUE(useDataFolder("", error)) << error;
    EXPECT_EQ(files->getWritablePath(), before);
}

}  // namespace
}  // namespace crumbleton
