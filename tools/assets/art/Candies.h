#pragma once

#include <string>
#include <vector>

#include "Draw.h"

namespace art {

// One candy set: its identifier, the prefix of its frame names, the colours of its eating
// effect and one drawing per candy (each draws into a 100 x 100 unit box).
struct CandySet {
    std::string id;
    std::string framePrefix;
    std::vector<Rgb> effectColours;
    std::vector<void (*)(cairo_t*)> candies;
};

const std::vector<CandySet>& candySets();

}  // namespace art
