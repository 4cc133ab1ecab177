// Backgrounds with their square pictures and connection-line pieces, and the menus' backdrop.

#include <cmath>
#include <vector>

#include "Backgrounds.h"
#include "Board.h"
#include "Candies.h"
#include "Groups.h"
#include "Sheet.h"

namespace art {

namespace {

using namespace palette;

constexpr int kLineWidth = 16;  // straight line pieces, tiled along their length
// Must stay a multiple of the 16 px stripe step in ropeBody, or the stripes would break where two
// tiles meet; 32 holds two steps.
constexpr int kLineRepeat = 32;
constexpr int kCorner = 60;  // corner pieces: the path node's corner size

// Paints from the outside in: a dark band, then the body clipped inside it, then stripes and
// shading under the same clip. The shading therefore never spills onto the rim.
void ropeBody(cairo_t* cr, const BackgroundStyle& style, double length) {
    // A horizontal rope from x 0 to length at y 1..15, with diagonal stripes every 16 px.
    setColour(cr, darker(style.lineBase, 0.45));
    // Reaches 1 px past both ends, so the end columns are fully covered and tiled pieces join
    // without a pale seam.
    cairo_rectangle(cr, -1, 1, length + 2, 14);
    cairo_fill(cr);
    cairo_save(cr);
    // Rows 3 to 13 of the band's 1 to 15 leave a dark rim of 2 px above and below.
    cairo_rectangle(cr, -1, 3, length + 2, 10);
    cairo_clip(cr);
    setColour(cr, style.lineBase);
    cairo_paint(cr);
    setColour(cr, style.lineStripe);
    // Each stripe is 6 px wide and leans 10 px, so it fills its 16 px step exactly: the one from x
    // 16 has its foot at 16..22 and its top at 26..32, ending right at the edge of a 32 px piece.
    for (double x = -32; x < length + 32; x += 16) {
        cairo_move_to(cr, x, 13);
        cairo_line_to(cr, x + 6, 13);
        cairo_line_to(cr, x + 16, 3);
        cairo_line_to(cr, x + 10, 3);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 3, 0, 13);
    addStop(shade, 0, white, 0.45);
    addStop(shade, 0.4, white, 0);
    addStop(shade, 1, chocolate, 0.3);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

// Draws a quarter ring of rope about (cx, cy), which drawScenery puts on a corner of the picture.
// The radius of 30 px is half the picture's side, so the ring leaves through the middle of two
// sides. The widths 14 and 10 match the rim and body of ropeBody, so corners and straight pieces
// line up.
void cornerPiece(cairo_t* cr, const BackgroundStyle& style, double cx, double cy, double a0,
                 double a1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kCorner / 2.0, a0, a1);
    cairo_set_line_width(cr, 14);
    setColour(cr, darker(style.lineBase, 0.45));
    // Keeps the path, since the body and the dashes are stroked along the same arc; each narrower
    // stroke leaves the edge of the one before showing.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    setColour(cr, style.lineBase);
    cairo_stroke_preserve(cr);
    const double dash[] = {5.0, 6.0};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, style.lineStripe);
    cairo_stroke(cr);
    // Back to a solid line, or the highlight below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kCorner / 2.0 - (cx > 1 ? 3 : -3) * (cy > 1 ? 1 : -1) * 0, a0, a1);
    cairo_set_line_width(cr, 3);
    setColour(cr, white, 0.3);
    cairo_stroke(cr);
}

// Draws a new w by h surface through `draw` and writes it to `path`. With `keep`, the surface is
// appended to that list under `name` and the caller must destroy it; without, it is destroyed
// here. It is appended even when the write fails, so drawScenery can rely on back() being the
// picture it has just drawn.
bool writeSurface(const std::string& path, int w, int h, const std::function<void(cairo_t*)>& draw,
                  std::vector<std::pair<std::string, cairo_surface_t*>>* keep = nullptr,
                  const std::string& name = "") {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    const bool ok = writePng(s, path);
    if (keep != nullptr) {
        keep->push_back({name, s});
    } else {
        cairo_surface_destroy(s);
    }
    return ok;
}

void menuBackdrop(cairo_t* cr) {
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, kScreenHeight);
    addStop(base, 0, hex(0xFFD9E8));
    addStop(base, 1, hex(0xF7B9D2));
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    // Broad diagonal cream stripes and sugar dots, like candy wrapping paper.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 0.96, 0.9, 0.45);
    // The stripes lean left on the way down, by 0.6 of the screen height, so the lower right is
    // covered by stripes that start beyond the right edge. All are gathered in one path and filled
    // once.
    for (int i = -12; i < 24; ++i) {
        const double x = i * 90.0;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 40 - kScreenHeight * 0.6, kScreenHeight);
        cairo_line_to(cr, x - kScreenHeight * 0.6, kScreenHeight);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    Random rnd(505);
    for (int i = 0; i < 160; ++i) {
        cairo_set_source_rgba(cr, 1, 1, 1, rnd.range(0.25, 0.6));
        circle(cr, rnd.range(0, kScreenWidth), rnd.range(0, kScreenHeight), rnd.range(2, 5));
        cairo_fill(cr);
    }
    // Light at the centre, fading into a dark vignette. Cairo pads gradients, so whatever lies
    // outside the outer circle takes the last colour.
    cairo_pattern_t* light = cairo_pattern_create_radial(512, 300, 60, 512, 384, 640);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgba(light, 1, 0.29, 0.17, 0.11, 0.3);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
}

}  // namespace

