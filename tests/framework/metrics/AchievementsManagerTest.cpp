/*
 * Drives AchievementsManager and watches, through a plugin that records calls, which unlock and
 * progress requests leave it. The usual path is to add a metric, register a descriptor for it by
 * name, change the metric with notification and then look at the recorded requests. The order
 * matters, because registering looks the metric up and hangs an event on it. Further tests cover
 * removal, synchronizing from recorded progress, grouping and what is left once the manager is
 * destroyed.
 */
#include "framework/metrics/AchievementsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AchievementsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/AchievementDescriptor.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricTime.h"

namespace {

using engine::RefPtr;
using engine::Value;
using framework::AchievementDescriptor;
using framework::AchievementsManager;
using framework::Metric;
using framework::MetricTime;

class AchievementsManagerTest : public metricstest::AchievementsFixture {
protected:
    // The metric "pairs" (integer 0) with a descriptor of `id` that unlocks at `unlockValue`.
    Metric* addPairsWithUnlock(const std::string& id, double unlockValue) {
        Metric* pairs = Metric::create("pairs");
        achievements()->addMetric(pairs);
        // The metric has to be in place by now, since registering for a name that is not there
        // returns false. This is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(achievements()->registerDescriptor(
            AchievementDescriptor::create(id, "g", 1, "pairs", unlockValue, 0, 0.0, nullptr)));
        return pairs;
    }
};

// False covers two outcomes: null is dropped, while a descriptor whose metric is missing stays in
// the list and can be found by its id. A caller therefore cannot read false as "not stored".
TEST_F(AchievementsManagerTest, RegisteringNothingOrForAMissingMetricIsRefused) {
    EXPECT_FALSE(achievements()->registerDescriptor(nullptr));
    EXPECT_TRUE(achievements()->getDescriptors().empty());

    AchievementDescriptor* orphan =
        AchievementDescriptor::create("ach.pairs", "g", 1, "missing", 3.0, 0, 0.0, nullptr);
    EXPECT_FALSE(achievements()->registerDescriptor(orphan));
    // Kept all the same, without an event anywhere.
    ASSERT_EQ(achievements()->getDescriptors().size(), 1u);
    EXPECT_EQ(achievements()->getDesctiptorByAchievementId("ach.pairs"), orphan);
}

TEST_F(AchievementsManagerTest, UnlocksOnceWhenANotifiedChangeFirstReachesTheUnlockValue) {
    Metric* pairs = addPairsWithUnlock("ach.pairs", 3.0);
    ASSERT_EQ(pairs->getEvents().size(), 1u);
    EXPECT_EQ(pairs->getEvents().at(0)->getName(), "unlock_ach.pairs");

    // The value runs 1, 2, 3: two increments stay below the unlock value, and the third only
    // equals it, which is enough.
    achievements()->incrementMetric("pairs");
    achievements()->incrementMetric("pairs");
    EXPECT_TRUE(unlockRequests().empty());
    achievements()->incrementMetric("pairs");
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{"ach.pairs"});
    EXPECT_EQ(plugin->callsOf("achievementUnlock").at(0).parameters.at("Popup"), "1");

    // Past the unlock value, before the game services have reported the unlock back.
    achievements()->incrementMetric("pairs");
    achievements()->incrementMetric("pairs", Value(10));
    // The condition has now held at 3, 4 and 14, so it is not the condition that holds back a
    // second request.
    EXPECT_EQ(unlockRequests().size(), 1u);
}

TEST_F(AchievementsManagerTest, ASilentChangeDoesNotUnlock) {
    Metric* pairs = addPairsWithUnlock("ach.pairs", 3.0);

    // The false turns notification off, so the value stands at 7, well past 3, without the unlock
    // event having run.
    pairs->setValue(Value(7), false);
    EXPECT_TRUE(unlockRequests().empty());

    // The next notified change does.
    achievements()->incrementMetric("pairs");
    // The value went from 7 to 8, so what counts is that the condition holds at a notified change,
    // not that this change crosses 3.
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{"ach.pairs"});
}

TEST_F(AchievementsManagerTest, NoUnlockIsSentForAchievementsCompletedOrUnknown) {
    Metric* pairs = Metric::create("pairs");
    achievements()->addMetric(pairs);
    achievements()->registerDescriptor(
        AchievementDescriptor::create("ach.done", "g", 1, "pairs", 1.0, 0, 0.0, nullptr));
    achievements()->registerDescriptor(
        AchievementDescriptor::create("ach.unknown", "g", 1, "pairs", 1.0, 0, 0.0, nullptr));

    // Each round leaves the metric at 1 or more, so both conditions hold; the missing requests
    // must come from the state of the achievements and not from the values.
    for (int i = 0; i < 3; ++i) {
        achievements()->incrementMetric("pairs");
    }
    EXPECT_TRUE(unlockRequests().empty());
}

