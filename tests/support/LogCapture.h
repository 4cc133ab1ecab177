#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace engine {
// Lets GoogleTest print values in failure messages.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}
}  // namespace engine

namespace testsupport {

// Collects the lines written through engine::log between `startCapture` and `stopCapture`;
// fixtures that already derive from another fixture mix it in.
class LogLines {
protected:
    static void startCapture() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().emplace_back(line); });
    }
    static void stopCapture() { engine::setLogSink(nullptr); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> collected;
        return collected;
    }

    // Whether some collected line contains `text`.
    static bool logged(const std::string& text) {
        for (const std::string& line : lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// A fixture that collects the lines written through engine::log during a test.
class LogCapture : public ::testing::Test, protected LogLines {
protected:
    void SetUp() override { startCapture(); }
    void TearDown() override { stopCapture(); }
};

}  // namespace testsupport
