/*
 * Checks the two factories of AchievementDescriptor: bad arguments give a null pointer from both,
 * while good ones give a descriptor whose condition or progress function is then called directly
 * with sample values, without a manager.
 */
#include "framework/metrics/AchievementDescriptor.h"

#include <gtest/gtest.h>

#include <limits>

#include "MetricsTestSupport.h"
#include "engine/base/Value.h"

namespace {

using engine::Value;
using framework::AchievementDescriptor;

using AchievementDescriptorTest = metricstest::MetricsFixture;

struct RefusedCase {
    const char* what;
    const char* id;
    const char* metric;
    double unlockValue;
};

TEST_F(AchievementDescriptorTest, AnEmptyIdOrMetricOrAnUnlockValueNotAboveZeroIsRefused) {
    // Each row has just one bad argument, which ties the refusal to it. NaN needs its own row
    // because it compares false with everything, so a check for `<= 0` alone would let it through.
    const RefusedCase cases[] = {
        {"unlock value 0", "a", "m", 0.0},
        {"negative unlock value", "a", "m", -3.0},
        {"NaN unlock value", "a", "m", std::numeric_limits<double>::quiet_NaN()},
        {"empty metric name", "a", "", 5.0},
        {"empty id", "", "m", 5.0},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            AchievementDescriptor::create(c.id, "g", 1, c.metric, c.unlockValue, 0, 0.0, nullptr),
            nullptr);
        EXPECT_EQ(AchievementDescriptor::createWithProgress(c.id, "g", 1, c.metric, c.unlockValue,
                                                            0, 1.0),
                  nullptr);
    }
}

TEST_F(AchievementDescriptorTest, ItsConditionHoldsFromTheUnlockValueOn) {
    AchievementDescriptor* descriptor =
        AchievementDescriptor::create("a", "g", 2, "m", 10.0, 50, 0.0, nullptr);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_FALSE(descriptor->getProgressFunction());
    // The threshold itself counts: with an unlock value of 10, 9 fails and 10 holds, and far
    // larger values hold too.
    EXPECT_FALSE(descriptor->getCondition()->isTrue(Value(9), nullptr));
    EXPECT_TRUE(descriptor->getCondition()->isTrue(Value(10), nullptr));
    EXPECT_TRUE(descriptor->getCondition()->isTrue(Value(1e9), nullptr));
    EXPECT_EQ(descriptor->getLevel(), 2);
    EXPECT_EQ(descriptor->getRewardSize(), 50);

    AchievementDescriptor* progress =
        AchievementDescriptor::createWithProgress("b", "g", 1, "m", 8.0, 0, 2.0);
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->getProgressFunction());
    // Progress is the share of the unlock value reached: 2 / 8 = 0.25.
    EXPECT_FLOAT_EQ(progress->getProgressFunction()(Value(2)), 0.25f);
    EXPECT_EQ(progress->getUpdateProgressStep(), 2.0);
    EXPECT_EQ(progress->getLastUpdateProgressValue(), 0.0);
}

}  // namespace
