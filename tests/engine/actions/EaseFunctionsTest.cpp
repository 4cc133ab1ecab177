/*
 * Checks the easing curves as plain functions of progress, without nodes or actions. Each entry of
 * `kCurves` runs through both parameterized tests, which compare inner points with hand-derived
 * values and check the ends and the clamping. Separate tests cover the joints of the bounce and
 * the fallbacks for invalid parameters.
 */
#include "engine/actions/EaseFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using engine::easing::bounceOut;
using engine::easing::easeIn;
using engine::easing::easeInOut;
using engine::easing::easeOut;
using engine::easing::elasticOut;

// One curve and its hand-derived values at t = 0.25, 0.5 and 0.75.
struct CurveCase {
    std::string name;
    // Each entry binds its own rate or period, so all curves share one signature.
    std::function<float(float)> curve;
    float quarter;
    float half;
    float threeQuarters;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of `CurveCase`.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurveTest, MatchesHandDerivedValues) {
    const CurveCase& c = GetParam();
    // The ends are compared exactly, since an animation must start and finish on its true values;
    // only inner points get a tolerance.
    EXPECT_EQ(c.curve(0.0f), 0.0f);
    EXPECT_NEAR(c.curve(0.25f), c.quarter, 1e-5);
    EXPECT_NEAR(c.curve(0.5f), c.half, 1e-5);
    EXPECT_NEAR(c.curve(0.75f), c.threeQuarters, 1e-5);
    EXPECT_EQ(c.curve(1.0f), 1.0f);
}

TEST_P(EaseCurveTest, ClampsOutsideTheUnitInterval) {
    const CurveCase& c = GetParam();
    // Clamping has to come before the power: a negative base with exponent 1/2, as in
    // `EaseOutRate2`, gives NaN.
    EXPECT_EQ(c.curve(-0.5f), 0.0f);
    EXPECT_EQ(c.curve(1.5f), 1.0f);
}

// bounceOut pieces: 121/16 t^2; 121/16 (t - 6/11)^2 + 3/4; 121/16 (t - 9/11)^2 + 15/16.
// elasticOut: 2^(-10t) sin((t - p/4) 2 pi / p) + 1; with p = 0.3 the sine is -1/2, 1/2 and 1
// at the three points, with p = 0.5 it is 1, -1 and 1.
const CurveCase kCurves[] = {
    {"EaseInRate2", [](float t) { return easeIn(t, 2.0f); }, 0.0625f, 0.25f, 0.5625f},
    {"EaseInRate3", [](float t) { return easeIn(t, 3.0f); }, 0.015625f, 0.125f, 0.421875f},
    {"EaseOutRate2", [](float t) { return easeOut(t, 2.0f); }, 0.5f, 0.70710678f, 0.8660254f},
    {"EaseOutRate3", [](float t) { return easeOut(t, 3.0f); }, 0.62996052f, 0.79370053f,
     0.90856029f},
    {"EaseInOutRate2", [](float t) { return easeInOut(t, 2.0f); }, 0.125f, 0.5f, 0.875f},
    {"EaseInOutRate3", [](float t) { return easeInOut(t, 3.0f); }, 0.0625f, 0.5f, 0.9375f},
    {"BounceOut", [](float t) { return bounceOut(t); }, 0.47265625f, 0.765625f, 0.97265625f},
    {"ElasticOutPeriod03", [](float t) { return elasticOut(t, 0.3f); },
     1.0f - 0.5f * std::pow(2.0f, -2.5f), 1.0f + 0.5f * std::pow(2.0f, -5.0f),
     1.0f + std::pow(2.0f, -7.5f)},
    {"ElasticOutPeriod05", [](float t) { return elasticOut(t, 0.5f); },
     1.0f + std::pow(2.0f, -2.5f), 1.0f - std::pow(2.0f, -5.0f), 1.0f + std::pow(2.0f, -7.5f)},
};

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest, ::testing::ValuesIn(kCurves),
                         [](const auto& testParam) { return testParam.param.name; });

TEST(EaseFunctionsTest, BounceOutIsContinuousAtItsJoints) {
    for (float joint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        // The steepest slope at a joint is 5.5, at the first one, so 1e-4 to a side moves the
        // value by at most about 5.5e-4. A real jump would exceed 2e-3.
        EXPECT_NEAR(bounceOut(joint - 1e-4f), bounceOut(joint + 1e-4f), 2e-3) << joint;
    }
}

TEST(EaseFunctionsTest, InvalidParametersFallBack) {
    // The exponent of `easeOut` is 1 / rate (0.25 at rate 2 gives 0.5), so a zero rate needs its
    // own path. The elastic period is a divisor too.
    EXPECT_EQ(easeOut(0.25f, 0.0f), 0.25f) << "rate <= 0 is linear";
    EXPECT_EQ(elasticOut(0.4f, 0.0f), elasticOut(0.4f, 0.3f)) << "period <= 0 is 0.3";
}

}  // namespace
