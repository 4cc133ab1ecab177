#pragma once

#include "game/types/IntegerPoint.h"

namespace crumbleton {

class CellsGrid;

// A screen on which a round is played, as the automation (autoplay, scripted runs) sees it:
// the board view the player taps and the square selected first.
class PlayableScreen {
public:
    virtual ~PlayableScreen() = default;
    // The board view of the round (null before it is built).
    virtual CellsGrid* getCellsGrid() const = 0;
    // The square selected first, or (-1, -1) when none is.
    virtual IntegerPoint getSelectedCell() const = 0;
};

}  // namespace crumbleton
