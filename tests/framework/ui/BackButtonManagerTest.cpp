/*
 * Exercises the routing of the back key to a stack of named handlers, where the entry with the
 * highest priority answers. Handlers made by the fixture append their label to a shared list, and
 * a simulated key release goes through the engine's event dispatcher, so the tests cover the
 * manager's own subscription as well as its ordering. Table-driven scripts cover adding, removing
 * and ties; the separate tests cover ids, the scoped registration object, refused entries, changes
 * made from inside a handler and a director reset.
 */
#include "framework/ui/BackButtonManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/support/EngineFixture.h"
#include "framework/ui/BackButtonRegistration.h"
#include "support/LogCapture.h"

namespace {

using engine::KeyCode;
using framework::BackButtonManager;
using framework::BackButtonRegistration;

// A manager of its own per test, and a log of the handlers the back key ran.
class BackButtonManagerTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    // The engine is set up before log capture starts, and TearDown undoes the two in reverse
    // order.
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        EngineTest::TearDown();
    }

    // The label is copied into the handler, but the list is reached through the fixture, so a
    // recorder must not run after its test has ended.
    BackButtonManager::Handler recorder(const std::string& label) {
        return [this, label] { ran.push_back(label); };
    }
    static void releaseKey(KeyCode key) {
        director()->getEventDispatcher()->dispatchKeyReleased(key);
    }
    static void pressKey(KeyCode key) { director()->getEventDispatcher()->dispatchKeyPressed(key); }
    // Releases the back key once and returns the handlers it ran.
    std::vector<std::string> back() {
        // Clearing first limits the result to this one release; anything recorded earlier is lost,
        // so a test that cares about it must check before calling this.
        ran.clear();
        releaseKey(KeyCode::KEY_BACK);
        return ran;
    }

    BackButtonManager manager;
    std::vector<std::string> ran;
};

// One step of a routing script: register a name, remove a name, or press back and expect.
struct Step {
    // ADD leaves the choice of priority to the manager, while ADD_AT passes the step's own number.
    // REMOVE works by name, not by the id that addListener returns.
    enum Kind { ADD, ADD_AT, REMOVE, BACK } kind;
    std::string name;  ///< the name registered or removed; the handler expected for BACK
    int priority = 0;  ///< for ADD_AT
};

// The title also becomes the suffix of the generated test name, so it must be unique in the table
// and made of letters and digits, without spaces.
struct RoutingCase {
    const char* title;
    std::vector<Step> steps;
};

// Names the case in failure messages.
void PrintTo(const RoutingCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

// Adds the script parameter to the ordinary fixture, so each case starts with a fresh, empty
// manager.
class BackButtonRoutingTest : public BackButtonManagerTest,
                              public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(BackButtonRoutingTest, TheTopMostEntryAnswers) {
    // All steps of a script act on the same manager, so each BACK sees the effect of the additions
    // and removals before it. Pressing back does not remove an entry by itself; a script needs a
    // REMOVE step to reach the one below.
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::ADD:
                manager.addListener(step.name, recorder(step.name));
                break;
            case Step::ADD_AT:
                manager.addListener(step.name, step.priority, recorder(step.name));
                break;
            case Step::REMOVE:
                manager.removeListener(step.name);
                break;
            case Step::BACK: {
                // An empty name means that no handler may run. It has to become an empty list,
                // since a list holding one empty string would mean that a handler labelled "" had
                // run.
                const std::vector<std::string> expected = step.name.empty()
                                                              ? std::vector<std::string>{}
                                                              : std::vector<std::string>{step.name};
                EXPECT_EQ(back(), expected) << "expected " << step.name;
                break;
            }
        }
    }
}

