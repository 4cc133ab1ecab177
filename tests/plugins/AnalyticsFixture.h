#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsCollector.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "plugins/desktop/DesktopAnalyticsPlugin.h"
#include "tests/support/LogCapture.h"

namespace analyticstest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The lines of `text` (split at "\n"; a rest without one counts as a line).
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Per test: a fresh director and folder, a log capture, a collector on loopback; the HTTP
// client goes before the collector stops.
class AnalyticsFixture : public ::testing::Test, protected testsupport::LogLines {
protected:
    void SetUp() override {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        engine::Director::getInstance()->reset();
        startCapture();
        char pattern[] = "/tmp/crumbleton-analytics-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        folder = root + "/analytics";
        ASSERT_TRUE(collector.isListening());
        limits.requestTimeout = std::chrono::milliseconds(400);
        limits.flushDeadline = std::chrono::milliseconds(1000);
    }

    void TearDown() override {
        plugin = nullptr;
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        stopCapture();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // A plugin on `folder` within `limits`, held by the test.
    engine::RefPtr<plugins::DesktopAnalyticsPlugin> makePlugin() {
        return engine::RefPtr<plugins::DesktopAnalyticsPlugin>(
            plugins::DesktopAnalyticsPlugin::create(folder, limits));
    }

    // Runs frames without advancing the game clock (answers arrive, timers do not) until
    // `done` holds; gives up after about five seconds.
    static bool waitUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 1000 && !done(); ++frame) {
            engine::Director::getInstance()->step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    // Waits until the plugin has no request in flight.
    bool waitForAnswer() {
        return waitUntil([this] { return !plugin->isSending(); });
    }

    static void step(float seconds) { engine::Director::getInstance()->step(seconds); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string root;
    std::string folder;
    plugins::AnalyticsLimits limits;
    AnalyticsCollector collector;
    engine::RefPtr<plugins::DesktopAnalyticsPlugin> plugin;
};

}  // namespace analyticstest
