/*
 * Drives the game's settings singleton through the places where its state lives: the process-wide
 * instance, the user defaults file and a JSON document that is bundled or downloaded. Creating the
 * instance is itself a step under test, because the first settings() call after a reset counts a
 * launch and saves it. Tests therefore prepare assets, stored values and addresses before that
 * call, and use restart() to play a further launch. What was really saved is checked by reopening
 * the defaults file, not by asking the live instance.
 */
#include "content/CRBSettingsManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <limits>
#include <string>
#include <vector>

#include "CRBSettingsManagerTestSupport.h"
#include "content/CRBSettingsConfig.h"
#include "engine/base/Value.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/PropertyListWriter.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsManager.h"

namespace {

using crumbleton::CRBSettingsManager;
using crumbleton::kSettingsPropertyLaunchNumber;
using crumbleton::kSettingsPropertyMusic;
using engine::Value;
using engine::ValueMap;

class CRBSettingsManagerTest : public crbtest::CRBSettingsFixture {
protected:
    // A fresh store read from the saved file, showing what reached the disk.
    static engine::UserDefault* storedOnDisk() {
        // Dropping the store first makes getInstance() build a new one, so a value that was only
        // held in memory cannot satisfy a check. Pointers to the previous store must not be used
        // after this call.
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }
};

TEST_F(CRBSettingsManagerTest, IsTheOneSettingsInstance) {
    CRBSettingsManager* game = CRBSettingsManager::getInstance();
    EXPECT_EQ(CRBSettingsManager::getInstance(), game);
    // The base class accessor must hand out the game's object, so that framework code and game
    // code share one state.
    EXPECT_EQ(framework::SettingsManager::getInstance(), game);
    EXPECT_TRUE(game->getProtectedKeys().empty());
}

TEST_F(CRBSettingsManagerTest, ReplacesAPlainInstanceMadeBeforeIt) {
    // Called only for its effect: it leaves a plain base class instance in place, which the game's
    // accessor then has to replace. The returned pointer is not kept, because it goes stale in the
    // next step.
    framework::SettingsManager::getInstance();
    CRBSettingsManager* game = CRBSettingsManager::getInstance();
    EXPECT_EQ(framework::SettingsManager::getInstance(), game);
    EXPECT_TRUE(files_test::LogCapture::contains("replacing a plain settings manager"));
}

TEST_F(CRBSettingsManagerTest, FirstLaunchCountsOneAndTurnsMusicOnOnDisk) {
    // Nothing here calls save(), so finding the values on disk shows that creating the instance
    // writes them itself.
    settings();
    engine::UserDefault* disk = storedOnDisk();
    // The fallbacks 0 and false differ from the expected values, so a key missing from the file
    // fails the test.
    EXPECT_EQ(disk->getIntegerForKey(kSettingsPropertyLaunchNumber, 0), 1);
    EXPECT_TRUE(disk->getBoolForKey(kSettingsPropertyMusic, false));
}

TEST_F(CRBSettingsManagerTest, LaterLaunchesCountOnAndKeepThePlayersMusicChoice) {
    // This first settings() call already counts launch 1, which is why the loop below starts at 2.
    settings()->setBool(kSettingsPropertyMusic, false);
    settings()->save();
    for (int launch = 2; launch <= 4; ++launch) {
        restart();
        EXPECT_EQ(settings()->getInt(kSettingsPropertyLaunchNumber, 0), launch);
        EXPECT_FALSE(settings()->getBool(kSettingsPropertyMusic, true));
    }
    EXPECT_EQ(storedOnDisk()->getIntegerForKey(kSettingsPropertyLaunchNumber, 0), 4);
}

TEST_F(CRBSettingsManagerTest, TheLaunchCounterSaturatesInsteadOfOverflowing) {
    constexpr int most = std::numeric_limits<int>::max();
    // One stored launch counter and the number expected on disk after a single further launch.
    struct CounterCase {
        Value stored;
        int counted;
    };
    // One below the maximum still counts up to it, and the maximum stays where it is. A negative
    // counter is taken as no launches, so -7 gives 1 and not -6.
    const CounterCase cases[] = {
        {Value(most - 1), most}, {Value(most), most},
        {Value(4e9), most},  // beyond an int: read back as a real by the store
        {Value(-7), 1},          {Value(std::numeric_limits<int>::min()), 1},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.stored.getDescription());
        // The instance of the previous round has already counted its launch; it has to go so that
        // settings() below creates a new one.
        resetSingletons();
        // A first launch turns music on. Storing false and finding it unchanged shows that a
        // counter that is present, even one that starts over at 1, is not treated as a first
        // launch.
        ValueMap stored{{kSettingsPropertyLaunchNumber, c.stored},
                        {kSettingsPropertyMusic, Value(false)}};
        files_test::writeFile(engine::UserDefault::getInstance()->getFilePath(),
                              engine::PropertyListWriter::writeToString(stored));
        // The store was opened above only to learn its path and knows nothing of the file just
        // written, so it is dropped before settings() reads the counter.
        engine::UserDefault::destroyInstance();
        settings();
        EXPECT_EQ(storedOnDisk()->getIntegerForKey(kSettingsPropertyLaunchNumber, 0), c.counted);
        EXPECT_FALSE(storedOnDisk()->getBoolForKey(kSettingsPropertyMusic, true))
            << "not a first launch";
    }
}

