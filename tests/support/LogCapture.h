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

// A fixture that collects the lines written through engine::log during a test.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().emplace_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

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

}  // namespace testsupport
