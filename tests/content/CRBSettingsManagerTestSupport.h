#pragma once

#include <stdlib.h>

#include "content/CRBSettingsManager.h"
#include "content/TableOfRecords.h"
#include "framework/settings/SettingsManagerTestSupport.h"

namespace crbtest {

// The settings fixture with the game's singletons: the table of records is dropped with the
// settings, and no address set by the command line or the environment leaks between tests.
class CRBSettingsFixture : public settingstest::SettingsFixture {
protected:
    void SetUp() override {
        ::unsetenv("CRUMBLETON_SETTINGS_URL");
        crumbleton::CRBSettingsManager::setServerSettingsUrl("");
        SettingsFixture::SetUp();
    }
    void TearDown() override {
        SettingsFixture::TearDown();
        ::unsetenv("CRUMBLETON_SETTINGS_URL");
        crumbleton::CRBSettingsManager::setServerSettingsUrl("");
    }
    void resetSingletons() override {
        crumbleton::TableOfRecords::destroyInstance();
        SettingsFixture::resetSingletons();
    }

    // The game's settings instance.
    static crumbleton::CRBSettingsManager* settings() {
        return crumbleton::CRBSettingsManager::getInstance();
    }
};

}  // namespace crbtest
