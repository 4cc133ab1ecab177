#pragma once

#include "Backgrounds.h"
#include "Candies.h"

namespace art {

// The square picture under every candy: a little under the 60-point step.
constexpr int kCellPicture = 58;
// The size of one candy picture in points (and pixels: the "hd" set is drawn at scale 1).
constexpr int kCandySize = 56;

// The picture under each square of a background: a soft cream square, or in the bottom mode
// a lace doily the candy stands on.
void drawCellPicture(cairo_t* cr, const BackgroundStyle& style, bool bottomAligned);
// A full board of random candies of `set` on the grid of `g`, each on its square picture,
// placed as the game places them (centred, or standing 3 points below the square's middle).
void drawDealtBoard(cairo_t* cr, const BoardGeometry& g, cairo_surface_t* cell,
                    const CandySet& set);

}  // namespace art
