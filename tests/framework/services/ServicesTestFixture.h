#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/plugin/PluginRegistry.h"

namespace servicestest {

// A clean director, main-thread queue and plugin registry around each service test, and a
// writable folder of its own.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetWorld();
        writableDir = std::filesystem::temp_directory_path() /
                      ("crumbleton-services-" + std::to_string(getpid()));
        std::filesystem::remove_all(writableDir);
        engine::FileUtils::getInstance()->setWritablePath(writableDir.string());
    }
    void TearDown() override {
        resetWorld();
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(writableDir);
    }

    // One frame of the virtual clock: queued plugin outcomes, then the scheduler.
    static void frame(float dt = 1.0f / 60.0f) { engine::Director::getInstance()->step(dt); }

    std::filesystem::path writableDir;

private:
    static void resetWorld() {
        engine::Director::getInstance()->reset();
        engine::MainThreadQueue::getInstance()->clear();
        engine::PluginRegistry::getInstance()->clear();
    }
};

}  // namespace servicestest
