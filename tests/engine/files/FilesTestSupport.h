#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"

namespace files_test {

// A fresh directory under the system's temporary folder, removed with all its content.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crb-files-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern + "/";
        }
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending with "/"; empty when it could not be made.
    const std::string& path() const { return _path; }
    // `relative` inside the directory.
    std::string operator/(const std::string& relative) const { return _path + relative; }

private:
    std::string _path;
};

// Runs `write` with the process's file-size limit at `bytes`, so that writing past it fails with
// EFBIG (the SIGXFSZ it raises is ignored meanwhile); returns what `write` returned, or false
// when the limit could not be set.
template <typename Write>
bool writeUnderFileSizeLimit(rlim_t bytes, Write write) {
    rlimit old{};
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0) {
        ADD_FAILURE() << "getrlimit failed";
        return false;
    }
    rlimit tight = old;
    tight.rlim_cur = bytes;
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) {
        std::signal(SIGXFSZ, previous);
        ADD_FAILURE() << "setrlimit failed";
        return false;
    }
    const bool result = write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    return result;
}

// Writes `content` to `path` with plain streams, creating the parent folders.
inline void writeFile(const std::string& path, const std::string& content) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream(path, std::ios::binary) << content;
}

// The whole content of `path` read with plain streams ("" when missing).
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in) {
        content << in.rdbuf();
    }
    return content.str();
}

// The names of the entries of the directory `path`.
inline std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line captured so far.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    // Whether some captured line contains `text`.
    static bool contains(const std::string& text) {
        for (const auto& line : lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Gives each test fresh file utilities and user defaults, writing into a temporary directory.
class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        files = engine::FileUtils::getInstance();
        files->setWritablePath(dir / "data");
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    TempDir dir;
    engine::FileUtils* files = nullptr;
};

}  // namespace files_test
