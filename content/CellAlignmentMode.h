#pragma once

#include <cstdint>

namespace crumbleton {

// How candies sit on their squares of the board.
enum class CellAlignmentMode : int32_t {
    CENTER = 0,  ///< centred on the square (the default)
    BOTTOM = 1,  ///< standing on the bottom of the square
};

}  // namespace crumbleton
