/*
 * Tests the game services manager from both ends: operations called on the manager are read back
 * from the calls a fake plugin records, and outcomes sent by the plugin are read back from the
 * manager's state and its listeners. Outcomes wait in the main-thread queue, so a test sends one,
 * runs a frame and then looks at the result. The fixture registers the plugin but leaves the
 * manager uninitialized; tests that need the two connected initialize it first. Sent numbers are
 * plugin codes, while recorded outcomes hold the manager's own result values, so a 200 that is
 * sent arrives as 8.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/GameServicesManager.h"
#include "framework/services/StoreHelper.h"
#include "framework/services/GameServicesFakePlugin.h"
#include "framework/services/GameServicesTestSupport.h"

namespace {

using framework::GameServicesManager;
using framework::StoreHelper;
using testsupport::GameServicesFakePlugin;
using Call = GameServicesFakePlugin::Call;

// Every operation that reaches the plugin, with a name for failure messages.
struct Operation {
    const char* name;
    // Takes the manager as an argument instead of capturing it, because tests destroy the instance
    // and get a new one while the table below lives for the whole run.
    std::function<bool(GameServicesManager*)> run;
};

// Returns one table, built on the first call and shared by the tests. Each entry hands back the
// bool of its operation, so a loop can require false from the whole table; the arguments are plain
// valid values, which leaves the missing store, plugin or set-up as the reason for a failure.
const std::vector<Operation>& pluginOperations() {
    static const std::vector<Operation> operations = {
        {"logIn", [](GameServicesManager* m) { return m->logIn(); }},
        {"logOut", [](GameServicesManager* m) { return m->logOut(); }},
        {"isLoggedIn", [](GameServicesManager* m) { return m->isLoggedIn(); }},
        {"submitScore", [](GameServicesManager* m) { return m->submitScore("lb", 5); }},
        {"presentLeaderboard", [](GameServicesManager* m) { return m->presentLeaderboard("lb"); }},
        {"achievementUnlock", [](GameServicesManager* m) { return m->achievementUnlock("a", true); }},
        {"achievementSetProgress",
         [](GameServicesManager* m) { return m->achievementSetProgress("a", 1, 2, false); }},
        {"requestAchievements", [](GameServicesManager* m) { return m->requestAchievements(); }},
        {"resetAchievements", [](GameServicesManager* m) { return m->resetAchievements(); }},
        {"presentAchievements", [](GameServicesManager* m) { return m->presentAchievements(); }},
        {"updateAchievement", [](GameServicesManager* m) { return m->updateAchievement("a"); }},
        {"updateAllAchievements",
         [](GameServicesManager* m) { return m->updateAllAchievements(); }},
    };
    return operations;
}

// The plugin's answer for the whole list: one record that is not completed. The fixture's answer
// for the single achievement "a" says completed instead, so a test can tell from the flag which of
// the two answers a record was read from.
const char* kOneAchievementList =
    R"([{"identifier":"a","title":"A","completed":false,"progressComplete":1,"progressTotal":4}])";

// Adds a registered fake plugin and a log of outcomes to the common fixture. Tests change the
// plugin's answers through its fields before they trigger a read.
class GameServicesManagerTest : public testsupport::GameServicesFixture {
protected:
    void SetUp() override {
        // The base selects the store with game services and destroys a manager left from earlier,
        // so each test starts with one that has not been initialized.
        GameServicesFixture::SetUp();
        plugin = GameServicesFakePlugin::make();
        plugin->loggedIn = true;
        plugin->allAchievementsAnswer = kOneAchievementList;
        plugin->achievementAnswers["a"] = R"({"identifier":"a","title":"A","completed":true})";
        // The registry gets the raw pointer, while the fixture's own reference keeps the plugin
        // usable after a test clears the registry.
        engine::PluginRegistry::getInstance()->registerPlugin(plugin.get());
    }

    // Initializes the manager and records every outcome its listeners see.
    void initializeAndListen() {
        // A failed assertion leaves this helper only, not the test that called it; the test would
        // go on without a listener and with an empty log.
        ASSERT_TRUE(manager()->initialize("", ""));
        manager()->addCallback("test", [this](GameServicesManager::GameServicesResult result,
                                              const std::string& message) {
            // The result is stored as an int, so that a whole log can be compared with a list of
            // literal pairs.
            outcomes.emplace_back(result, message);
        });
    }

    // Also read after the registry is cleared or the manager destroyed, to show that no call
    // arrived.
    engine::RefPtr<GameServicesFakePlugin> plugin;
    // Outcomes in the order in which the listener heard them, as result value and message.
    std::vector<std::pair<int, std::string>> outcomes;
};

// The left number is the plugin's code, the right one the manager's result. Codes come in groups
// with gaps, and the results count through them without gaps: 100 becomes 3, 110 becomes 5. The
// rows ending in 18 try values between and beyond the groups, such as 102 and 113. Code 3 also
// gives 18, so a code is not taken over as a result just because a result has that value.
TEST_F(GameServicesManagerTest, PluginCodesConvertByTheTableAndOthersReadAsUnknown) {
    const std::vector<std::pair<int, int>> table = {
        {0, 0},     {1, 1},     {2, 2},     {100, 3},   {101, 4},   {110, 5},   {111, 6},
        {112, 7},   {200, 8},   {201, 9},   {210, 10},  {211, 11},  {212, 12},  {220, 13},
        {221, 14},  {222, 15},  {230, 16},  {231, 17},  {3, 18},    {-1, 18},   {99, 18},
        {102, 18},  {113, 18},  {202, 18},  {213, 18},  {223, 18},  {232, 18},  {18, 18},
    };
    for (const auto& [code, result] : table) {
        EXPECT_EQ(GameServicesManager::resultFromPluginCode(code), result) << "code " << code;
    }
    // The conversion depends on the store too: with an unknown store even code 0 reads as 18. The
    // fixture puts the store back afterwards.
    StoreHelper::setCurrentStore(StoreHelper::kStoreUnknown);
    for (const auto& [code, result] : table) {
        EXPECT_EQ(GameServicesManager::resultFromPluginCode(code), 18) << "code " << code;
    }
}

// Covers two situations: a store that has no game services from the start, and one that loses them
// after a successful set-up.
TEST_F(GameServicesManagerTest, WithoutGameServicesEveryOperationFailsAndTheLaterOutcomeIsUnknown) {
    for (StoreHelper::Store store : {StoreHelper::kStoreUnknown, StoreHelper::kStoreAmazon}) {
        StoreHelper::setCurrentStore(store);
        EXPECT_FALSE(manager()->initialize("error", "misconfigured")) << "store " << store;
        for (const Operation& operation : pluginOperations()) {
            EXPECT_FALSE(operation.run(manager())) << operation.name << ", store " << store;
        }
    }
    // The plugin has been registered all along, so these checks show that the store alone keeps
    // the manager from configuring it, listening to it or calling it.
    EXPECT_TRUE(plugin->calls.empty());
    EXPECT_TRUE(plugin->developerInfo.empty());
    EXPECT_FALSE(plugin->hasListener());

    // Switched off after the set-up: the calls stop and outcomes arrive as unknown.
    StoreHelper::setCurrentStore(StoreHelper::kStoreGooglePlay);
    // Runs while the store is Google Play, so the listener is really connected before the services
    // are switched off.
    initializeAndListen();
    StoreHelper::setCurrentStore(StoreHelper::kStoreUnknown);
    for (const Operation& operation : pluginOperations()) {
        EXPECT_FALSE(operation.run(manager())) << operation.name;
    }
    // Initialization is not recorded among the calls, so the list can be required to be empty even
    // after a successful set-up.
    EXPECT_TRUE(plugin->calls.empty());
    // Code 0 is a sign-in on a store with game services. With the store unknown it converts to 18,
    // so the listener still hears of it, but it does not count as the sign-in outcome that
    // finishes autologin.
    plugin->send(0);
    runFrame();
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, std::string>>{{18, ""}}));
    EXPECT_FALSE(manager()->getAutologinFinished());
}

TEST_F(GameServicesManagerTest, AMissingPluginMakesEveryOperationFail) {
    // Undoes the registration made by the fixture before the manager has looked for the plugin.
    engine::PluginRegistry::getInstance()->clear();
    EXPECT_FALSE(manager()->initialize("", ""));
    for (const Operation& operation : pluginOperations()) {
        EXPECT_FALSE(operation.run(manager())) << operation.name;
    }
    // Not initialized at all is the same.
    GameServicesManager::destroyInstance();
    // The plugin is available again, but the instance made after the destruction has not been
    // initialized. Its operations must fail instead of finding the plugin by themselves.
    engine::PluginRegistry::getInstance()->registerPlugin(plugin.get());
    for (const Operation& operation : pluginOperations()) {
        EXPECT_FALSE(operation.run(manager())) << operation.name;
    }
    EXPECT_TRUE(plugin->calls.empty());
}

// The same manager is initialized again for each case and the whole map is compared, so a text
// from an earlier case may not linger: the third case must not contain the signin_error of the
// second. An empty text leaves its key out instead of sending an empty value.
TEST_F(GameServicesManagerTest, DeveloperInfoCarriesOnlyTheTextsGiven) {
    struct Case {
        std::string signInError, misconfigured;
        engine::PluginStringMap expected;
    };
    const std::vector<Case> cases = {
        {"", "", {{"stub", "0"}}},
        {"Sign-in failed", "", {{"stub", "0"}, {"signin_error", "Sign-in failed"}}},
        {"", "Bad set-up", {{"stub", "0"}, {"app_misconfigured", "Bad set-up"}}},
        {"e", "m", {{"stub", "0"}, {"signin_error", "e"}, {"app_misconfigured", "m"}}},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(manager()->initialize(test.signInError, test.misconfigured));
        EXPECT_EQ(plugin->developerInfo, test.expected);
        EXPECT_TRUE(plugin->hasListener());
    }
}

// Compares the exact method and parameters of each call. Parameters travel as text: a bool as 1 or
// 0, a double with six decimals, so 0.25 is sent as 0.250000, and a score as a whole number that
// may be negative or too large for 32 bits.
TEST_F(GameServicesManagerTest, OperationsSendTheirMethodsAndParameters) {
    ASSERT_TRUE(manager()->initialize("", ""));
    struct Case {
        std::function<bool()> run;
        Call expected;
    };
    GameServicesManager* m = manager();
    const std::vector<Case> cases = {
        {[m] { return m->submitScore("lb.small", 1234567890123L); },
         {"submitScore", {{"LeaderboardId", "lb.small"}, {"Score", "1234567890123"}}}},
        {[m] { return m->submitScore("lb", -7); },
         {"submitScore", {{"LeaderboardId", "lb"}, {"Score", "-7"}}}},
        {[m] { return m->presentLeaderboard("lb"); },
         {"presentLeaderboard", {{"LeaderboardId", "lb"}}}},
        {[m] { return m->achievementUnlock("first", true); },
         {"achievementUnlock", {{"AchievementId", "first"}, {"Popup", "1"}}}},
        {[m] { return m->achievementUnlock("first", false); },
         {"achievementUnlock", {{"AchievementId", "first"}, {"Popup", "0"}}}},
        {[m] { return m->achievementSetProgress("ten", 0.25, 1.0, false); },
         {"achievementSetProgress",
          {{"AchievementId", "ten"},
           {"ProgressComplete", "0.250000"},
           {"ProgressTotal", "1.000000"},
           {"Popup", "0"}}}},
        {[m] { return m->requestAchievements(); }, {"requestAchievements", {}}},
        {[m] { return m->resetAchievements(); }, {"resetAchievements", {}}},
        {[m] { return m->presentAchievements(); }, {"presentAchievements", {}}},
        {[m] { return m->logIn(); }, {"logIn", {}}},
        {[m] { return m->logOut(); }, {"logOut", {}}},
    };
    for (const Case& test : cases) {
        // Emptied for each case, so that the comparison with a list of one call also catches an
        // operation that sends more than one.
        plugin->calls.clear();
        EXPECT_TRUE(test.run()) << test.expected.method;
        EXPECT_EQ(plugin->calls, std::vector<Call>{test.expected}) << test.expected.method;
    }
    // Here the bool is the plugin's answer and not a sign that the call was sent. Changing the
    // plugin's flag between the two checks shows that the answer is asked for again each time.
    EXPECT_TRUE(manager()->isLoggedIn());
    plugin->loggedIn = false;
    EXPECT_FALSE(manager()->isLoggedIn());
}

// Follows the path from sign-in to loaded records, which takes two outcomes: the sign-in makes the
// manager request the achievements, and the plugin's later report makes it read them.
TEST_F(GameServicesManagerTest, ASignInRequestsTheAchievementsWhichLoadWhenAvailable) {
    initializeAndListen();
    plugin->send(0);
    EXPECT_FALSE(manager()->getAutologinFinished()) << "delivered inside the call";
    runFrame();
    EXPECT_TRUE(manager()->getAutologinFinished());
    EXPECT_EQ(plugin->callsOf("requestAchievements").size(), 1u);
    // Requesting is not reading. Until the plugin reports the achievements with 200 there are no
    // records, and a lookup gives null.
    EXPECT_FALSE(manager()->getAchievementsLoaded());
    EXPECT_EQ(manager()->getAchievement("a"), nullptr);

    plugin->send(200);
    runFrame();
    EXPECT_TRUE(manager()->getAchievementsLoaded());
    ASSERT_NE(manager()->getAchievement("a"), nullptr);
    // The list says 1 of 4 steps, so 1 / 4 * 100 gives 25 percent.
    EXPECT_DOUBLE_EQ(manager()->getAchievement("a")->getPercentComplete(), 25.0);
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, std::string>>{{0, ""}, {8, ""}}));

    // A later sign-in (after signing out and in again) requests them again.
    plugin->send(0);
    runFrame();
    EXPECT_EQ(plugin->callsOf("requestAchievements").size(), 2u);
}

// Autologin means that a sign-in outcome has arrived, whether good or bad, so a failure finishes
// it as well; the difference is that no achievements are requested.
TEST_F(GameServicesManagerTest, AFailedSignInFinishesAutologinWithoutRequesting) {
    initializeAndListen();
    plugin->send(1, "no account");
    runFrame();
    EXPECT_TRUE(manager()->getAutologinFinished());
    EXPECT_TRUE(plugin->callsOf("requestAchievements").empty());
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, std::string>>{{1, "no account"}}));

    // Other outcomes before any sign-in outcome leave autologin unfinished.
    GameServicesManager::destroyInstance();
    outcomes.clear();
    initializeAndListen();
    // Both outcomes are delivered by one frame in the order sent, 101 as result 4 and 2 as itself.
    // The listener hears them, yet neither settles autologin.
    plugin->send(101, "lb");
    plugin->send(2);
    runFrame();
    EXPECT_FALSE(manager()->getAutologinFinished());
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, std::string>>{{4, "lb"}, {2, ""}}));
}

TEST_F(GameServicesManagerTest, OneChangedAchievementUpdatesItsRecordAndAChangeOfAllRereadsTheList) {
    initializeAndListen();
    // No sign-in comes first here: the report of available achievements is enough to load the
    // list.
    plugin->send(200);
    runFrame();
    ASSERT_NE(manager()->getAchievement("a"), nullptr);
    EXPECT_FALSE(manager()->getAchievement("a")->getCompleted());

    // The message of 210 names the changed achievement, and the manager asks the plugin for that
    // one alone. The record turns from not completed to completed because the single answer
    // differs from the list.
    plugin->send(210, "a");
    runFrame();
    EXPECT_TRUE(manager()->getAchievement("a")->getCompleted());
    const std::vector<Call> reads = {{"getAchievement", {{"AchievementId", "a"}}}};
    EXPECT_EQ(plugin->callsOf("getAchievement"), reads);

    // A change of all reads the list again: new records appear, those gone are erased.
    plugin->allAchievementsAnswer = R"([{"identifier":"b","points":5}])";
    plugin->send(230);
    runFrame();
    EXPECT_EQ(manager()->getAchievement("a"), nullptr);
    ASSERT_NE(manager()->getAchievement("b"), nullptr);
    EXPECT_EQ(manager()->getAchievement("b")->getPoints(), 5);
    const std::vector<std::pair<int, std::string>> expected = {{8, ""}, {10, "a"}, {16, ""}};
    EXPECT_EQ(outcomes, expected);
}

// Anything but a well-formed list is refused as a whole and leaves the records as they were. A
// list is accepted even when none of its entries is usable, and then replaces the records, which
// can leave none.
TEST_F(GameServicesManagerTest, AMalformedListLeavesTheRecordsAndDoesNotCountAsLoaded) {
    initializeAndListen();
    // A direct call reads the list at once; no outcome and no frame are needed.
    ASSERT_TRUE(manager()->updateAllAchievements());
    ASSERT_NE(manager()->getAchievement("a"), nullptr);
    struct Case {
        const char* answer;
        bool accepted;
        std::vector<std::string> idsAfter;
    };
    const std::vector<Case> cases = {
        {"", false, {"a"}},
        {"[{\"identifier\":", false, {"a"}},
        {"5", false, {"a"}},
        {R"({"identifier":"a"})", false, {"a"}},
        {R"([{"identifier":"a"}] trailing)", false, {"a"}},
        // A list: entries that are not maps with an identifier are skipped, and records it
        // does not name are erased.
        {R"([1, "a", null, {"title":"no id"}, {"identifier":""}, {"identifier":7}])", true, {}},
        {R"([{"identifier":"c"}, {"identifier":"c","points":2}])", true, {"c"}},
    };
    for (const Case& test : cases) {
        // Puts the record "a" back before each case, so that keeping it and erasing it can be told
        // apart and the previous case has no influence.
        plugin->allAchievementsAnswer = kOneAchievementList;
        ASSERT_TRUE(manager()->updateAllAchievements());
        plugin->allAchievementsAnswer = test.answer;
        EXPECT_EQ(manager()->updateAllAchievements(), test.accepted) << test.answer;
        EXPECT_EQ(manager()->getAchievements().keys(), test.idsAfter) << test.answer;
    }
    // The last case leaves its records in place. It names "c" twice, first without points and then
    // with 2; one record results, and it holds the later value.
    EXPECT_EQ(manager()->getAchievement("c")->getPoints(), 2);

    // The report still reaches the listener as 8, but a list that cannot be read does not make the
    // achievements count as loaded.
    plugin->allAchievementsAnswer = "not json";
    plugin->send(200);
    runFrame();
    EXPECT_FALSE(manager()->getAchievementsLoaded());
    EXPECT_EQ(outcomes, (std::vector<std::pair<int, std::string>>{{8, ""}}));
}

// The answer has to be a single map that names the achievement asked for. The maps among the bad
// answers say completed, so a record changed by mistake would show up in the flag.
TEST_F(GameServicesManagerTest, AMalformedAnswerForOneAchievementLeavesItsRecord) {
    initializeAndListen();
    ASSERT_TRUE(manager()->updateAllAchievements());
    const std::vector<std::string> answers = {
        "", "{", "[]", "[{\"identifier\":\"a\"}]", "7",
        R"({"identifier":"other","completed":true})", R"({"completed":true})",
        R"({"identifier":5,"completed":true})",
    };
    for (const std::string& answer : answers) {
        plugin->achievementAnswers["a"] = answer;
        EXPECT_FALSE(manager()->updateAchievement("a")) << answer;
        ASSERT_NE(manager()->getAchievement("a"), nullptr) << answer;
        EXPECT_FALSE(manager()->getAchievement("a")->getCompleted()) << answer;
        // A refused answer must not make a record under the name it carries either.
        EXPECT_EQ(manager()->getAchievement("other"), nullptr) << answer;
    }
    // A well-formed answer for an id without a record makes one.
    plugin->achievementAnswers["new"] = R"({"identifier":"new","points":3})";
    EXPECT_TRUE(manager()->updateAchievement("new"));
    ASSERT_NE(manager()->getAchievement("new"), nullptr);
    EXPECT_EQ(manager()->getAchievement("new")->getPoints(), 3);
}

// The listeners are added as b, c, a but run by key. In the first round "a" runs, takes out "b"
// before its turn and then itself, and "c" follows; the second round has only "c" left, which
// gives a, c, c.
TEST_F(GameServicesManagerTest, ListenersRunInKeyOrderAndMayRemoveEachOther) {
    std::vector<std::string> order;
    manager()->addCallback("b", [&](auto, const std::string&) { order.push_back("b"); });
    manager()->addCallback("c", [&](auto, const std::string&) { order.push_back("c"); });
    manager()->addCallback("a", [&](auto, const std::string&) {
        order.push_back("a");
        manager()->removeCallback("b");
        // Removes the listener whose function is still running, so the manager has to survive
        // losing the entry it is calling.
        manager()->removeCallback("a");
    });
    // Calls the listeners directly and at once, so neither initialization nor a frame is needed.
    manager()->doCallbacks(GameServicesManager::kResultSignedIn, "");
    manager()->doCallbacks(GameServicesManager::kResultSignedIn, "");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(GameServicesManagerTest, OutcomesForADestroyedManagerAreDropped) {
    initializeAndListen();
    plugin->send(0);
    // Must come between the sending and the frame: the outcome is then already queued for a
    // manager that no longer exists when it is delivered.
    GameServicesManager::destroyInstance();
    runFrame();
    EXPECT_TRUE(outcomes.empty());
    // Delivered to a live manager, the sign-in would have caused this request.
    EXPECT_TRUE(plugin->callsOf("requestAchievements").empty());
}

}  // namespace
