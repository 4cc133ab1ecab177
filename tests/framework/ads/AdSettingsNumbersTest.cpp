/*
 * Pins down how loosely typed settings become numbers and modes. A Value of any kind becomes a
 * ratio from 0 to 1000000, and text becomes an ad type from 0 to 4 or one of two selection modes.
 * Input that is not understood gives a fallback instead of an error: 0 for a ratio or type, random
 * for a mode. Only an absent ratio counts as 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/base/Value.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdSelectionMode.h"
#include "framework/ads/AdSettingsNumbers.h"

namespace {

using engine::Value;

struct RatioCase {
    std::string name;
    Value value;
    int ratio;
};

// GoogleTest prints a failing parameter through this operator; without it the row would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RatioCase& c) { return out << c.name; }

class AdRatioFromValueTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(AdRatioFromValueTest, CutsEveryNumericKindToTheWeightRange) {
    EXPECT_EQ(framework::adRatioFromValue(GetParam().value), GetParam().ratio);
}

// Row names become test name suffixes, so they must be unique and free of spaces and punctuation.
// Text has to be an integer from end to end: "123456789012" fits a long long and is cut to
// 1000000, while "99999999999999999999" does not fit and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, AdRatioFromValueTest,
    ::testing::Values(RatioCase{"AbsentIsOne", Value(), 1},
                      RatioCase{"Integer", Value(5), 5},
                      RatioCase{"Zero", Value(0), 0},
                      RatioCase{"NegativeIsZero", Value(-3), 0},
                      RatioCase{"HugeIsCut", Value(std::numeric_limits<int>::max()), 1000000},
                      RatioCase{"DoubleTruncates", Value(2.9), 2},
                      RatioCase{"HugeDoubleIsCut", Value(1e300), 1000000},
                      RatioCase{"NegativeDoubleIsZero", Value(-1e300), 0},
                      RatioCase{"NaNIsZero", Value(std::nan("")), 0},
                      RatioCase{"InfinityIsCut", Value(std::numeric_limits<double>::infinity()),
                                1000000},
                      RatioCase{"FloatTruncates", Value(3.5f), 3},
                      RatioCase{"IntegerText", Value("7"), 7},
                      RatioCase{"HugeIntegerTextIsCut", Value("123456789012"), 1000000},
                      RatioCase{"TextWithTrailingLetters", Value("7abc"), 0},
                      RatioCase{"TextWithLeadingSpace", Value(" 7"), 0},
                      RatioCase{"TextBeyondLongLong", Value("99999999999999999999"), 0},
                      RatioCase{"Boolean", Value(true), 0},
                      RatioCase{"Map", Value(engine::ValueMap{{"a", Value(1)}}), 0}),
    [](const ::testing::TestParamInfo<RatioCase>& row) { return row.param.name; });

// Names are matched with their case, and a number must be plain digits from 0 to 4, so "4" gives 4
// but "5", "+2" and " 2" give 0.
TEST(AdTypeFromStringTest, AcceptsTheNamesAndOnlyStrictIntegersInRange) {
    const struct {
        const char* text;
        int adType;
    } cases[] = {
        {"banner", 1}, {"inter", 2}, {"video", 3}, {"r_video", 4}, {"2", 2}, {"0", 0},
        {"4", 4},      {"5", 0},     {"-1", 0},    {"abc", 0},     {"", 0}, {"2x", 0},
        {" 2", 0},     {"+2", 0},    {"99999999999999999999", 0},  {"Banner", 0},
    };
    for (const auto& c : cases) {
        // The quotes keep an empty text or a leading space visible in a failure message.
        EXPECT_EQ(framework::AdProvider::adTypeFromString(c.text), c.adType) << '"' << c.text << '"';
    }
}

TEST(AdSelectionModeTest, OnlyConcurrentAndConAreConcurrent) {
    EXPECT_EQ(framework::adSelectionModeFromString("concurrent"), framework::kAdSelectionModeConcurrent);
    EXPECT_EQ(framework::adSelectionModeFromString("con"), framework::kAdSelectionModeConcurrent);
    for (const char* text : {"random", "rnd", "", "Concurrent", "cons"}) {
        EXPECT_EQ(framework::adSelectionModeFromString(text), framework::kAdSelectionModeRandom)
            << text;
    }
}

}  // namespace
