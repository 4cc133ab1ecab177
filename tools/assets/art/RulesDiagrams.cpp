#include "RulesDiagrams.h"

#include <string>
#include <utility>
#include <vector>

#include "Candies.h"
#include "Backgrounds.h"
#include "Draw.h"

namespace art {

namespace {

using namespace palette;

struct Cell {
    int column = 0, row = 0;  // row 0 at the top
};

// One diagram: a grid of squares, the pair (candy `pairCandy` at both ends of `path`), the
// other candies in the way, and the line through the squares of `path`'s corners.
struct Diagram {
    const char* frame;
    int columns, rows;
    std::vector<Cell> path;  // from one candy of the pair to the other, corner by corner
    std::vector<std::pair<Cell, int>> blockers;  // square and candy index
    int pairCandy;
};

constexpr double kCell = 44;
constexpr double kMargin = 6;

Point centreOf(const Cell& cell) {
    return Point{kMargin + (cell.column + 0.5) * kCell, kMargin + (cell.row + 0.5) * kCell};
}

void drawCandy(cairo_t* cr, const Cell& cell, int index) {
    const std::vector<void (*)(cairo_t*)>& candies = candySets().front().candies;
    const Point at = centreOf(cell);
    const double size = kCell * 0.92;
    cairo_save(cr);
    cairo_translate(cr, at.x - size / 2, at.y - size / 2);
    cairo_scale(cr, size / 100.0, size / 100.0);
    candies[static_cast<std::size_t>(index) % candies.size()](cr);
    cairo_restore(cr);
}

void drawDiagram(cairo_t* cr, const Diagram& d) {
    // The squares, a shade darker than the panel so that they read on it.
    for (int row = 0; row < d.rows; ++row) {
        for (int column = 0; column < d.columns; ++column) {
            roundedRect(cr, kMargin + column * kCell + 2, kMargin + row * kCell + 2, kCell - 4,
                        kCell - 4, 8);
            setColour(cr, darker(milk, 0.12), 0.9);
            cairo_fill(cr);
        }
    }
    for (const auto& [cell, candy] : d.blockers) {
        drawCandy(cr, cell, candy);
    }
    tube(
        cr,
        [&](cairo_t* g) {
            for (std::size_t i = 0; i < d.path.size(); ++i) {
                const Point p = centreOf(d.path[i]);
                if (i == 0) {
                    cairo_move_to(g, p.x, p.y);
                } else {
                    cairo_line_to(g, p.x, p.y);
                }
            }
        },
        7, cherry, 1.5);
    drawCandy(cr, d.path.front(), d.pairCandy);
    drawCandy(cr, d.path.back(), d.pairCandy);
}

}  // namespace

void addRulesDiagrams(Sheet& sheet) {
    const Diagram diagrams[] = {
        {"rules_pair.png", 5, 2, {{0, 1}, {0, 0}, {4, 0}, {4, 1}}, {{{1, 1}, 2}, {{2, 1}, 5},
                                                                   {{3, 1}, 7}}, 3},
        {"rules_line_straight.png", 4, 2, {{0, 1}, {3, 1}}, {{{1, 0}, 6}, {{3, 0}, 9}}, 4},
        {"rules_line_one_turn.png", 4, 2, {{0, 0}, {3, 0}, {3, 1}}, {{{0, 1}, 1}, {{1, 1}, 8},
                                                                    {{2, 1}, 10}}, 0},
        {"rules_line_two_turns.png", 4, 2, {{0, 1}, {0, 0}, {3, 0}, {3, 1}},
         {{{1, 1}, 5}, {{2, 1}, 7}}, 2},
    };
    for (const Diagram& d : diagrams) {
        const int w = static_cast<int>(d.columns * kCell + 2 * kMargin);
        const int h = static_cast<int>(d.rows * kCell + 2 * kMargin);
        drawDiagram(sheet.add(d.frame, w, h), d);
    }
}

}  // namespace art
