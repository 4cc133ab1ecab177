#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "game/types/IntegerPoint.h"

namespace crumbleton {

// One square of the board: its own position and the candy type on it.
struct GameCell {
    // The type of a square that holds no candy (the smallest signed 32-bit value).
    static constexpr int32_t EMPTY = std::numeric_limits<int32_t>::min();

    IntegerPoint position;  ///< the square's own coordinate; fixed once the board is built
    int32_t type = EMPTY;   ///< candy type 0 to n−1, or EMPTY

    // An empty square at (0, 0).
    constexpr GameCell() = default;
    // The square at `cellPosition` holding `cellType`.
    constexpr GameCell(IntegerPoint cellPosition, int32_t cellType)
        : position(cellPosition), type(cellType) {}
    // Reads the text form "{{x, y}, type}"; text without the "}, " separator gives an empty
    // square at (0, 0).
    explicit GameCell(const std::string& text);

    // Whether the square holds no candy.
    constexpr bool isEmpty() const { return type == EMPTY; }

    // The text form "{{x, y}, type}", for example {{2, 5}, 3}.
    std::string toString() const;

    // Whether position and type are equal.
    constexpr bool operator==(const GameCell& other) const = default;
};

}  // namespace crumbleton