// Two cases pin down how priorities are chosen. With entries at 0 and 40, an entry added without a
// priority must land above 40, so "next" answers, and "high" answers once it is gone. With two
// entries at 5, the one registered first wins, so an explicit priority equal to the current top
// does not take the key over.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BackButtonRoutingTest,
    ::testing::Values(
        RoutingCase{"EmptyRegistryDoesNothing", {{Step::BACK, ""}}},
        RoutingCase{"PopupOverMenuThenMenuAgain",
                    {{Step::ADD, "main"},
                     {Step::ADD, "rate"},
                     {Step::BACK, "rate"},
                     {Step::REMOVE, "rate"},
                     {Step::BACK, "main"}}},
        RoutingCase{"NestedPopupsUnwindInOrder",
                    {{Step::ADD, "level"},
                     {Step::ADD, "pause"},
                     {Step::ADD, "rules"},
                     {Step::BACK, "rules"},
                     {Step::REMOVE, "rules"},
                     {Step::BACK, "pause"},
                     {Step::REMOVE, "pause"},
                     {Step::BACK, "level"},
                     {Step::REMOVE, "level"},
                     {Step::BACK, ""}}},
        RoutingCase{"RemovingAMiddleEntryKeepsTheTop",
                    {{Step::ADD, "level"},
                     {Step::ADD, "pause"},
                     {Step::ADD, "rules"},
                     {Step::REMOVE, "pause"},
                     {Step::BACK, "rules"},
                     {Step::REMOVE, "rules"},
                     {Step::BACK, "level"}}},
        RoutingCase{"RemovingAnUnknownNameDoesNothing",
                    {{Step::ADD, "main"}, {Step::REMOVE, "never"}, {Step::BACK, "main"}}},
        RoutingCase{"RegisteringAgainMovesToTheTop",
                    {{Step::ADD, "main"},
                     {Step::ADD, "rate"},
                     {Step::ADD, "main"},
                     {Step::BACK, "main"},
                     {Step::REMOVE, "main"},
                     {Step::BACK, "rate"}}},
        RoutingCase{"AutomaticPriorityGoesAboveAnExplicitOne",
                    {{Step::ADD_AT, "low", 0},
                     {Step::ADD_AT, "high", 40},
                     {Step::ADD, "next"},
                     {Step::BACK, "next"},
                     {Step::REMOVE, "next"},
                     {Step::BACK, "high"}}},
        RoutingCase{
            "EqualPrioritiesGoToTheEarlierEntry",
            {{Step::ADD_AT, "first", 5}, {Step::ADD_AT, "second", 5}, {Step::BACK, "first"}}}),
    [](const ::testing::TestParamInfo<RoutingCase>& caseInfo) { return caseInfo.param.title; });

TEST_F(BackButtonManagerTest, ReportsTheHighestEntry) {
    // Both outputs start with junk values to show that an empty registry overwrites them, giving
    // an empty name and -1, instead of leaving them untouched.
    std::string name = "stale";
    int priority = 7;
    manager.getMaxPriority(name, priority);
    EXPECT_EQ(name, "");
    EXPECT_EQ(priority, -1);

    manager.addListener("main", recorder("main"));
    manager.addListener("rate", recorder("rate"));
    manager.getMaxPriority(name, priority);
    EXPECT_EQ(name, "rate");
    // Consistent with automatic priorities counting up from the -1 of an empty registry: the
    // second entry ends up at 1.
    EXPECT_EQ(priority, 1);
}

// An older screen of the same kind that goes away after the new one registered (a menu
// freed at the end of the transition to its successor) must leave the new entry alone.
TEST_F(BackButtonManagerTest, AnOlderInstanceRemovesOnlyItsOwnEntry) {
    // Both entries share a name, so only the returned ids tell them apart; removal by id must not
    // touch the other one.
    const auto older = manager.addListener("new_game", recorder("older"));
    const auto newer = manager.addListener("new_game", recorder("newer"));
    manager.removeListener(older);
    EXPECT_EQ(back(), std::vector<std::string>{"newer"});
    EXPECT_TRUE(manager.hasListener(newer));

    // Removing a newer entry of the same name leaves the one below it answering.
    const auto again = manager.addListener("new_game", recorder("again"));
    manager.removeListener(again);
    EXPECT_EQ(back(), std::vector<std::string>{"newer"});
}