// Makes the pictures of each layout in turn and keeps their surfaces until the contact sheets are
// written. A failure does not stop the run: it only turns the result false, and the remaining
// pictures are still made.
bool drawScenery(const Output& out) {
    const std::string skin = out.images + "skins/" + kSkin + "/";
    std::vector<BackgroundLayout> layouts;
    bool ok = readBackgroundLayouts(out.skinDescription, layouts);
    std::vector<std::pair<std::string, cairo_surface_t*>> backgrounds, previews, pieces;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const BackgroundLayout& layout = layouts[i];
        const BackgroundStyle* found = findBackgroundStyle(layout.id);
        // A layout without a style gets no pictures and fails the run, but the next layouts go on.
        if (found == nullptr) {
            ok = false;
            continue;
        }
        const BackgroundStyle& style = *found;
        // The call stands left of `&& ok` here and below, so that it runs even after an earlier
        // failure; the other way round, && would skip it.
        ok = writeSurface(
                 skin + "backgrounds/" + style.id + ".png", kScreenWidth, kScreenHeight,
                 [&](cairo_t* cr) { style.paint(cr, layout.board); }, &backgrounds, style.id) &&
             ok;
        ok = writeSurface(
                 skin + "backgrounds/" + style.id + "_cell.png", kCellPicture, kCellPicture,
                 [&](cairo_t* cr) { drawCellPicture(cr, style, layout.board.bottomAligned); },
                 &pieces, style.id + "_cell") &&
             ok;
        // Taken now, because the line pieces are appended to the same list next. The pointer
        // outlives growth of the vector, which moves only the entries and not the surfaces.
        cairo_surface_t* cellPicture = pieces.back().second;
        const std::string lines = skin + "lines/" + style.id;
        ok =
            writeSurface(
                lines + "_h.png", kLineRepeat, kLineWidth,
                [&](cairo_t* cr) { ropeBody(cr, style, kLineRepeat); }, &pieces, style.id + "_h") &&
            ok;
        ok = writeSurface(
                 lines + "_v.png", kLineWidth, kLineRepeat,
                 [&](cairo_t* cr) {
                     // Together these map (x, y) to (16 - y, x): the rope runs down the picture,
                     // and its light upper edge comes to lie on the right.
                     cairo_translate(cr, kLineWidth, 0);
                     cairo_rotate(cr, M_PI / 2);
                     ropeBody(cr, style, kLineRepeat);
                 },
                 &pieces, style.id + "_v") &&
             ok;
        // An arc's centre and its angles, which grow clockwise on screen because y points down.
        // "_rt", for example, has its centre at (60, 0) and runs from (60, 30) to (30, 0), joining
        // the middles of the right and top sides.
        struct Corner {
            const char* suffix;
            double cx, cy, a0, a1;
        };
        // Picture space is y down: "top" is the upper edge, towards growing grid y.
        const Corner corners[] = {{"_rt", kCorner, 0, M_PI / 2, M_PI},
                                  {"_rb", kCorner, kCorner, M_PI, 3 * M_PI / 2},
                                  {"_lt", 0, 0, 0, M_PI / 2},
                                  {"_lb", 0, kCorner, -M_PI / 2, 0}};
        for (const Corner& c : corners) {
            ok = writeSurface(
                     lines + c.suffix + ".png", kCorner, kCorner,
                     [&](cairo_t* cr) { cornerPiece(cr, style, c.cx, c.cy, c.a0, c.a1); }, &pieces,
                     style.id + c.suffix) &&
                 ok;
        }
        cairo_surface_t* preview = newSurface(kScreenWidth, kScreenHeight);
        cairo_t* pc = cairo_create(preview);
        // The last background is this layout's own, as nothing else was appended to that list
        // since. It is copied to a new surface, so the dealt board does not end up on the
        // background's contact sheet.
        cairo_set_source_surface(pc, backgrounds.back().second, 0, 0);
        cairo_paint(pc);
        // Candy sets are taken in turn and start over when there are more layouts than sets.
        drawDealtBoard(pc, layout.board, cellPicture, candySets()[i % candySets().size()]);
        cairo_destroy(pc);
        previews.push_back({style.id + " (with a dealt board)", preview});
    }
    ok = writeSurface(out.images + "backgrounds.png", kScreenWidth, kScreenHeight, menuBackdrop,
                      &backgrounds, "backgrounds.png (menus)") &&
         ok;
    ok = writeContactSheet(out.contactSheets + "backgrounds.png", "Backgrounds", backgrounds, 0.5,
                           2) &&
         ok;
    ok = writeContactSheet(out.contactSheets + "boards.png", "Boards", previews, 0.5, 2) && ok;
    ok = writeContactSheet(out.contactSheets + "squares_and_lines.png", "Squares and line pieces",
                           pieces, 1.0, 7) &&
         ok;
    // Only now may the surfaces go, since the contact sheets draw from them.
    for (auto* list : {&backgrounds, &previews, &pieces}) {
        for (auto& [name, surface] : *list) {
            cairo_surface_destroy(surface);
        }
    }
    return ok;
}

}  // namespace art