TEST_F(CRBSettingsManagerTest, TheServerSettingsAddressComesFromSetterEnvironmentOrBuild) {
    const std::string builtIn = crumbleton::kDefaultServerSettingsUrl;
    // rfind() with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(builtIn.rfind("https://", 0), 0u);
    EXPECT_NE(builtIn.find("/appdata/android_crb_settings_v2.json"), std::string::npos);
    EXPECT_EQ(CRBSettingsManager::getServerSettingsUrl(), builtIn);

    ::setenv("CRUMBLETON_SETTINGS_URL", "", 1);
    EXPECT_EQ(CRBSettingsManager::getServerSettingsUrl(), builtIn) << "an empty variable";
    ::setenv("CRUMBLETON_SETTINGS_URL", "https://env.example.invalid/s.json", 1);
    EXPECT_EQ(CRBSettingsManager::getServerSettingsUrl(), "https://env.example.invalid/s.json");
    CRBSettingsManager::setServerSettingsUrl("https://cli.example.invalid/s.json");
    // The variable is still set at this point, so the result shows that the setter outranks the
    // environment.
    EXPECT_EQ(CRBSettingsManager::getServerSettingsUrl(), "https://cli.example.invalid/s.json");
    CRBSettingsManager::setServerSettingsUrl("");
    EXPECT_EQ(CRBSettingsManager::getServerSettingsUrl(), "https://env.example.invalid/s.json");
}

