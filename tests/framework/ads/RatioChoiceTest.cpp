/*
 * Runs chooseIndexByRatio in two ways: against scripted draws, where the expected index can be
 * worked out by hand, and against its default draw, where only the spread of many results can be
 * judged. The scripted rows pin down the edges, such as weights of zero or less, the cut on huge
 * weights and sums too large for one draw. The statistical test counts 100000 picks and measures
 * how far they stray from the weights.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/ads/RatioChoice.h"

namespace {

using framework::chooseIndexByRatio;

// A draw that hands out `draws` in turn (and fails the test when it runs out).
framework::RatioDraw scriptedDraw(std::vector<long> draws) {
    // The position sits behind a shared pointer because the lambda's call operator is const, and
    // so that copies of the callable carry on from the same place instead of starting over.
    auto next = std::make_shared<std::size_t>(0);
    return [draws = std::move(draws), next]() -> long {
        if (*next >= draws.size()) {
            ADD_FAILURE() << "more draws taken than scripted";
            return 0;
        }
        return draws[(*next)++];
    };
}

struct ChoiceCase {
    std::string name;
    std::vector<int> ratios;
    std::vector<long> draws;
    std::optional<std::size_t> chosen;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) { return out << c.name; }

class RatioChoiceTableTest : public ::testing::TestWithParam<ChoiceCase> {};

// A row with an empty draw list also proves that no draw is taken when nothing can be chosen, as
// the first call would fail the test. With {2, 3} the running totals are 2 and 5, so a draw of 2
// is past the first entry and picks index 1.
TEST_P(RatioChoiceTableTest, TakesTheFirstEntryWhoseRunningTotalExceedsTheDraw) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseIndexByRatio(c.ratios, scriptedDraw(c.draws)), c.chosen);
}

std::vector<int> manyHugeRatios() { return std::vector<int>(3000, INT_MAX); }

// In the joined rows the first draw is the high part: 1 × 2^31 + 852516351 = 2999999999, the last
// value below the sum, gives index 2999.
INSTANTIATE_TEST_SUITE_P(
    Weights, RatioChoiceTableTest,
    ::testing::Values(
        ChoiceCase{"EvenFirst", {1, 1, 1}, {0}, 0},
        ChoiceCase{"EvenLast", {1, 1, 1}, {2}, 2},
        ChoiceCase{"DrawWrapsBySum", {1, 1, 1}, {3}, 0},
        ChoiceCase{"LowEdgeOfSecond", {2, 3}, {2}, 1},
        ChoiceCase{"ZeroWeightsSkipped", {0, 5, 0, 5}, {0}, 1},
        ChoiceCase{"ZeroWeightsSkippedAtTheEnd", {0, 5, 0, 5}, {9}, 3},
        ChoiceCase{"NegativeCountsAsZero", {-7, 3}, {0}, 1},
        ChoiceCase{"NegativeDoesNotShrinkTheSum", {-1000, 1, 1}, {1}, 2},
        ChoiceCase{"AllZeroChoosesNothing", {0, 0, 0}, {}, std::nullopt},
        ChoiceCase{"AllNegativeChoosesNothing", {-1, INT_MIN}, {}, std::nullopt},
        ChoiceCase{"EmptyChoosesNothing", {}, {}, std::nullopt},
        ChoiceCase{"HugeIsCutToTheMaximum", {INT_MAX, 1}, {1000000}, 1},
        ChoiceCase{"HugeBelowTheCut", {INT_MAX, 1}, {999999}, 0},
        ChoiceCase{"NegativeDrawUsesItsLowBits", {1, 1}, {-1}, 1},
        // 3000 entries cut to 1 000 000 each sum to 3e9, past one draw's 2^31: two draws join.
        ChoiceCase{"SumPastOneDrawJoinsTwo", manyHugeRatios(), {1, 0}, 2147},
        ChoiceCase{"SumPastOneDrawReachesTheLast", manyHugeRatios(), {1, 852516351}, 2999}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return row.param.name; });

TEST(RatioChoiceTest, DrawsFollowTheWeightsAndNeverTheZeroWeight) {
    // Chi-square goodness of fit over the four weighted entries (3 degrees of freedom); the
    // critical value at p = 0.001 is 16.266.
    const std::vector<int> ratios = {10, 0, 20, 30, 40};
    constexpr int kDraws = 100000;
    std::vector<int> counts(ratios.size(), 0);
    srand48(1);
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<std::size_t> chosen = chooseIndexByRatio(ratios);
        ASSERT_TRUE(chosen.has_value());
        ++counts[*chosen];
    }
    EXPECT_EQ(counts[1], 0);
    double chiSquare = 0.0;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        // A zero weight expects zero picks, and dividing by that would turn the whole sum into
        // NaN.
        if (ratios[i] == 0) {
            continue;
        }
        const double expected = kDraws * ratios[i] / 100.0;
        chiSquare += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 16.266);
}

}  // namespace
