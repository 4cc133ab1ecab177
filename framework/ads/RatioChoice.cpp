/*
 * Picks an index at random in proportion to its weight, by walking running totals until they pass
 * the drawn number.
 */
#include "framework/ads/RatioChoice.h"

#include <cstdint>
#include <cstdlib>

#include "framework/ads/AdSettingsNumbers.h"

namespace framework {

namespace {

constexpr std::uint64_t kDrawMask = 0x7fffffff;  // the 31 bits one draw gives
constexpr std::uint64_t kOneDrawRange = kDrawMask + 1;

}  // namespace

long defaultRatioDraw() { return lrand48(); }

std::optional<std::size_t> chooseIndexByRatio(const std::vector<int>& ratios,
                                              const RatioDraw& draw) {
    std::uint64_t sum = 0;
    for (const int ratio : ratios) {
        sum += static_cast<std::uint64_t>(clampAdRatio(ratio));
    }
    if (sum == 0) {
        return std::nullopt;
    }
    // The mask keeps an injected draw within 31 bits.
    std::uint64_t r = static_cast<std::uint64_t>(draw()) & kDrawMask;
    if (sum > kOneDrawRange) {
        r = (r << 31) | (static_cast<std::uint64_t>(draw()) & kDrawMask);
    }
    // Weights 2, 0, 3 sum to 5; a draw of 7 gives r = 2, the totals run 2, 2, 5, and index 2 is
    // chosen. A zero weight never raises the total, so it cannot win.
    r %= sum;
    std::uint64_t runningTotal = 0;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        runningTotal += static_cast<std::uint64_t>(clampAdRatio(ratios[i]));
        if (r < runningTotal) {
            return i;
        }
    }
    return std::nullopt;  // not reached: r < sum
}

}  // namespace framework
