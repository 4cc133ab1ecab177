#pragma once

#include <string>
#include <vector>

#include "Draw.h"

namespace art {

struct Point {
    double x = 0, y = 0;
};

// Where a background's board lies: the design-space (y up) positions of its first and last
// squares, and for backgrounds drawn for a fixed number of rows, that count and the row height.
struct BoardGeometry {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int rowsCount = 0;
    double rowHeight = 0;
    bool bottomAligned = false;
};

// A background as the skin description lays it out: the board and the game screen's panel.
struct BackgroundLayout {
    std::string id;
    BoardGeometry board;
    Point music, hint, menu, scoresIcon, scoresLabel, scoresAnchor, timeIcon, timeLabel, timeAnchor;
};

// Reads the "backgrounds" of a skin description (a property list); false, with a message on
// the standard error, when the file is missing or a key the drawing needs is absent.
bool readBackgroundLayouts(const std::string& skinDescription, std::vector<BackgroundLayout>& out);

// How a background looks: its painter and the colours of its squares and connection line.
struct BackgroundStyle {
    std::string id;
    Rgb lineBase, lineStripe;  // the connection line's colours
    Rgb cellTint;              // the square picture's colour
    double cellAlpha;          // and its opacity
    void (*paint)(cairo_t*, const BoardGeometry&);
};

// The style of the background `id`, or null (with a message) when none is drawn for it.
const BackgroundStyle* findBackgroundStyle(const std::string& id);

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kBoardColumns = 16, kBoardRows = 10;
// The vertical step of a background's grid with a board of the full height.
double rowStep(const BoardGeometry& g);

}  // namespace art