// A fresh install's first launch and the second launch, with the document downloaded from
// the address the environment names.
TEST_F(CRBSettingsManagerTest, DownloadsFromTheConfiguredAddressAndReadsItNextLaunch) {
    // The bundled document says 4 and the served one 2, so each rate read below tells which
    // document it came from.
    writeAsset("default_settings.json", R"({"review_min_rate":4})");
    server().serve("/appdata/android_crb_settings_v2.json",
                   R"({"review_min_rate":2,"ad":{"actions":[]}})");
    ::setenv("CRUMBLETON_SETTINGS_URL",
             server().url("/appdata/android_crb_settings_v2.json").c_str(), 1);
    EXPECT_EQ(settings()->getAskReviewMinRate(), 4);
    ASSERT_TRUE(download([] { settings()->updateServerSettings(); }));
    // The list gains one flag for each finished download: true for this one, false for the failed
    // one further down.
    EXPECT_EQ(updates, std::vector<bool>{true});
    EXPECT_EQ(settings()->getAskReviewMinRate(), 2);
    // A single hit means that neither creating the instance nor reading the rate contacts the
    // server; only updateServerSettings() does.
    EXPECT_EQ(server().hits("/appdata/android_crb_settings_v2.json"), 1);

    // Second launch, with the server gone: the stored document holds.
    ::setenv("CRUMBLETON_SETTINGS_URL",
             ("http://127.0.0.1:" + std::to_string(settingstest::unusedPort()) + "/x").c_str(), 1);
    restart();
    EXPECT_EQ(settings()->getInt(kSettingsPropertyLaunchNumber, 0), 2);
    EXPECT_EQ(settings()->getAskReviewMinRate(), 2);
    // download() succeeds although the request fails: it tells that the attempt came to an end,
    // while the outcome is the flag added to updates.
    ASSERT_TRUE(download([] { settings()->updateServerSettings(); }));
    EXPECT_EQ(updates, (std::vector<bool>{true, false}));
    EXPECT_EQ(settings()->getAskReviewMinRate(), 2);
    // Still true although the only download since the restart failed, so the flag does not
    // describe the latest attempt.
    EXPECT_TRUE(settings()->getServerSettingsUpdated());
}

TEST_F(CRBSettingsManagerTest, TheSetterOverridesTheEnvironmentForDownloads) {
    server().serve("/cli.json", R"({"review_min_rate":5})");
    ::setenv("CRUMBLETON_SETTINGS_URL", server().url("/env.json").c_str(), 1);
    CRBSettingsManager::setServerSettingsUrl(server().url("/cli.json"));
    ASSERT_TRUE(download([] { settings()->updateServerSettings(); }));
    EXPECT_EQ(server().hits("/cli.json"), 1);
    // No hit at all shows that the address from the environment is not even tried while the
    // setter's address is in force.
    EXPECT_EQ(server().hits("/env.json"), 0);
    EXPECT_EQ(settings()->getAskReviewMinRate(), 5);
}

// A bundled document with the review rate and the ad settings expected from it.
struct ServerEntryCase {
    const char* document;
    int reviewMinRate;
    const char* adSettings;  ///< JSON object expected from getAdSettingsMap
};

TEST_F(CRBSettingsManagerTest, ReadsTheTwoServerEntriesWithTheirDefaults) {
    // A missing rate falls back to 4, while the text "3" and the real 5.0 are read as numbers. An
    // "ad" entry that is text, an array or null gives an empty map instead of an error.
    const ServerEntryCase cases[] = {
        {R"({})", 4, "{}"},
        {R"({"review_min_rate":3,"ad":{"place":{"main":1}}})", 3, R"({"place":{"main":1}})"},
        {R"({"review_min_rate":"3","ad":"banner"})", 3, "{}"},
        {R"({"review_min_rate":5.0,"ad":[1,2]})", 5, "{}"},
        {R"({"ad":null})", 4, "{}"},
    };
    for (const ServerEntryCase& c : cases) {
        writeAsset("default_settings.json", c.document);
        // The document is read when an instance is created, so each round needs a new one to see
        // the asset just written.
        restart();
        EXPECT_EQ(settings()->getAskReviewMinRate(), c.reviewMinRate) << c.document;
        const Value expected = framework::OJson::parseString(c.adSettings);
        // Stops on a typing error in the table itself, before asValueMap() is called on something
        // that is not a map.
        ASSERT_EQ(expected.getType(), Value::Type::MAP);
        EXPECT_EQ(settings()->getAdSettingsMap(), expected.asValueMap()) << c.document;
    }
}

TEST_F(CRBSettingsManagerTest, TheEmptyAdMapOutlivesTheInstance) {
    writeAsset("default_settings.json", R"({"ad":"none"})");
    // Callers get a reference, so the map handed out when there are no ad settings must not belong
    // to the instance. The same address after a restart shows that it does not.
    const ValueMap* empty = &settings()->getAdSettingsMap();
    restart();
    EXPECT_EQ(&settings()->getAdSettingsMap(), empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
