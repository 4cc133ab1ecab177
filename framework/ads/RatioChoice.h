#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

namespace framework {

// One draw of the C library's 48-bit generator family: a number in 0..2^31-1.
using RatioDraw = std::function<long()>;

// `lrand48`, the draw every weighted choice of the game uses unless a test injects its own.
long defaultRatioDraw();

// The weighted choice shared by action sets, banner sets and house-ad sets. Each weight is
// cut to 0..kMaxAdRatio (a negative weight counts as 0) and the weights are summed in 64
// bits; with a sum of 0 there is no choice. Otherwise r = draw % sum (two draws joined when
// the sum passes 2^31, so every total stays reachable) and the chosen index is the first whose
// running total of weights exceeds r.
std::optional<std::size_t> chooseIndexByRatio(const std::vector<int>& ratios,
                                              const RatioDraw& draw = defaultRatioDraw);

// The entry of `objects` (pointers or counted references to `RatioObject`s, in a container
// with indexing) chosen by chooseIndexByRatio from their `getRatio`, or null.
template <class Container>
auto chooseByRatio(const Container& objects, const RatioDraw& draw = defaultRatioDraw)
    -> std::remove_reference_t<decltype(*objects[0])>* {
    std::vector<int> ratios;
    ratios.reserve(std::size(objects));
    for (const auto& object : objects) {
        ratios.push_back(object->getRatio());
    }
    const std::optional<std::size_t> index = chooseIndexByRatio(ratios, draw);
    if (!index) {
        return nullptr;
    }
    return &*objects[*index];
}

// Gives every entry of `objects` the weight 1 when their weights sum to 0 (or there are
// none), so that a set configured with zeros everywhere chooses evenly. Entries need
// `getRatio` and `setRatio`.
template <class Container>
void giveEqualRatiosIfAllZero(Container& objects) {
    long long sum = 0;
    for (const auto& object : objects) {
        sum += std::max(0, object->getRatio());
    }
    if (sum == 0) {
        for (const auto& object : objects) {
            object->setRatio(1);
        }
    }
}

// Orders `objects` by weight, highest first; entries of equal weight keep their order.
template <class Container>
void sortByRatioDescending(Container& objects) {
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return a->getRatio() > b->getRatio();
    });
}

}  // namespace framework
