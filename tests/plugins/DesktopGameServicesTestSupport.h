#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FilesTestSupport.h"
#include "framework/settings/OJson.h"
#include "plugins/desktop/DesktopGameServicesPlugin.h"
#include "support/LogCapture.h"

namespace gstest {

// Definitions for the tests: two achievements (one done at 1, one counted to 10) and one
// leaderboard.
inline const char* kDefinitions = R"({
  "achievements": [
    {"identifier": "first_board", "title": "Sweet Start",
     "unachieved_description": "Clear a board.", "achieved_description": "Cleared one.",
     "points": 10, "total": 1},
    {"identifier": "ten_boards", "title": "Sweet Tooth",
     "unachieved_description": "Clear 10 boards.", "achieved_description": "Cleared ten.",
     "points": 25, "total": 10}
  ],
  "leaderboards": [{"identifier": "best_small", "title": "Best score: small"}]
})";

using Outcome = std::pair<int, std::string>;

// A temporary writable folder with the test definitions, and plugins made over it whose
// outcomes are recorded.
class DesktopGameServicesFixture : public ::testing::Test, protected testsupport::LogLines {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        definitionsPath = writeFile("definitions.json", kDefinitions);
        engine::MainThreadQueue::getInstance()->clear();
        startCapture();
    }

    void TearDown() override {
        stopCapture();
        engine::MainThreadQueue::getInstance()->clear();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // A new plugin over the folder, its outcomes appended to `outcomes`.
    engine::RefPtr<plugins::DesktopGameServicesPlugin> makePlugin() {
        engine::RefPtr<plugins::DesktopGameServicesPlugin> plugin =
            plugins::DesktopGameServicesPlugin::create(folder.path(), definitionsPath);
        plugin->setListener(
            [this](int code, const std::string& message) { outcomes.emplace_back(code, message); });
        return plugin;
    }

    // A new plugin, signed in.
    engine::RefPtr<plugins::DesktopGameServicesPlugin> makeSignedInPlugin() {
        auto plugin = makePlugin();
        plugin->logIn();
        runFrame();
        outcomes.clear();
        return plugin;
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string profilePath(const std::string& profile = "default") const {
        return folder / ("game_services/" + profile + ".json");
    }

    // The stored profile as a value (none when the file is missing or unreadable).
    engine::Value storedProfile(const std::string& profile = "default") const {
        const std::string text = files_test::readFile(profilePath(profile));
        return text.empty() ? engine::Value() : framework::OJson::parseString(text);
    }

    // One frame as the director runs it: what the plugin queued is delivered, then the
    // autorelease pool is drained.
    static void runFrame() {
        engine::MainThreadQueue::getInstance()->runQueued();
        engine::AutoreleasePool::getInstance()->clear();
    }

    static engine::PluginParameters map(engine::PluginStringMap values) {
        return {engine::PluginParameter::stringMap(std::move(values))};
    }

    files_test::TempDir folder;
    std::string definitionsPath;
    std::vector<Outcome> outcomes;
};

}  // namespace gstest
