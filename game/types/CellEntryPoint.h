#pragma once

#include <cstdint>

#include "game/types/IntegerPoint.h"

namespace crumbleton {

// A square next to a cell through which a connecting line leaves or reaches that cell.
struct CellEntryPoint {
    // Side code of the square at x − 1.
    static constexpr uint32_t SIDE_PREVIOUS_COLUMN = 0;
    // Side code of the square at x + 1.
    static constexpr uint32_t SIDE_NEXT_COLUMN = 1;
    // Side code of the square at y + 1.
    static constexpr uint32_t SIDE_NEXT_ROW = 2;
    // Side code of the square at y − 1.
    static constexpr uint32_t SIDE_PREVIOUS_ROW = 3;

    IntegerPoint point;  ///< the neighbouring square
    uint32_t side = 0;   ///< on which side of the cell the square lies (codes above)

    // Whether point and side are equal.
    constexpr bool operator==(const CellEntryPoint& other) const = default;
};

}  // namespace crumbleton
