#include "framework/ads/AdSelectionMode.h"

namespace framework {

AdSelectionMode adSelectionModeFromString(const std::string& text) {
    return text == "concurrent" || text == "con" ? kAdSelectionModeConcurrent
                                                 : kAdSelectionModeRandom;
}

}  // namespace framework
