#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/DataProvider.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FilesTestSupport.h"

namespace content_test {

// The committed test content: the folder holding "skins/".
inline std::string testDataFolder() {
    return (std::filesystem::path(__FILE__).parent_path() / "data").string() + "/";
}

// Fresh file utilities writing into a temporary directory, the test content as the only search
// path, no content store, and the log lines of the test collected.
class ContentFixture : public files_test::FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        crumbleton::DataProvider::destroyInstance();
        files->setSearchPaths({testDataFolder()});
        files_test::LogCapture::lines().clear();
    }
    void TearDown() override {
        crumbleton::DataProvider::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
        FilesFixture::TearDown();
    }

    // The number of collected lines that contain every one of `texts`.
    static int linesWith(std::initializer_list<std::string> texts) {
        int count = 0;
        for (const std::string& line : files_test::LogCapture::lines()) {
            bool all = true;
            for (const std::string& text : texts) {
                all = all && line.find(text) != std::string::npos;
            }
            count += all ? 1 : 0;
        }
        return count;
    }

    files_test::LogCapture capture;
};

}  // namespace content_test
