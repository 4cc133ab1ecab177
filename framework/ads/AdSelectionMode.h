#pragma once

#include <string>

namespace framework {

// How an action set or a banner set picks among its entries: one drawn by weight
// (random), or all prepared at once and the heaviest ready one used (concurrent).
enum AdSelectionMode {
    kAdSelectionModeRandom = 0,
    kAdSelectionModeConcurrent = 1,
};

// `kAdSelectionModeConcurrent` for "concurrent" or "con"; random for anything else.
AdSelectionMode adSelectionModeFromString(const std::string& text);

}  // namespace framework
