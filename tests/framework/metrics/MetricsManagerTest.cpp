/*
 * Covers the manager that owns metrics and events by name, passes changes on to enabled metrics,
 * and updates itself once per frame through the director's scheduler. A frame advances the time
 * metrics and tests the manager's own events, whose conditions read the metrics by name. Those
 * events therefore fire on a frame, not at the moment a metric changes. Several tests remove
 * things from inside callbacks, or drop the manager altogether, to check that the update copes
 * with it.
 */
#include "framework/metrics/MetricsManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MetricsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricConditionEqual.h"
#include "framework/metrics/MetricConditionSuper.h"
#include "framework/metrics/MetricTime.h"

namespace {

using engine::RefPtr;
using engine::Value;
using framework::Metric;
using framework::MetricConditionEqual;
using framework::MetricConditionSuper;
using framework::MetricEvent;
using framework::MetricsManager;
using framework::MetricTime;

class MetricsManagerTest : public metricstest::MetricsFixture {
protected:
    // Each test starts with an empty manager, created after the base fixture is ready.
    void SetUp() override {
        MetricsFixture::SetUp();
        manager = MetricsManager::create();
    }

    // A manager event that fires while the metric `name` equals `value`, recording `label`.
    MetricEvent* eventWhileEqual(const std::string& label, const std::string& name, int value) {
        // The equality is wrapped in a combination even for one metric, because the manager does
        // not test events with a plain condition.
        MetricConditionSuper* condition =
            MetricConditionSuper::create(MetricConditionSuper::kModeAll);
        condition->addCondition(name, MetricConditionEqual::create(Value(value)));
        return MetricEvent::create(label, condition, [this](Metric* metric, MetricEvent* event) {
            // A manager event belongs to no single metric, so its callback gets a null metric. If
            // one were passed, the suffix would show up in `calls` and fail the comparison.
            calls.push_back(event->getName() + (metric == nullptr ? "" : " with a metric"));
        });
    }

