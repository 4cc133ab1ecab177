// The square picture and a dealt board, shared by the scenery and the review sheets.

#include "Board.h"

#include <cmath>

namespace art {

using namespace palette;

void drawCellPicture(cairo_t* cr, const BackgroundStyle& style, bool bottomAligned) {
    if (bottomAligned) {
        // Candies stand on their squares: a lace doily under each.
        const double cx = kCellPicture / 2.0, cy = kCellPicture / 2.0 + 3;
        contactShadow(cr, cx, cy + 2, 27, 7, 0.25);
        cairo_new_path(cr);
        for (int i = 0; i <= 96; ++i) {
            const double a = i * 2 * M_PI / 96, r = 1 + 0.06 * std::fabs(std::sin(a * 8));
            cairo_line_to(cr, cx + 26 * r * std::cos(a), cy + 7.5 * r * std::sin(a));
        }
        cairo_close_path(cr);
        setColour(cr, hex(0xFFFDF8), 0.95);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xD9B99A), 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        setColour(cr, hex(0xE8D3BD), 0.9);
        for (int i = 0; i < 12; ++i) {
            const double a = i * 2 * M_PI / 12;
            circle(cr, cx + 19 * std::cos(a), cy + 5 * std::sin(a), 1.3);
        }
        cairo_fill(cr);
        return;
    }
    roundedRect(cr, 1, 1, kCellPicture - 2, kCellPicture - 2, 12);
    setColour(cr, style.cellTint, style.cellAlpha);
    cairo_fill_preserve(cr);
    // A faint inner shadow along the upper edge, a soft light along the lower one.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, 0, 0, kCellPicture);
    addStop(inner, 0, chocolate, 0.28);
    addStop(inner, 0.25, chocolate, 0);
    addStop(inner, 0.8, white, 0);
    addStop(inner, 1, white, 0.3);
    cairo_set_source(cr, inner);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_pattern_destroy(inner);
    cairo_restore(cr);
    roundedRect(cr, 1, 1, kCellPicture - 2, kCellPicture - 2, 12);
    setColour(cr, darker(style.cellTint, 0.4), 0.25);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A dealt board drawn over the background, to check the grid in the review sheet.
void drawDealtBoard(cairo_t* cr, const BoardGeometry& g, cairo_surface_t* cell,
                    const CandySet& set) {
    const double stepX = (g.maxX - g.minX) / (kBoardColumns - 1), stepY = rowStep(g);
    Random rnd(606);
    for (int y = 0; y < kBoardRows; ++y) {
        for (int x = 0; x < kBoardColumns; ++x) {
            const double px = g.minX + x * stepX, pyDesign = g.minY + y * stepY;
            const double cx = px, cy = kScreenHeight - pyDesign;
            cairo_set_source_surface(cr, cell, cx - kCellPicture / 2.0, cy - kCellPicture / 2.0);
            cairo_paint(cr);
            const auto candy = set.candies[static_cast<std::size_t>(rnd.next() * 12)];
            cairo_save(cr);
            // Centre mode: centred on the square; bottom mode: standing 3 points below its middle.
            const double top = g.bottomAligned ? cy + 3 - kCandySize * 0.92 : cy - kCandySize / 2.0;
            cairo_translate(cr, cx - kCandySize / 2.0, top);
            cairo_scale(cr, kCandySize / 100.0, kCandySize / 100.0);
            candy(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace art