TEST_F(BackButtonManagerTest, ARegistrationRemovesItsEntryWhenDestroyedOrRemoved) {
    manager.addListener("main", recorder("main"));
    {
        // The inner scope makes the registrations go out of scope before the final checks, which
        // is what tests their destructors.
        BackButtonRegistration older;
        ASSERT_TRUE(older.add("rules", recorder("older rules"), &manager));
        BackButtonRegistration newer;
        ASSERT_TRUE(newer.add("rules", recorder("newer rules"), &manager));
        // Moving hands the entry over: the source turns inactive and the target becomes
        // responsible for removing it, so the entry has one owner at a time.
        BackButtonRegistration moved = std::move(older);
        EXPECT_FALSE(older.isActive());  // NOLINT(bugprone-use-after-move): moved-from state
        EXPECT_TRUE(moved.isActive());
        moved.remove();
        EXPECT_EQ(back(), std::vector<std::string>{"newer rules"});
        newer.remove();
        EXPECT_FALSE(newer.isActive());
        EXPECT_EQ(back(), std::vector<std::string>{"main"});
        // Registered again and deliberately not removed by hand, so the end of the scope has to
        // take it out. If it stayed, "rules" would answer the next back press and the count would
        // be 2.
        ASSERT_TRUE(newer.add("rules", recorder("rules"), &manager));
    }
    EXPECT_EQ(back(), std::vector<std::string>{"main"});
    EXPECT_EQ(manager.getListenerCount(), 1u);
}

TEST_F(BackButtonManagerTest, OnlyAReleaseOfTheBackKeyActs) {
    manager.addListener("main", recorder("main"));
    pressKey(KeyCode::KEY_BACK);
    for (KeyCode other : {KeyCode::KEY_A, KeyCode::KEY_ENTER, KeyCode::KEY_SPACE}) {
        pressKey(other);
        releaseKey(other);
    }
    // Checked before back() is called, because back() empties the list and would hide a handler
    // that ran too early.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(back(), std::vector<std::string>{"main"});
}

TEST_F(BackButtonManagerTest, AHandlerMayRemoveItselfAndRegisterAnother) {
    BackButtonManager::ListenerId popup = BackButtonManager::kNoListener;
    // The id is known only after addListener returns, so the handler captures the variable by
    // reference and reads it when the key is released. That works because the variable outlives
    // both presses.
    popup = manager.addListener("popup", [this, &popup] {
        ran.push_back("popup");
        // The handler removes its own entry while it is still running and then goes on using its
        // captures, so the manager has to keep the callable alive until it returns.
        manager.removeListener(popup);
        manager.addListener("next", recorder("next"));
    });
    // The entry added during the first release must wait for the second one; a single release runs
    // one handler, even when the registry changes meanwhile.
    EXPECT_EQ(back(), std::vector<std::string>{"popup"});
    EXPECT_EQ(back(), std::vector<std::string>{"next"});
}

TEST_F(BackButtonManagerTest, RefusesEntriesItCouldNotRun) {
    // A refused entry yields kNoListener plus a log line and leaves the registry unchanged, as the
    // zero count below confirms for both attempts.
    EXPECT_EQ(manager.addListener("empty", BackButtonManager::Handler()),
              BackButtonManager::kNoListener);
    EXPECT_TRUE(logged("\"empty\" has no handler"));
    EXPECT_EQ(manager.addListener("below", -3, recorder("below")), BackButtonManager::kNoListener);
    EXPECT_TRUE(logged("\"below\" has the negative priority -3"));
    EXPECT_EQ(manager.getListenerCount(), 0u);
    EXPECT_TRUE(back().empty());
}

TEST_F(BackButtonManagerTest, ListensAgainAfterADirectorReset) {
    manager.addListener("main", recorder("main"));
    director()->reset();
    // Registering after the reset must hook the manager up to the dispatcher again, or the release
    // below would reach nobody. The new entry, not the one from before the reset, is expected to
    // answer.
    manager.addListener("rate", recorder("rate"));
    EXPECT_EQ(back(), std::vector<std::string>{"rate"});
}

}  // namespace