    RefPtr<MetricsManager> manager;
    std::vector<std::string> calls;
};

TEST_F(MetricsManagerTest, ChangesReachOnlyExistingEnabledMetrics) {
    manager->addMetric(Metric::create("pairs"));
    Metric* off = Metric::create("off");
    off->setEnabled(false);
    manager->addMetric(off);

    // Without a delta the increment is 1, so this and the next call bring the value to 5.
    EXPECT_TRUE(manager->incrementMetric("pairs"));
    EXPECT_TRUE(manager->incrementMetric("pairs", Value(4)));
    EXPECT_EQ(manager->getMetric("pairs")->getValue(), Value(5));
    EXPECT_TRUE(manager->setMetric("pairs", Value(9)));
    EXPECT_EQ(manager->getMetric("pairs")->getValue(), Value(9));

    // A disabled metric refuses both kinds of change and keeps its value. An unknown name is
    // refused too, rather than creating a metric.
    EXPECT_FALSE(manager->incrementMetric("off"));
    EXPECT_FALSE(manager->setMetric("off", Value(3)));
    EXPECT_EQ(off->getValue(), Value(0));
    EXPECT_FALSE(manager->incrementMetric("missing"));
    EXPECT_FALSE(manager->setMetric("missing", Value(1)));
    // The metric's refusal of a non-finite value comes back through the manager as false.
    EXPECT_FALSE(manager->setMetric("pairs", Value(std::numeric_limits<double>::infinity())));

    manager->setAllMetricsEnabled(true);
    EXPECT_TRUE(manager->incrementMetric("off"));
}

TEST_F(MetricsManagerTest, MetricsAndEventsAreReplacedByNameAndRemovedByTag) {
    // Held here so that it can still be passed to removeMetric after the second "a" has taken its
    // place.
    RefPtr<Metric> first = Metric::create(1, "a", Value(1));
    manager->addMetric(first);
    manager->addMetric(Metric::create(1, "a", Value(2)));
    manager->addMetric(Metric::create(2, "b"));
    manager->addMetric(Metric::create(1, "c"));
    EXPECT_FALSE(manager->addMetric(nullptr));
    EXPECT_EQ(manager->getMetrics().size(), 3u);
    EXPECT_EQ(manager->getMetric("a")->getValue(), Value(2));
    // The replaced metric is no longer the manager's.
    manager->removeMetric(first);
    // Removal by pointer must not fall back on the name: `first` is also called "a", but the
    // metric now stored under "a" is another object.
    EXPECT_NE(manager->getMetric("a"), nullptr);

    // "a" and "c" have tag 1 and go; "b" has tag 2 and stays. Without a tag, cleanMetrics removes
    // the rest.
    manager->cleanMetrics(1);
    EXPECT_EQ(manager->getMetrics().size(), 1u);
    EXPECT_NE(manager->getMetric("b"), nullptr);
    manager->cleanMetrics();
    EXPECT_TRUE(manager->getMetrics().empty());

    MetricEvent* kept = eventWhileEqual("kept", "a", 0);
    kept->setTag(5);
    manager->addEvent(eventWhileEqual("gone", "a", 0));
    manager->addEvent(kept);
    EXPECT_EQ(manager->getEvent("kept"), kept);
    // "gone" never had a tag set, so it carries 0 and is removed, while "kept" was moved to 5.
    manager->cleanEvents(0);
    ASSERT_EQ(manager->getEvents().size(), 1u);
    EXPECT_EQ(manager->getEvents().at(0), kept);
    EXPECT_EQ(manager->getEvent("gone"), nullptr);
}

TEST_F(MetricsManagerTest, EventsOverSeveralMetricsFireAfterEachFrameWhileTheyHold) {
    manager->addMetric(Metric::create("a"));
    manager->addEvent(eventWhileEqual("a is 1", "a", 1));
    // A manager event with a plain condition is never tested by the manager.
    manager->addEvent(
        MetricEvent::create("plain", MetricConditionEqual::create(Value()),
                            [this](Metric*, MetricEvent*) { calls.push_back("plain"); }));

    step(0.1f);
    EXPECT_TRUE(calls.empty());
    manager->incrementMetric("a");
    EXPECT_TRUE(calls.empty()) << "manager events wait for the frame";
    // The condition stays true over both frames and the event fires on each of them; it does not
    // wait for the condition to turn false and true again.
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a is 1", "a is 1"}));

    manager->setAllEventsEnabled(false);
    step(0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MetricsManagerTest, AnEventRemovedByAnEarlierOneInTheSameFrameDoesNotFire) {
    manager->addMetric(Metric::create("a"));
    RefPtr<MetricEvent> second = eventWhileEqual("second", "a", 0);
    MetricEvent* first = eventWhileEqual("first", "a", 0);
    // Replaces the recording callback. "second" and "added" both have conditions that already
    // hold, so the single entry in `calls` shows that removal works at once and that an added
    // event has to wait for a later frame.
    first->setCallback([&, this](Metric*, MetricEvent*) {
        calls.push_back("first");
        manager->removeEvent(second);
        manager->addEvent(eventWhileEqual("added", "a", 0));
    });
    manager->addEvent(first);
    manager->addEvent(second);

    step(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(MetricsManagerTest, AMetricRemovedDuringTheUpdateIsNotAdvanced) {
    // Held by the test because the manager lets go of it during the update, and its value is read
    // afterwards.
    RefPtr<MetricTime> later = MetricTime::create("b", 0.0f, 1.0f);
    MetricTime* remover = MetricTime::create("a", 0.0f, 1.0f);
    // Runs in the middle of the manager's update, when "a" has been advanced and "b" has not. A
    // one-second frame would have given "b" a unit as well.
    remover->getOnChange().add("remove b", [this](Metric*) { manager->removeMetric("b"); });
    manager->addMetric(remover);
    manager->addMetric(later);

    step(1.0f);

    EXPECT_EQ(remover->getValue(), Value(1.0f));
    EXPECT_EQ(later->getValue(), Value(0.0f));
    EXPECT_EQ(manager->getMetric("b"), nullptr);
}

TEST_F(MetricsManagerTest, AManagerThatGoesAwayLeavesTheSchedulerAlone) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The metric has to outlive its manager, so that the last check can see whether anything still
    // advances it.
    RefPtr<MetricTime> metric = MetricTime::create("seconds", 0.0f, 1.0f);
    manager->addMetric(metric);
    step(1.0f);
    ASSERT_EQ(metric->getValue(), Value(1.0f));
    // After the manager is gone this address serves as the scheduler's key and is not
    // dereferenced.
    const MetricsManager* gone = manager.get();
    ASSERT_TRUE(scheduler->isUpdateScheduled(gone));

    manager = nullptr;

    EXPECT_FALSE(scheduler->isUpdateScheduled(gone));
    // A leftover registration would call into a destroyed manager here; the unchanged value shows
    // that no update arrives.
    step(1.0f);
    step(1.0f);
    EXPECT_EQ(metric->getValue(), Value(1.0f));
}

TEST_F(MetricsManagerTest, ItsUpdateDoesNotKeepTheFrameLoopAwake) {
    manager->addMetric(MetricTime::create("seconds", 0.0f, 1.0f));
    step(0.1f);
    // The scheduled update must not count as a reason to draw another frame, even with a time
    // metric still running.
    EXPECT_FALSE(engine::Director::getInstance()->needsNextFrame());
}

}  // namespace
