/*
 * Drives the game services manager through the real desktop plugin down to the profile file on
 * disk. A request is accepted in the call, while its result and the change to the manager's
 * records arrive with the next runFrame, so the tests alternate the two. Callbacks are gathered in
 * results as a code and a message. Starting again with a new plugin and manager over the same
 * folder shows what was really stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopGameServicesTestSupport.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/services/GameServicesManager.h"
#include "framework/services/StoreHelper.h"
#include "plugins/desktop/DesktopGameServicesPlugin.h"

namespace {

using framework::GameServicesManager;
using framework::StoreHelper;
using gstest::Outcome;

// The game services manager over the real desktop plugin, on a store with game services.
class GameServicesEndToEndTest : public gstest::DesktopGameServicesFixture {
protected:
    void SetUp() override {
        DesktopGameServicesFixture::SetUp();
        // The current store is static state, so it is kept here and put back in TearDown for the
        // tests that follow.
        _store = StoreHelper::getCurrentStore();
        StoreHelper::setCurrentStore(StoreHelper::kStoreGooglePlay);
        // Drops a manager left from before the store was switched, so that the next getInstance
        // makes one under the Google Play setting.
        GameServicesManager::destroyInstance();
    }

    void TearDown() override {
        // The manager goes before the plugin it works over, and before the fixture whose results
        // its callback writes to.
        GameServicesManager::destroyInstance();
        engine::PluginRegistry::getInstance()->clear();
        StoreHelper::setCurrentStore(_store);
        DesktopGameServicesFixture::TearDown();
    }

    // Registers a new desktop plugin, starts a new manager over it and signs in; the manager's
    // outcomes go to `results`.
    GameServicesManager* startSignedIn() {
        // A fresh manager holds no records of its own, so whatever it shows after this sign-in has
        // come through the new plugin.
        GameServicesManager::destroyInstance();
        engine::PluginRegistry::getInstance()->registerPlugin(
            plugins::DesktopGameServicesPlugin::create(folder.path(), definitionsPath));
        GameServicesManager* manager = GameServicesManager::getInstance();
        // The checks here are EXPECT and not ASSERT because ASSERT returns without a value, which
        // a function that returns a pointer can't do.
        EXPECT_TRUE(manager->initialize("", ""));
        manager->addCallback("test", [this](GameServicesManager::GameServicesResult result,
                                            const std::string& message) {
            results.emplace_back(result, message);
        });
        EXPECT_TRUE(manager->logIn());
        EXPECT_FALSE(manager->isLoggedIn());
        runFrame();  // signed in: the manager requests the achievements
        EXPECT_TRUE(manager->isLoggedIn());
        EXPECT_FALSE(manager->getAchievementsLoaded());
        runFrame();  // the achievements are available and read
        EXPECT_TRUE(manager->getAchievementsLoaded());
        return manager;
    }

    // Grows over all frames and over repeated startSignedIn calls, so a test clears it before the
    // step whose results it compares.
    std::vector<Outcome> results;

private:
    StoreHelper::Store _store = StoreHelper::kStoreUnknown;
};

TEST_F(GameServicesEndToEndTest, SignInLoadsTheAchievementsAndChangesReachTheLocalRecords) {
    GameServicesManager* manager = startSignedIn();
    // Code 0 comes from the sign-in and 8 from the achievements having loaded, in the order of the
    // two frames in startSignedIn.
    EXPECT_EQ(results, (std::vector<Outcome>{{0, ""}, {8, ""}}));
    ASSERT_EQ(manager->getAchievements().size(), 2u);
    ASSERT_NE(manager->getAchievement("first_board"), nullptr);
    EXPECT_EQ(manager->getAchievement("first_board")->getTitle(), "Sweet Start");
    EXPECT_FALSE(manager->getAchievement("first_board")->getCompleted());

    results.clear();
    ASSERT_TRUE(manager->achievementUnlock("first_board", true));
    EXPECT_FALSE(manager->getAchievement("first_board")->getCompleted()) << "changed in the call";
    runFrame();
    EXPECT_EQ(results, (std::vector<Outcome>{{10, "first_board"}}));
    EXPECT_TRUE(manager->getAchievement("first_board")->getCompleted());
    EXPECT_DOUBLE_EQ(manager->getAchievement("first_board")->getPercentComplete(), 100.0);

    // Progress as the achievements manager reports it (a fraction of 1), clamped at the total.
    ASSERT_TRUE(manager->achievementSetProgress("ten_boards", 0.3, 1.0, true));
    runFrame();
    // The fraction is scaled to the achievement's total of 10: 0.3 of 1.0 gives 3 steps, which is
    // 30 percent.
    EXPECT_DOUBLE_EQ(manager->getAchievement("ten_boards")->getProgressComplete(), 3.0);
    EXPECT_DOUBLE_EQ(manager->getAchievement("ten_boards")->getPercentComplete(), 30.0);
    ASSERT_TRUE(manager->achievementSetProgress("ten_boards", 4.0, 1.0, true));
    runFrame();
    // 4.0 of 1.0 would be 40 steps; it stops at the total of 10, and reaching the total completes
    // the achievement.
    EXPECT_DOUBLE_EQ(manager->getAchievement("ten_boards")->getProgressComplete(), 10.0);
    EXPECT_TRUE(manager->getAchievement("ten_boards")->getCompleted());

    // An unknown id is refused and nothing changes, locally or on disk.
    const std::string stored = files_test::readFile(profilePath());
    results.clear();
    // The call still returns true: the id is judged by the plugin, and the refusal comes a frame
    // later as code 11 with the id as its message.
    ASSERT_TRUE(manager->achievementUnlock("no_such", false));
    runFrame();
    EXPECT_EQ(results, (std::vector<Outcome>{{11, "no_such"}}));
    EXPECT_EQ(manager->getAchievement("no_such"), nullptr);
    EXPECT_EQ(manager->getAchievements().size(), 2u);
    EXPECT_EQ(files_test::readFile(profilePath()), stored);

    // A reset reads every achievement again.
    results.clear();
    ASSERT_TRUE(manager->resetAchievements());
    runFrame();
    EXPECT_EQ(results, (std::vector<Outcome>{{16, ""}}));
    EXPECT_FALSE(manager->getAchievement("first_board")->getCompleted());
}

TEST_F(GameServicesEndToEndTest, StateSurvivesANewPluginAndACorruptProfileIsMovedAside) {
    GameServicesManager* manager = startSignedIn();
    ASSERT_TRUE(manager->achievementUnlock("first_board", false));
    ASSERT_TRUE(manager->achievementSetProgress("ten_boards", 0.5, 1.0, false));
    ASSERT_TRUE(manager->submitScore("best_small", 4200));
    runFrame();

    // The same folder with a new plugin and manager, so these values can only come from the saved
    // profile; 0.5 of 1.0 was stored as half of the total.
    manager = startSignedIn();
    EXPECT_TRUE(manager->getAchievement("first_board")->getCompleted());
    EXPECT_DOUBLE_EQ(manager->getAchievement("ten_boards")->getPercentComplete(), 50.0);

    // Cut off after a key, as a half-written file would be, so that it can't be parsed.
    files_test::writeFile(profilePath(), "{\"achievements\": {\"first_board\": ");
    // Leaves only the lines of the coming start, so the message below belongs to the damaged file.
    lines().clear();
    manager = startSignedIn();
    EXPECT_TRUE(logged("is unreadable, moved aside to"));
    EXPECT_FALSE(manager->getAchievement("first_board")->getCompleted());
    EXPECT_DOUBLE_EQ(manager->getAchievement("ten_boards")->getPercentComplete(), 0.0);
    bool keptAside = false;
    for (const std::string& name : files_test::listDirectory(folder / "game_services")) {
        // The moved file's name goes on after this prefix with a part the test doesn't fix, so
        // only the start is compared; rfind from position 0 matches nowhere but at the start.
        keptAside = keptAside || name.rfind("default.json.corrupt-", 0) == 0;
    }
    EXPECT_TRUE(keptAside);
}

}  // namespace
