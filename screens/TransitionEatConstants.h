#pragma once

#include <cstddef>

namespace crumbleton {

// The timer under which the eat transition takes its bites (on the transition itself).
inline constexpr const char* kEatTimerKey = "eatTimer";
// The sound manager's list of effect sets that a bite plays a random file of.
inline constexpr const char* kEffectsSetBite = "bite";
// The mask picture of bite n (1 to kEatMaskCount): opaque where the screen has been eaten.
inline constexpr const char* kEatMaskFileFormat = "eat_transition/eat_mask_%zu.png";
// How many bites show a mask; the bite after the last mask ends the transition.
inline constexpr std::size_t kEatMaskCount = 6;
// Seconds between two bites.
inline constexpr float kEatBiteInterval = 0.3f;
// Seconds from the first bite to the one that ends the transition: its whole length.
inline constexpr float kEatTransitionLength = kEatBiteInterval * kEatMaskCount;

}  // namespace crumbleton
