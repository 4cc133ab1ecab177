/*
 * Checks range mapping and angle helpers with tables of inputs and expected floats. The angle
 * tests treat wrapping into one turn, extreme or non-finite input, and the signed shortest turn
 * separately.
 */
#include "framework/settings/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(MathUtilsTest, MapsProportionallyWithoutClamping) {
    // Results may leave the target range, and either range may run backwards: 2 is halfway through
    // [1, 3], so it maps to 0 in [10, -10]. A source range of zero width, [2, 2], gives the target
    // minimum, 7.
    const struct {
        float x, fromMin, fromMax, toMin, toMax, expected;
    } cases[] = {
        {5, 0, 10, 0, 100, 50},       {15, 0, 10, 0, 100, 150}, {-5, 0, 10, 0, 100, -50},
        {0, 10, 0, 0, 1, 1},          {2, 1, 3, 10, -10, 0},    {7, 2, 2, 7, 9, 7},
        {0.25f, 0, 1, 100, 200, 125},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(framework::mapProportional(c.x, c.fromMin, c.fromMax, c.toMin, c.toMax),
                        c.expected)
            << c.x << " in [" << c.fromMin << ", " << c.fromMax << "]";
    }
}

TEST(MathUtilsTest, RangesAnglesIntoOneTurn) {
    const struct {
        float angle, expected;
    } cases[] = {
        {0, 0},     {359.5f, 359.5f}, {360, 0},    {720, 0},       {725, 5},
        {-30, 330}, {-360, 0},        {-725, 355}, {1e-8f, 1e-8f},
    };
    for (const auto& c : cases) {
        const float ranged = framework::getRangedAngle(c.angle);
        EXPECT_FLOAT_EQ(ranged, c.expected) << c.angle;
        // Negative zero compares equal to zero, so the sign bit is checked separately, for inputs
        // such as -360.
        EXPECT_FALSE(std::signbit(ranged)) << c.angle;
    }
}

TEST(MathUtilsTest, ExtremeAnglesStillEndInOneTurn) {
    const float inf = std::numeric_limits<float>::infinity();
    // Adding 360 to -1e-8 rounds to exactly 360 in float, which is outside the half-open range the
    // checks below demand.
    const float cases[] = {-1e-8f, 1e30f, -1e30f, 16777217.0f * 360.0f};
    for (const float angle : cases) {
        const float ranged = framework::getRangedAngle(angle);
        EXPECT_GE(ranged, 0.0f) << angle;
        EXPECT_LT(ranged, 360.0f) << angle;
    }
    EXPECT_EQ(framework::getRangedAngle(inf), 0.0f);
    EXPECT_EQ(framework::getRangedAngle(-inf), 0.0f);
    EXPECT_EQ(framework::getRangedAngle(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(MathUtilsTest, ShortestAngleTurnsTheShortWay) {
    // From 350 to 10 the plain difference is -340, and one full turn more gives 20. An exact half
    // turn keeps the sign of the difference between the wrapped angles: 0 to 180 gives 180, but
    // -90 wraps to 270, so going to 90 gives -180.
    const struct {
        float from, to, expected;
    } cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, -180}, {-90, 90, -180},
        {720, 45, 45}, {45, 45, 0},    {-10, 10, 20}, {90, 0, -90},   {0, 270, -90},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(framework::getShortestAngle(c.from, c.to), c.expected)
            << c.from << " -> " << c.to;
    }
}

}  // namespace
