#pragma once

#include <string>

#include "Draw.h"

namespace art {

// Where a background's board lies: the design-space (y up) positions of its first and last
// squares, and for backgrounds drawn for a fixed number of rows, that count and the row height.
struct BoardGeometry {
    double minX = 62, minY = 70, maxX = 962, maxY = 610;
    int rowsCount = 0;
    double rowHeight = 0;
    bool bottomAligned = false;
};

struct BackgroundStyle {
    std::string id;
    BoardGeometry board;
    Rgb lineBase, lineStripe;  // the connection line's colours
    Rgb cellTint;              // the square picture's colour
    double cellAlpha;          // and its opacity
    void (*paint)(cairo_t*, const BoardGeometry&);
};

const BackgroundStyle* backgroundStyles(std::size_t& count);

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The vertical step of a background's grid with a board of the full 10 rows.
double rowStep(const BoardGeometry& g);

}  // namespace art
