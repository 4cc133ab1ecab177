#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CRBSettingsManagerTestSupport.h"
#include "content/CRBSettingsManager.h"
#include "content/TableOfRecords.h"
#include "content/TableOfRecordsRow.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsCipher.h"
#include "framework/settings/SettingsCipherConfig.h"
#include "support/KillMidWrite.h"

namespace {

using crumbleton::CRBSettingsManager;
using crumbleton::TableOfRecords;
using crumbleton::TableOfRecordsRow;
using engine::Value;
using engine::ValueMap;

constexpr const char* kCounterKey = "crash-counter";
constexpr const char* kSecretKey = "crash-secret";
constexpr int kKills = 50;

// A server document of generation `n`, large enough that writing it takes a while.
std::string documentOf(int n) {
    return R"({"generation":)" + std::to_string(n) + R"(,"pad":")" + std::string(16 * 1024, 'p') +
           "\"}";
}

// The child: loads what is stored and then, until it is killed, saves generation after
// generation: a plain and a protected counter and a record, all flushed together by the
// record update, then the server document of the same generation. It writes one byte to
// `ready` after its first complete generation.
[[noreturn]] void saveForever(int ready) {
    ::alarm(10);  // never outlive a parent that stopped waiting
    engine::setLogSink([](const char*) {});
    TableOfRecords::destroyInstance();
    CRBSettingsManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    settings->addProtectedProperty(kSecretKey);
    // Ballast that makes every flush of the store longer.
    settings->setString("crash-ballast", std::string(16 * 1024, 'b'));
    int n = settings->getInt(kCounterKey, 0);
    bool told = false;
    for (;;) {
        ++n;
        settings->setInt(kCounterKey, n);
        settings->setInt(kSecretKey, n);
        TableOfRecords::getInstance()->updateRecordRow(
            TableOfRecordsRow::create("set", "shape", static_cast<unsigned int>(n), 0.0));
        settings->storeServerSettings(documentOf(n));
        if (!told) {
            told = ::write(ready, "x", 1) == 1;
        }
    }
}

class SettingsCrashSafetyTest : public crbtest::CRBSettingsFixture {
protected:
    // Checks that the stored files load whole and agree with each other; returns the stored
    // generation (0 before the first save).
    int checkStoredState() {
        engine::UserDefault::destroyInstance();
        files_test::LogCapture::lines().clear();
        engine::UserDefault* store = engine::UserDefault::getInstance();
        const int counter = store->getIntegerForKey(kCounterKey, 0);
        EXPECT_FALSE(files_test::LogCapture::contains("unreadable")) << "torn store file";
        if (counter == 0) {
            EXPECT_FALSE(std::filesystem::exists(loadedPath()));
            return 0;
        }

        framework::SettingsCipher cipher;
        cipher.setKey(framework::SettingsCipherConfig::kKey);
        cipher.setIv(framework::SettingsCipherConfig::kIv);
        const Value secrets =
            framework::OJson::parseString(cipher.decrypt(store->getStringForKey("protected", "")));
        EXPECT_EQ(secrets.getType(), Value::Type::MAP);
        if (secrets.getType() == Value::Type::MAP) {
            EXPECT_EQ(secrets.asValueMap().at(kSecretKey).asInt(), counter);
        }

        const Value records = framework::OJson::parseString(
            store->getStringForKey(crumbleton::kUserDefaultsRecordsKey, ""));
        EXPECT_EQ(records.getType(), Value::Type::VECTOR);
        if (records.getType() == Value::Type::VECTOR) {
            EXPECT_EQ(records.asValueVector().size(), 1u);
            EXPECT_EQ(records.asValueVector().at(0).asValueMap().at("scores").asInt(), counter);
        }

        // The document of a generation is written after the store of that generation.
        if (!std::filesystem::exists(loadedPath())) {
            EXPECT_EQ(counter, 1);
            return counter;
        }
        const Value document = framework::OJson::parseString(files_test::readFile(loadedPath()));
        EXPECT_EQ(document.getType(), Value::Type::MAP) << "torn server settings";
        if (document.getType() == Value::Type::MAP) {
            const int generation = document.asValueMap().at("generation").asInt();
            EXPECT_TRUE(generation == counter || generation == counter - 1)
                << generation << " after " << counter;
        }
        return counter;
    }
};

// A process killed at random moments while it saves leaves every stored file as it was
// before or after the save, never torn.
TEST_F(SettingsCrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewContent) {
    ASSERT_EQ(testsupport::threadCount(), 1) << "forking needs a single-threaded process";
    ::srand48(20261231);
    int stored = checkStoredState();
    for (int kill = 0; kill < kKills; ++kill) {
        const testsupport::KillRound round =
            testsupport::forkWriteAndKill([](int ready) { saveForever(ready); }, 4000);
        ASSERT_TRUE(round.started) << "the child never completed a save";
        ASSERT_TRUE(round.killed) << "child status " << round.status;

        const int now = checkStoredState();
        ASSERT_GT(now, stored) << "after kill " << kill;
        stored = now;
    }
}

}  // namespace