TEST_F(AchievementsManagerTest, ProgressIsReportedWhenTheMetricGrewByTheStep) {
    achievements()->addMetric(Metric::create("pairs"));
    achievements()->registerDescriptor(
        AchievementDescriptor::createWithProgress("ach.pairs", "g", 1, "pairs", 12.0, 0, 5.0));

    // Growth is measured from the value last reported, which starts at 0. 3 is short of the step
    // of 5; 6 reports 6 / 12 = 0.5; 9 is only 3 past 6; 12 is 6 past it and reports 1. Measured
    // from the previous value, no change here would reach the step.
    for (int value : {3, 6, 9, 12}) {
        achievements()->getMetricsManager()->setMetric("pairs", Value(value));
    }

    const auto reports = plugin->callsOf("achievementSetProgress");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].parameters.at("AchievementId"), "ach.pairs");
    EXPECT_EQ(reports[0].parameters.at("ProgressComplete"), "0.500000");
    EXPECT_EQ(reports[1].parameters.at("ProgressComplete"), "1.000000");
    EXPECT_EQ(reports[1].parameters.at("ProgressTotal"), "1.000000");
    EXPECT_EQ(reports[1].parameters.at("Popup"), "1");
    // A descriptor that reports progress never unlocks directly.
    EXPECT_TRUE(unlockRequests().empty());
}

// The three ways to remove descriptors.
struct RemovalCase {
    const char* what;
    // The rows share this signature, so those that remove by metric name or remove everything
    // ignore the descriptor.
    std::function<void(AchievementsManager*, AchievementDescriptor*)> remove;
};

