/*
 * Drives a time metric through real scheduler frames and checks when its value moves. The metric
 * sits in a manager that is updated once per frame; it gathers the scaled frame time and, unless
 * it is precise, changes by whole units and carries the rest over. The frame counter and the
 * recorded frame numbers tie each notification to the step that caused it.
 */
#include "framework/metrics/MetricTime.h"

#include <gtest/gtest.h>

#include <vector>

#include "MetricsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricsManager.h"

namespace {

using engine::RefPtr;
using engine::Value;
using framework::Metric;
using framework::MetricsManager;
using framework::MetricTime;

// A time metric in a running manager; `changes` records the frame of each notified change.
class MetricTimeTest : public metricstest::MetricsFixture {
protected:
    // The manager is kept in the fixture so that it goes on receiving frames, and the returned
    // metric stays valid through it. The recording listener is attached before the first frame.
    MetricTime* addTimeMetric(float initialValue, float scale) {
        manager = MetricsManager::create();
        MetricTime* metric = MetricTime::create("seconds", initialValue, scale);
        metric->getOnChange().add("record", [this](Metric*) { changes.push_back(frame); });
        manager->addMetric(metric);
        return metric;
    }

    // Runs `count` frames of `dt` through the director's scheduler.
    void runFrames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so the listener, which runs inside it, records frame
            // numbers starting at 1.
            ++frame;
            step(dt);
        }
    }

    RefPtr<MetricsManager> manager;
    std::vector<int> changes;
    int frame = 0;
};

TEST_F(MetricTimeTest, WholeUnitsComeOnTheThirdFifthAndEighthFrameOfPointFourSeconds) {
    MetricTime* metric = addTimeMetric(0.0f, 1.0f);

    runFrames(8, 0.4f);

    // The carried time reaches 1.2 on frame 3 and leaves 0.2, reaches 1.0 on frame 5 and leaves 0,
    // then reaches 1.2 on frame 8. That is 3.2 seconds in all: three units and 0.2 carried,
    // compared with a tolerance because 0.4 is not exact in binary.
    EXPECT_EQ(changes, (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(metric->getValue(), Value(3.0f));
    EXPECT_NEAR(metric->getAccumulatedTime(), 0.2f, 1e-5f);
}

TEST_F(MetricTimeTest, ALongFrameAddsAtMostOneUnit) {
    MetricTime* metric = addTimeMetric(0.0f, 1.0f);

    runFrames(1, 2.5f);

    // 2.5 seconds hold two whole units, but one is added per frame and the other 1.5 seconds stay
    // carried.
    EXPECT_EQ(metric->getValue(), Value(1.0f));
    EXPECT_FLOAT_EQ(metric->getAccumulatedTime(), 1.5f);
}

TEST_F(MetricTimeTest, PreciseModeAddsEveryFramesScaledShare) {
    MetricTime* metric = addTimeMetric(1.0f, 2.0f);
    metric->setPrecise(true);

    runFrames(3, 0.25f);

    // Each frame adds 0.25 times the scale 2, so 0.5, and notifies: 1.0 becomes 1.5, 2.0 and 2.5.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(metric->getValue().asFloat(), 2.5f);
}

TEST_F(MetricTimeTest, ANegativeScaleCountsDownWholeUnitsAndStopsAtZero) {
    MetricTime* metric = addTimeMetric(2.0f, -1.0f);

    // Carried time: -0.7, -1.4 (a unit), -1.1 (a unit), -0.8, -1.5 (a unit).
    runFrames(2, 0.7f);
    EXPECT_EQ(metric->getValue(), Value(1.0f));
    runFrames(1, 0.7f);
    EXPECT_EQ(metric->getValue(), Value(0.0f));
    EXPECT_TRUE(metric->getEnabled());

    // The next unit would go below 0: the value stays 0 and the metric stops.
    runFrames(2, 0.7f);
    EXPECT_EQ(metric->getValue(), Value(0.0f));
    EXPECT_FALSE(metric->getEnabled());
    // Frame 5 is notified although the value was already 0, so listeners hear of the metric
    // stopping.
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 5}));

    runFrames(5, 0.7f);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(MetricTimeTest, ANegativeValueBecomesZeroAndDisablesTheMetric) {
    MetricTime* metric = addTimeMetric(5.0f, 1.0f);

    // The call reports success even though it stores 0 instead of -3, and the result is a float
    // although a double was given.
    EXPECT_TRUE(metric->setValue(Value(-3.0), true));

    EXPECT_EQ(metric->getValue(), Value(0.0f));
    EXPECT_FALSE(metric->getEnabled());
    EXPECT_FALSE(manager->incrementMetric("seconds"));
}

TEST_F(MetricTimeTest, APausedManagerDoesNotAdvanceItsMetrics) {
    MetricTime* metric = addTimeMetric(0.0f, 1.0f);
    manager->setIsPaused(true);

    // Each of these frames is a whole unit long, so a running manager would have counted to 3.
    runFrames(3, 1.0f);
    EXPECT_EQ(metric->getValue(), Value(0.0f));

    manager->setIsPaused(false);
    runFrames(1, 1.0f);
    EXPECT_EQ(metric->getValue(), Value(1.0f));
}

}  // namespace
