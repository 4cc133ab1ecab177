#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FilesTestSupport.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Image.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"

namespace pluginstest {

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Writes an executable shell script `name` into `folder`.
inline void writeScript(const std::string& folder, const std::string& name,
                        const std::string& body) {
    const std::string path = folder + name;
    files_test::writeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// Calls `done` until it answers true or `seconds` of real time pass (waits for real child
// processes, so the bound is generous and the polls short); returns its last answer.
inline bool waitUntil(const std::function<bool()>& done, double seconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Whether this process has no child left, not even an unreaped one.
inline bool hasNoChildren() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

// The state letter of process `pid` from /proc ('Z' for a zombie), or 0 when it is gone.
inline char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return 0;
    }
    const std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// The pids of this process's children (ended ones not yet reaped included), from /proc.
inline std::vector<pid_t> childPids() {
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream children(task.path() / "children");
        for (pid_t pid; children >> pid;) {
            pids.push_back(pid);
        }
    }
    return pids;
}

// A clipboard that keeps what was set, or fails when told to.
class FakeClipboard : public engine::Clipboard {
public:
    bool setText(const std::string& text, std::string& error) override {
        if (fail) {
            error = "the clipboard is busy";
            return false;
        }
        texts.push_back(text);
        return true;
    }
    bool fail = false;
    std::vector<std::string> texts;
};

// Installs the SDL picture codec and a fake clipboard for a test, and gives it a temporary
// folder with a small real PNG and a file that is no picture.
class PicturesFixture {
protected:
    void installPlatform() {
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        engine::Platform::setClipboard(&clipboard);
        std::filesystem::create_directories(temp / "source");
        std::string error;
        ASSERT_TRUE(
            engine::SdlImageCodec::shared().savePng(engine::Image::blank(3, 2), picture(), error))
            << error;
        files_test::writeFile(notAPicture(), "this is text, not a picture");
    }
    void uninstallPlatform() {
        engine::Platform::setImageCodec(nullptr);
        engine::Platform::setClipboard(nullptr);
    }

    std::string picture() const { return temp / "source/shot.png"; }
    std::string notAPicture() const { return temp / "source/notes.png"; }
    std::string pictures() const { return temp / "Pictures"; }
    // The names of the files in `folder`, sorted.
    static std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    files_test::TempDir temp;
    FakeClipboard clipboard;
};

}  // namespace pluginstest