TEST_F(AchievementsManagerTest, ARemovedDescriptorTakesItsUnlockEventOffItsMetric) {
    const RemovalCase cases[] = {
        {"removeDescriptor",
         [](AchievementsManager* m, AchievementDescriptor* d) { m->removeDescriptor(d); }},
        {"removeDescriptorsForMetric",
         [](AchievementsManager* m, AchievementDescriptor*) {
             m->removeDescriptorsForMetric("pairs");
         }},
        {"cleanDescriptors",
         [](AchievementsManager* m, AchievementDescriptor*) { m->cleanDescriptors(); }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with a new manager and an empty call record, so neither a leftover event
        // nor an earlier request can colour its result.
        AchievementsManager::destroyInstance();
        plugin->calls.clear();
        Metric* pairs = addPairsWithUnlock("ach.pairs", 1.0);
        AchievementDescriptor* descriptor = achievements()->getDescriptors().at(0);

        c.remove(achievements(), descriptor);

        EXPECT_TRUE(achievements()->getDescriptors().empty());
        EXPECT_TRUE(pairs->getEvents().empty());
        // With an unlock value of 1, this single increment would send a request if the event were
        // still attached.
        achievements()->incrementMetric("pairs");
        EXPECT_TRUE(unlockRequests().empty());
    }
}

TEST_F(AchievementsManagerTest, SynchronizingRaisesMetricsSilentlyToTheRecordedProgress) {
    plugin->allAchievementsAnswer =
        R"([{"identifier":"ach.int","progressComplete":1,"progressTotal":4},)"
        R"({"identifier":"ach.float","progressComplete":1,"progressTotal":2},)"
        R"({"identifier":"ach.ahead","progressComplete":1,"progressTotal":2}])";
    // Synchronizing works from the list the services already hold, so it has to be fetched first.
    ASSERT_TRUE(services()->updateAllAchievements());
    achievements()->addMetric(Metric::create("int"));
    achievements()->addMetric(Metric::create("float", Value(0.0f)));
    achievements()->addMetric(Metric::create("ahead", Value(9)));
    for (const char* name : {"int", "float", "ahead"}) {
        achievements()->registerDescriptor(AchievementDescriptor::create(
            std::string("ach.") + name, "g", 1, name, 10.0, 0, 0.0, nullptr));
    }
    // Saving clears the changed mark left by adding the metrics, so the mark checked at the end
    // can only come from synchronizing.
    ASSERT_TRUE(achievements()->saveMetricsToFile());
    int notified = 0;
    achievements()->getMetric("int")->getOnChange().add("count",
                                                        [&notified](Metric*) { ++notified; });

    // The target is progressComplete / progressTotal × unlock value: 1 / 4 × 10 = 2.5 for "int"
    // and 1 / 2 × 10 = 5 for the other two. The integer metric keeps its type, hence 2, and
    // "ahead" is not pulled down from 9 to 5.
    EXPECT_TRUE(achievements()->synchronizeMetricsToAchievements());

    EXPECT_EQ(achievements()->getMetric("int")->getValue(), Value(2));  // 2.5 truncated
    EXPECT_EQ(achievements()->getMetric("float")->getValue(), Value(5.0));
    EXPECT_EQ(achievements()->getMetric("ahead")->getValue(), Value(9));
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(unlockRequests().empty());
    // The raised values are saved at the next chance.
    EXPECT_TRUE(achievements()->hasUnsavedChanges());
}

TEST_F(AchievementsManagerTest, SynchronizingWithoutListedAchievementsDoesNothing) {
    plugin->allAchievementsAnswer = "[]";
    ASSERT_TRUE(services()->updateAllAchievements());
    achievements()->addMetric(Metric::create("pairs"));

    // An empty list is a successful answer to the fetch, but it gives nothing to work from, so the
    // result here is false.
    EXPECT_FALSE(achievements()->synchronizeMetricsToAchievements());
}

TEST_F(AchievementsManagerTest, SetMetricIfBiggerNeverLowersAValue) {
    achievements()->addMetric(Metric::create("best", Value(10)));

    EXPECT_FALSE(achievements()->setMetricIfBigger("best", Value(4)));
    EXPECT_EQ(achievements()->getMetric("best")->getValue(), Value(10));
    // An equal value is accepted and returns true; false is for a lower value or an unknown name.
    EXPECT_TRUE(achievements()->setMetricIfBigger("best", Value(10)));
    // The metric held an integer, yet 12.5 is stored with its fraction, unlike the truncation when
    // synchronizing.
    EXPECT_TRUE(achievements()->setMetricIfBigger("best", Value(12.5)));
    EXPECT_EQ(achievements()->getMetric("best")->getValue(), Value(12.5));
    EXPECT_FALSE(achievements()->setMetricIfBigger("missing", Value(1)));
}

TEST_F(AchievementsManagerTest, AnUnlockReportedByTheGameServicesIsLoggedWithItsTitle) {
    plugin->achievementAnswers["ach.pairs"] =
        R"({"identifier":"ach.pairs","title":"Pair eater","completed":true})";
    // Called for its side effect: the manager must exist before the event is sent in order to hear
    // of it.
    achievements();
    plugin->send(210, "ach.pairs");  // this achievement changed
    // The handling waits in the main thread's queue, which the test has to run by hand.
    engine::MainThreadQueue::getInstance()->runQueued();

    EXPECT_TRUE(logged("Achievement unlocked: ach.pairs (Pair eater)"));

    // No answer is set up for this id, so there is no title and the placeholder is logged.
    achievements()->onAchievementUnlocked("ach.unknown");
    EXPECT_TRUE(logged("Achievement unlocked: ach.unknown (<N/A>)"));
}

TEST_F(AchievementsManagerTest, DescriptorsAreGroupedByTheCallersKey) {
    achievements()->addMetric(Metric::create("pairs"));
    for (const char* group : {"gold", "", "gold", "silver"}) {
        achievements()->registerDescriptor(
            AchievementDescriptor::create("a", group, 1, "pairs", 1.0, 0, 0.0, nullptr));
    }

    // The first argument is the key to leave out, so the descriptor with the empty group name
    // lands in no group. The four descriptors share the id "a", and "gold" still holds two: a
    // repeated id does not replace the earlier descriptor.
    const auto groups = achievements()->mapDescriptors(
        "", [](AchievementDescriptor* d) { return d->getGroupName(); });

    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("gold").size(), 2u);
    EXPECT_EQ(groups.at("silver").size(), 1u);
}

TEST_F(AchievementsManagerTest, ListenersLeftOnAMetricDoNothingOnceTheManagerIsGone) {
    // Held by a counted reference, since the manager's own hold on the metric ends with it and a
    // bare pointer could dangle.
    RefPtr<Metric> pairs = addPairsWithUnlock("ach.pairs", 1.0);

    AchievementsManager::destroyInstance();
    // A notified change past the unlock value of 1 runs whatever listener is still attached, and
    // that listener must not reach for the destroyed manager.
    pairs->increment(Value(5), true);

    EXPECT_TRUE(unlockRequests().empty());
}

}  // namespace
