/*
 * Runs AnalyticsManager against a fake analytics plugin and checks which plugin calls come out, in
 * which order and with which parameters. The fixture registers the fake before a test builds its
 * manager, and the calls are then read back from the fake's record. The log forms share one
 * parameterized test, fed by a table of calls and expected events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/services/AnalyticsManager.h"
#include "tests/framework/services/FakePlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using engine::PluginStringMap;
using framework::AnalyticsManager;
using servicestest::FakeAnalyticsPlugin;

class AnalyticsManagerTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        plugin = servicestest::registerFake<FakeAnalyticsPlugin>("PluginGAnalytics");
    }

    engine::RefPtr<FakeAnalyticsPlugin> plugin;
};

TEST_F(AnalyticsManagerTest, InitStartsTheSessionAndSetsTheDispatchInterval) {
    AnalyticsManager manager;
    manager.initWithIdentifier("UA-0000-1");
    // Asserted rather than expected, because the lines below index calls()[0] and calls()[1].
    ASSERT_EQ(plugin->methodNames(),
              (std::vector<std::string>{"startSession", "setDispatchInterval"}));
    EXPECT_EQ(plugin->calls()[0].string(), "UA-0000-1");
    ASSERT_EQ(plugin->calls()[1].parameters.size(), 1u);
    // The kind is checked apart from the value, so an interval sent as text would fail here even
    // if it converted to 60.
    EXPECT_EQ(plugin->calls()[1].parameters[0].getKind(),
              engine::PluginParameter::Kind::Integer);
    EXPECT_EQ(plugin->calls()[1].integer(), 60);
}

struct LogCase {
    const char* what;
    std::function<void(AnalyticsManager&)> log;
    std::string name;
    PluginStringMap parameters;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class AnalyticsLogTest : public AnalyticsManagerTest,
                         public ::testing::WithParamInterface<LogCase> {};

TEST_P(AnalyticsLogTest, EachFormSendsItsParametersAndThenDispatches) {
    const LogCase& c = GetParam();
    AnalyticsManager manager;
    c.log(manager);
    ASSERT_EQ(plugin->methodNames(), (std::vector<std::string>{"logEvent", "dispatch"}));
    EXPECT_EQ(plugin->calls()[0].string(0), c.name);
    // The maps must match exactly, so a key left out differs from a key with an empty text: a null
    // category sends no "category", while the label "" is sent as "label" with "".
    EXPECT_EQ(plugin->calls()[0].map(1), c.parameters);
    EXPECT_TRUE(plugin->calls()[1].parameters.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, AnalyticsLogTest,
    ::testing::Values(
        LogCase{"screen", [](AnalyticsManager& m) { m.logOpenScreen("screen_main"); },
                "screen_main", {{"is_screen", "true"}}},
        LogCase{"null screen", [](AnalyticsManager& m) { m.logOpenScreen(nullptr); }, "", {}},
        LogCase{"category",
                [](AnalyticsManager& m) {
                    m.logEvent(framework::kAnalyticsCategoryGame, "win_replay");
                },
                "win_replay", {{"category", "game"}}},
        LogCase{"null category", [](AnalyticsManager& m) { m.logEvent(nullptr, "review_no"); },
                "review_no", {}},
        LogCase{"label",
                [](AnalyticsManager& m) {
                    m.logEvent(framework::kAnalyticsCategoryApplication, "more_games", "menu");
                },
                "more_games", {{"category", "application"}, {"label", "menu"}}},
        LogCase{"null category with label",
                [](AnalyticsManager& m) { m.logEvent(nullptr, "rate_4", "popup"); }, "rate_4",
                {{"label", "popup"}}},
        LogCase{"value",
                [](AnalyticsManager& m) {
                    // The parameters are a string map, so the number -12 is expected as the text
                    // "-12", sign included.
                    m.logEvent(framework::kAnalyticsCategoryApplication, "rate_5", "stars", -12);
                },
                "rate_5", {{"category", "application"}, {"label", "stars"}, {"value", "-12"}}},
        LogCase{"null category with value",
                [](AnalyticsManager& m) { m.logEvent(nullptr, "get_hint_done", "", 3); },
                "get_hint_done", {{"label", ""}, {"value", "3"}}},
        LogCase{"start", [](AnalyticsManager& m) { m.logStartApp(); }, "application_started",
                {{"category", "application"}}}),
    [](const ::testing::TestParamInfo<LogCase>& param) {
        // GoogleTest takes only letters, digits and underscores in a test name, and the names must
        // be unique: "null category" becomes "null_category".
        std::string name = param.param.what;
        for (char& c : name) {
            c = (c == ' ') ? '_' : c;
        }
        return name;
    });

TEST_F(AnalyticsManagerTest, WithoutThePluginOrWithOneOfAnotherKindNothingHappens) {
    engine::PluginRegistry::getInstance()->clear();
    auto wrongKind = servicestest::registerFake<servicestest::FakePlugin>("PluginGAnalytics");
    // Round 0 finds a plain plugin under the analytics name; the clear at the end of the body
    // leaves round 1 with no plugin at all.
    for (int round = 0; round < 2; ++round) {
        AnalyticsManager manager;
        manager.initWithIdentifier("UA-1");
        manager.logOpenScreen("screen_main");
        manager.logEvent(nullptr, "x", "y", 1);
        manager.logStartApp();
        engine::PluginRegistry::getInstance()->clear();
    }
    // The local reference keeps the fake readable after the registry was cleared.
    EXPECT_TRUE(wrongKind->calls().empty());
}

}  // namespace
