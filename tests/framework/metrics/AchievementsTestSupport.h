#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/metrics/AchievementsManager.h"
#include "framework/services/GameServicesFakePlugin.h"
#include "framework/services/GameServicesManager.h"
#include "framework/services/StoreHelper.h"
#include "support/LogCapture.h"

namespace metricstest {

// Two achievements as the game services list them: "ach.pairs" (not completed, no progress)
// and "ach.done" (completed).
inline const char* kAchievementsList =
    R"([{"identifier":"ach.pairs","title":"Pair eater","completed":false,)"
    R"("progressComplete":0,"progressTotal":100},)"
    R"({"identifier":"ach.done","title":"Old hand","completed":true,)"
    R"("progressComplete":100,"progressTotal":100}])";

// Per test: a fresh director, a writable folder of its own, a store with game services
// (Google Play) whose scriptable plugin lists kAchievementsList and has delivered it, and a
// fresh achievements manager. Store, registry, queue and singletons are restored afterwards.
class AchievementsFixture : public ::testing::Test, protected testsupport::LogLines {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        startCapture();
        _store = framework::StoreHelper::getCurrentStore();
        framework::StoreHelper::setCurrentStore(framework::StoreHelper::kStoreGooglePlay);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::MainThreadQueue::getInstance()->clear();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir / "data");
        framework::AchievementsManager::destroyInstance();
        framework::GameServicesManager::destroyInstance();

        plugin = testsupport::GameServicesFakePlugin::make();
        plugin->allAchievementsAnswer = kAchievementsList;
        engine::PluginRegistry::getInstance()->registerPlugin(plugin.get());
        ASSERT_TRUE(services()->initialize("", ""));
        plugin->send(200);  // the achievements are available
        engine::MainThreadQueue::getInstance()->runQueued();
        ASSERT_TRUE(services()->getAchievementsLoaded());
        plugin->calls.clear();
    }

    void TearDown() override {
        framework::AchievementsManager::destroyInstance();
        framework::GameServicesManager::destroyInstance();
        engine::PluginRegistry::getInstance()->clear();
        engine::MainThreadQueue::getInstance()->clear();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
        framework::StoreHelper::setCurrentStore(_store);
        stopCapture();
    }

    static framework::AchievementsManager* achievements() {
        return framework::AchievementsManager::getInstance();
    }
    static framework::GameServicesManager* services() {
        return framework::GameServicesManager::getInstance();
    }

    // The achievement ids the plugin was asked to unlock, in order.
    std::vector<std::string> unlockRequests() const {
        std::vector<std::string> ids;
        for (const auto& call : plugin->callsOf("achievementUnlock")) {
            ids.push_back(call.parameters.at("AchievementId"));
        }
        return ids;
    }

    files_test::TempDir dir;
    engine::RefPtr<testsupport::GameServicesFakePlugin> plugin;

private:
    framework::StoreHelper::Store _store = framework::StoreHelper::kStoreUnknown;
};

}  // namespace metricstest
