#pragma once

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/services/GameServicesManager.h"
#include "framework/services/StoreHelper.h"
#include "support/LogCapture.h"

namespace testsupport {

// A fixture on a store with game services (Google Play) and a fresh game services manager;
// the store, the plugin registry and the main-thread queue are restored afterwards.
class GameServicesFixture : public ::testing::Test, protected LogLines {
protected:
    void SetUp() override {
        _store = framework::StoreHelper::getCurrentStore();
        framework::StoreHelper::setCurrentStore(framework::StoreHelper::kStoreGooglePlay);
        engine::MainThreadQueue::getInstance()->clear();
        framework::GameServicesManager::destroyInstance();
        startCapture();
    }

    void TearDown() override {
        stopCapture();
        framework::GameServicesManager::destroyInstance();
        engine::PluginRegistry::getInstance()->clear();
        engine::MainThreadQueue::getInstance()->clear();
        framework::StoreHelper::setCurrentStore(_store);
    }

    static framework::GameServicesManager* manager() {
        return framework::GameServicesManager::getInstance();
    }

    // Delivers what the plugin queued: one frame's run of the main-thread queue.
    static void runFrame() { engine::MainThreadQueue::getInstance()->runQueued(); }

private:
    framework::StoreHelper::Store _store = framework::StoreHelper::kStoreUnknown;
};

}  // namespace testsupport
