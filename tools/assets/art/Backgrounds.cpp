// The four board backgrounds (1024 x 768), drawn in picture space (y down).

#include "Backgrounds.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace art {

namespace {

using namespace palette;

// Paints the board backdrops with Cairo and reads from the skin's property list where each board
// and its panel items lie. A layout's id selects an entry of the style table through
// `findBackgroundStyle`, and that entry carries the painter to call with the board's geometry.
// Layout positions count y upwards while the painters work downwards, so board heights pass
// through `py` first. Each painter lays an opaque base and then covers it step by step, so the
// order of its blocks decides what stays visible.
constexpr double W = kScreenWidth, H = kScreenHeight;

// Design y (up) to picture y (down).
double py(double y) {
    // On the 768-high picture a design y of 100 becomes 668, so the lowest row has the largest
    // picture y.
    return H - y;
}

// Darkens the edges: nothing changes within about 346 pixels of the centre, and the tint then
// grows towards radius 730. The corners are 640 away, so they get roughly 77% of `strength`. It
// tints whatever is already painted, so it belongs at the end of a painter.
void vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* v =
        cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, H * 0.95);
    addStop(v, 0, chocolate, 0);
    addStop(v, 1, chocolate, strength);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    // Drops only this function's reference; the context holds its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(v);
}

// The calm board area: a soft lighter field behind the squares.
void boardGlow(cairo_t* cr, const BoardGeometry& g, Rgb c, double alpha) {
    const double x0 = g.minX - 40, x1 = g.maxX + 40;
    // With a row count the top row follows from the row step: `minY` 100 and five rows 90 apart
    // give 460. Without one, `maxY` is the top row.
    const double top = g.rowsCount > 0 ? g.minY + rowStep(g) * (g.rowsCount - 1) : g.maxY;
    // The flip swaps the ends: the design's top row gives the smaller picture y. Both sides are
    // then pushed out by 40 so the glow reaches past the outer cells.
    const double y0 = py(top) - 40, y1 = py(g.minY) + 40;
    cairo_save(cr);
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 36);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial((x0 + x1) / 2, (y0 + y1) / 2, 50,
                                                     (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.6);
    addStop(p, 0, c, alpha);
    // Beyond the gradient's outer circle the last stop continues, so the corners of the field keep
    // 35% of `alpha` and the rounded edge stays faintly visible.
    addStop(p, 1, c, alpha * 0.35);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Lifts the clip; otherwise everything painted afterwards would be confined to the board area.
    cairo_restore(cr);
}

// A strip along the top for the score, the time and the three round buttons.
void topStripShade(cairo_t* cr, double bottom) {
    // Paints only the 18 pixels under `bottom`, as a shadow cast by the strip; the strip itself is
    // the caller's to draw.
    cairo_pattern_t* s = cairo_pattern_create_linear(0, bottom, 0, bottom + 18);
    addStop(s, 0, chocolate, 0.28);
    addStop(s, 1, chocolate, 0);
    cairo_set_source(cr, s);
    cairo_rectangle(cr, 0, bottom, W, 18);
    cairo_fill(cr);
}

void shop(cairo_t* cr, const BoardGeometry& g) {
    // Back wall: warm wooden panels.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, H);
    addStop(wall, 0, hex(0xE9B98A));
    addStop(wall, 1, hex(0xC98E5E));
    cairo_set_source(cr, wall);
    cairo_paint(cr);
    cairo_pattern_destroy(wall);
    // The constant seed keeps the grain the same from run to run. Each draw moves the sequence on,
    // so adding or removing one changes all the grain after it.
    Random rnd(101);
    for (int i = 0; i < 12; ++i) {
        const double x = i * W / 12;
        setColour(cr, hex(0x9C6438), 0.22);
        cairo_rectangle(cr, x, 0, 2, H);
        cairo_fill(cr);
        for (int k = 0; k < 14; ++k) {  // grain
            setColour(cr, hex(0xA8703F), 0.09);
            // Grain starts at least 6 pixels from the panel's edges and its control points stray
            // by at most 6, so a line's centre never crosses into the next panel.
            const double gx = x + rnd.range(6, W / 12 - 6);
            cairo_move_to(cr, gx, 0);
            cairo_curve_to(cr, gx + rnd.range(-6, 6), H / 3, gx + rnd.range(-6, 6), H * 2 / 3, gx,
                           H);
            cairo_set_line_width(cr, rnd.range(0.8, 2.2));
            cairo_stroke(cr);
        }
    }
    // Shelves under every row: the candies stand on them.
    const double step = rowStep(g);
    // Row 0 is the lowest. With `minY` 100 and a step of 90, row 1 lies at picture y 578 and its
    // plank starts at 581. A row count of 0 draws no shelves, although `rowStep` still returns a
    // spacing.
    for (int r = 0; r < g.rowsCount; ++r) {
        const double y = py(g.minY + r * step) + 3;
        cairo_pattern_t* plank = cairo_pattern_create_linear(0, y, 0, y + 10);
        addStop(plank, 0, hex(0xF6D2A8));
        addStop(plank, 0.3, hex(0xD89A62));
        addStop(plank, 1, hex(0x9A5E33));
        cairo_set_source(cr, plank);
        cairo_rectangle(cr, 24, y, W - 48, 10);
        cairo_fill(cr);
        cairo_pattern_destroy(plank);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, y + 10, 0, y + 22);
        addStop(shade, 0, chocolate, 0.3);
        addStop(shade, 1, chocolate, 0);
        cairo_set_source(cr, shade);
        cairo_rectangle(cr, 24, y + 10, W - 48, 12);
        cairo_fill(cr);
    }
    // Counter front below the lowest shelf.
    const double counterTop = py(g.minY) + 20;
    cairo_pattern_t* counter = cairo_pattern_create_linear(0, counterTop, 0, H);
    addStop(counter, 0, hex(0xB8713F));
    addStop(counter, 1, hex(0x7A4426));
    cairo_set_source(cr, counter);
    cairo_rectangle(cr, 0, counterTop, W, H - counterTop);
    cairo_fill(cr);
    setColour(cr, hex(0xF3C89A), 0.6);
    cairo_rectangle(cr, 0, counterTop, W, 3);
    cairo_fill(cr);
    // Awning: pink and cream stripes with a scalloped edge.
    const double awningBottom = 118;
    // Sixteen stripes of 64 pixels fill the 1024-pixel width exactly; another width needs both
    // numbers changed.
    for (int i = 0; i < 16; ++i) {
        setColour(cr, i % 2 == 0 ? hex(0xF57FB0) : hex(0xFFF1E0));
        cairo_move_to(cr, i * 64.0, 0);
        cairo_line_to(cr, i * 64.0 + 64, 0);
        cairo_line_to(cr, i * 64.0 + 64, awningBottom);
        // With y pointing down, an arc from 0 to pi bulges downwards from the stripe's right edge
        // to its left, so the scallops reach 118 + 32 = 150.
        cairo_arc(cr, i * 64.0 + 32, awningBottom, 32, 0, M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_pattern_t* fold = cairo_pattern_create_linear(0, 0, 0, awningBottom + 32);
    addStop(fold, 0, {1, 1, 1}, 0.25);
    addStop(fold, 0.6, {1, 1, 1}, 0);
    addStop(fold, 1, chocolate, 0.18);
    cairo_set_source(cr, fold);
    cairo_rectangle(cr, 0, 0, W, awningBottom + 32);
    cairo_fill(cr);
    setColour(cr, hex(0xC2477D), 0.9);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 16; ++i) {
        cairo_arc(cr, i * 64.0 + 32, awningBottom, 32, 0, M_PI);
        // Starts a fresh subpath; without it Cairo would join each scallop to the next with a
        // straight line.
        cairo_new_sub_path(cr);
    }
    cairo_stroke(cr);
    cairo_save(cr);
    // The clip ends at 158 and the shade starts at 148, so only the first 10 of its 18 rows
    // appear.
    cairo_rectangle(cr, 0, awningBottom, W, 40);
    cairo_clip(cr);
    topStripShade(cr, awningBottom + 30);
    cairo_restore(cr);
    vignette(cr, 0.25);
}

void picnic(cairo_t* cr, const BoardGeometry& g) {
    // Grass with dappled light.
    cairo_pattern_t* grass = cairo_pattern_create_linear(0, 0, 0, H);
    addStop(grass, 0, hex(0x8FD16A));
    addStop(grass, 1, hex(0x5FAE4A));
    cairo_set_source(cr, grass);
    cairo_paint(cr);
    cairo_pattern_destroy(grass);
    // One generator serves the grass, the flowers and the light on the cloth, so changing the
    // number of blades also moves everything drawn from it later.
    Random rnd(202);
    for (int i = 0; i < 900; ++i) {
        const double x = rnd.range(0, W), y = rnd.range(0, H);
        setColour(cr, rnd.next() < 0.5 ? hex(0x4E9A3C) : hex(0xA8E07E), 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rnd.range(-3, 3), y - rnd.range(6, 12));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 26; ++i) {  // small flowers
        // Flowers keep to the top 130 pixels; the tablecloth, painted later, hides any that reach
        // below its upper edge.
        const double x = rnd.range(10, W - 10), y = rnd.range(6, 130);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            setColour(cr,
                      i % 3 == 0 ? hex(0xFFF8F0) : (i % 3 == 1 ? hex(0xFFE066) : hex(0xFFB3D1)));
            circle(cr, x + 4 * std::cos(a), y + 4 * std::sin(a), 3);
            cairo_fill(cr);
        }
        setColour(cr, hex(0xFFB21F));
        circle(cr, x, y, 2.2);
        cairo_fill(cr);
    }
    // The tablecloth: red gingham with a little drape shadow.
    const double x0 = 14, y0 = py(g.maxY) - 48, x1 = W - 14, y1 = H - 10;
    cairo_save(cr);
    // The shadow is offset by 6 and 10 pixels and must be filled before the clip is set, or the
    // part sticking out from under the cloth would be lost.
    roundedRect(cr, x0 + 6, y0 + 10, x1 - x0, y1 - y0, 18);
    setColour(cr, chocolate, 0.25);
    cairo_fill(cr);
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 18);
    cairo_clip(cr);
    setColour(cr, hex(0xFFF6EE));
    cairo_paint(cr);
    const double check = 30;
    setColour(cr, hex(0xE2545E), 0.5);
    for (double x = x0; x < x1; x += check * 2) {
        cairo_rectangle(cr, x, y0, check, y1 - y0);
    }
    // The two sets of bands are filled separately on purpose: where they cross, half-opaque red
    // lies over half-opaque red and covers 75%, which makes the darker gingham squares. A single
    // fill would leave the crossings flat.
    cairo_fill(cr);
    for (double y = y0; y < y1; y += check * 2) {
        cairo_rectangle(cr, x0, y, x1 - x0, check);
    }
    cairo_fill(cr);
    // Dappled light through leaves.
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.range(x0, x1), y = rnd.range(y0, y1), r = rnd.range(20, 70);
        cairo_pattern_t* d = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(d, 0, 1, 1, 0.85, 0.16);
        cairo_pattern_add_color_stop_rgba(d, 1, 1, 1, 0.85, 0);
        cairo_set_source(cr, d);
        circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(d);
    }
    // The clip has to go before the border is stroked, or the outer half of the 3-pixel line would
    // be cut off.
    cairo_restore(cr);
    setColour(cr, hex(0xB33A44), 0.8);
    cairo_set_line_width(cr, 3);
    roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 18);
    cairo_stroke(cr);
    boardGlow(cr, g, hex(0xFFF6EE), 0.35);
    vignette(cr, 0.22);
}

void kitchen(cairo_t* cr, const BoardGeometry& g) {
    setColour(cr, hex(0x9FE3C4));
    cairo_paint(cr);
    // Mint tiles with light grout.
    const double tw = 64, th = 64;
    // Each tile is inset by 2 pixels on every side, so the flat colour painted first shows through
    // as 4-pixel grout. Sixteen columns fit the width exactly, while the last row starts at 726
    // and runs off the picture.
    for (double y = 150; y < H; y += th) {
        for (double x = 0; x < W; x += tw) {
            cairo_pattern_t* t = cairo_pattern_create_linear(x, y, x + tw, y + th);
            addStop(t, 0, hex(0xB8EDD5));
            addStop(t, 1, hex(0x8DD8B6));
            cairo_set_source(cr, t);
            roundedRect(cr, x + 2, y + 2, tw - 4, th - 4, 6);
            cairo_fill(cr);
            cairo_pattern_destroy(t);
        }
    }
    // Upper wall, window with morning light.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, 150);
    addStop(wall, 0, hex(0xFFF4E2));
    addStop(wall, 1, hex(0xF4E2C8));
    cairo_set_source(cr, wall);
    cairo_rectangle(cr, 0, 0, W, 150);
    cairo_fill(cr);
    cairo_pattern_destroy(wall);
    const double wx = 300, wy = 14, ww = 424, wh = 118;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, wy, 0, wy + wh);
    addStop(sky, 0, hex(0x9FD8FF));
    addStop(sky, 1, hex(0xFFE7B8));
    cairo_set_source(cr, sky);
    roundedRect(cr, wx, wy, ww, wh, 10);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* sun = cairo_pattern_create_radial(wx + ww * 0.75, wy + wh * 0.85, 0,
                                                       wx + ww * 0.75, wy + wh * 0.85, 90);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.97, 0.8, 1);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, sun);
    // Filling the window's own outline again, rather than a circle, cuts the sun's glow off at the
    // frame.
    roundedRect(cr, wx, wy, ww, wh, 10);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    setColour(cr, hex(0xFFFDF8));
    cairo_set_line_width(cr, 10);
    roundedRect(cr, wx, wy, ww, wh, 10);
    // Begins a new subpath, so the frame and the middle bar go into one stroke without a line
    // joining them.
    cairo_move_to(cr, wx + ww / 2, wy);
    cairo_line_to(cr, wx + ww / 2, wy + wh);
    cairo_stroke(cr);
    setColour(cr, hex(0xE9D6BC));
    // The sill spans 136 to 148, ending where the green strip begins.
    cairo_rectangle(cr, wx - 20, wy + wh + 4, ww + 40, 12);
    cairo_fill(cr);
    // Shelf strip under the wall.
    setColour(cr, hex(0x3FAE82));
    // Covers 148 to 156 and so hides the seam at 150 between the wall and the tiles; the shade and
    // the light beams start from its lower edge.
    cairo_rectangle(cr, 0, 148, W, 8);
    cairo_fill(cr);
    topStripShade(cr, 156);
    // Morning light falling across the tiles.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 156, W, H);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        // Each beam is 80 pixels wide at the top and 140 at the bottom, leaning left. The feet
        // overlap by 10 pixels (40 to 180, then 170 to 310), but all three share one path and one
        // fill, so the overlap is no brighter.
        cairo_move_to(cr, wx + 60 + i * 130, 156);
        cairo_line_to(cr, wx + 140 + i * 130, 156);
        cairo_line_to(cr, wx - 120 + i * 130, H);
        cairo_line_to(cr, wx - 260 + i * 130, H);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    boardGlow(cr, g, hex(0xF4FFF9), 0.3);
    vignette(cr, 0.2);
}

void nightFair(cairo_t* cr, const BoardGeometry& g) {
    cairo_pattern_t* night = cairo_pattern_create_linear(0, 0, 0, H);
    addStop(night, 0, hex(0x16204A));
    addStop(night, 0.6, hex(0x2A3A7A));
    addStop(night, 1, hex(0x3C3470));
    cairo_set_source(cr, night);
    cairo_paint(cr);
    cairo_pattern_destroy(night);
    Random rnd(404);
    for (int i = 0; i < 140; ++i) {
        const double x = rnd.range(0, W), y = rnd.range(0, H), r = rnd.range(0.6, 1.8);
        cairo_set_source_rgba(cr, 1, 1, 0.95, rnd.range(0.3, 0.9));
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
    // Tents along the bottom.
    for (int i = 0; i < 6; ++i) {
        // Centres run from 80 to 955 in steps of 175, and the tops alternate between 698 and 678.
        const double cx = 80 + i * 175, base = H, top = H - 70 - (i % 2) * 20;
        setColour(cr, hex(0x1B1A40));
        cairo_move_to(cr, cx - 90, base);
        cairo_line_to(cr, cx - 80, top + 40);
        cairo_line_to(cr, cx, top);
        cairo_line_to(cr, cx + 80, top + 40);
        cairo_line_to(cr, cx + 90, base);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    boardGlow(cr, g, hex(0x5A66B8), 0.35);
    // String lights sagging across the top strip.
    const Rgb bulbs[] = {lemon, bubblegum, mint, sky, tangerine};
    for (int s = 0; s < 2; ++s) {
        const double y0 = 22 + s * 36, sag = 40 - s * 12;
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.15, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 0, y0);
        for (int i = 1; i <= 64; ++i) {
            const double x = i * W / 64, t = x / W;
            // The squared sine gives two dips, at a quarter and three quarters of the width, and
            // returns to `y0` at the ends and the middle. The first cord hangs from 22 down to 62,
            // the second from 58 down to 86.
            cairo_line_to(cr, x, y0 + sag * std::sin(t * M_PI * 2) * std::sin(t * M_PI * 2));
        }
        cairo_stroke(cr);
        for (int i = 0; i < 22; ++i) {
            const double x = 24 + i * 46.5 + s * 23, t = x / W;
            // Repeats the cord's curve, 6 pixels lower so the bulbs hang from it. A change to one
            // formula must be made to the other, or the bulbs will leave the cord.
            const double y = y0 + sag * std::sin(t * M_PI * 2) * std::sin(t * M_PI * 2) + 6;
            // The second string starts two colours further on, so the bulbs of the two strings do
            // not pair up by colour.
            const Rgb c = bulbs[(i + s * 2) % 5];
            cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, 26);
            addStop(glow, 0, c, 0.55);
            addStop(glow, 1, c, 0);
            cairo_set_source(cr, glow);
            circle(cr, x, y, 26);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            setColour(cr, lighter(c, 0.5));
            ellipse(cr, x, y, 5, 7);
            cairo_fill(cr);
        }
    }
}

// The ids here must match those in the skin description, because the lookup compares them exactly.
// The last field is the function that paints the picture.
const BackgroundStyle kStyles[] = {
    {"shop", hex(0xF57FB0), hex(0xFFFFFF), hex(0xFFF3D6), 0.0, shop},
    {"picnic", hex(0xE8344E), hex(0xFFFFFF), hex(0xFFF3D6), 0.7, picnic},
    {"kitchen", hex(0x2FBF86), hex(0xFFFFFF), hex(0xFFF3D6), 0.65, kitchen},
    {"night", hex(0xFFD23F), hex(0xFF8A1F), hex(0xFFF3D6), 0.3, nightFair},
};

}  // namespace

// Returns a pointer into the static table, so the caller must not free it. An unknown id is
// reported on stderr and gives null, which callers must handle.
const BackgroundStyle* findBackgroundStyle(const std::string& id) {
    for (const BackgroundStyle& style : kStyles) {
        if (style.id == id) {
            return &style;
        }
    }
    std::fprintf(stderr, "art: no drawing for the background \"%s\"\n", id.c_str());
    return nullptr;
}

// A set row count means the configured row height is used as it is. Otherwise the rows are spread
// evenly between `minY` and `maxY`: n rows have n - 1 gaps, so eight rows over 560 would be 80
// apart.
double rowStep(const BoardGeometry& g) {
    return g.rowsCount > 0 ? g.rowHeight : (g.maxY - g.minY) / (kBoardRows - 1);
}

namespace {

// The value element that follows <key>name</key> in a property-list dictionary.
pugi::xml_node valueFor(pugi::xml_node dict, const char* name) {
    // Only direct children are compared, so a key of the same name in a nested dictionary is not
    // found. A missing key, or a null `dict`, gives a null node, which pugixml lets callers query
    // further without a check.
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::strcmp(child.name(), "key") == 0 && std::strcmp(child.text().get(), name) == 0) {
            return child.next_sibling();
        }
    }
    return {};
}

// Accepts both number elements of a property list. On a missing or differently typed value it
// prints the place and the name and leaves `out` as it was.
bool readNumber(pugi::xml_node dict, const char* name, double& out, const std::string& where) {
    const pugi::xml_node v = valueFor(dict, name);
    if (!v || (std::strcmp(v.name(), "real") != 0 && std::strcmp(v.name(), "integer") != 0)) {
        std::fprintf(stderr, "art: %s: no number \"%s\"\n", where.c_str(), name);
        return false;
    }
    out = std::strtod(v.text().get(), nullptr);
    return true;
}

// A point is a nested dictionary with x and y. If the whole point is missing, the null node makes
// the read of x fail, so the message still names the point; y is then not tried.
bool readPoint(pugi::xml_node dict, const char* name, Point& out, const std::string& where) {
    const pugi::xml_node v = valueFor(dict, name);
    return readNumber(v, "x", out.x, where + " " + name) &&
           readNumber(v, "y", out.y, where + " " + name);
}

}  // namespace

// Appends one layout for each background dictionary and reports problems on stderr. Entries with
// failed reads are appended too, so the contents of `out` are complete only when this returns
// true.
bool readBackgroundLayouts(const std::string& skinDescription, std::vector<BackgroundLayout>& out) {
    pugi::xml_document document;
    if (!document.load_file(skinDescription.c_str())) {
        std::fprintf(stderr, "art: cannot read %s\n", skinDescription.c_str());
        return false;
    }
    const pugi::xml_node backgrounds =
        valueFor(document.child("plist").child("dict"), "backgrounds");
    bool ok = true;
    for (pugi::xml_node b = backgrounds.child("dict"); b; b = b.next_sibling("dict")) {
        BackgroundLayout layout;
        layout.id = valueFor(b, "id").text().get();
        const std::string where = skinDescription + ": " + layout.id;
        Point minCell, maxCell;
        double rows = 0;
        // `ok` stands last so that a failure in an earlier background does not skip the reads of
        // this one. Within the chain the first failure stops the rest, so each chain reports at
        // most one problem.
        ok = readPoint(b, "min-cell-position", minCell, where) &&
             readPoint(b, "max-cell-position", maxCell, where) &&
             readNumber(b, "rows-count", rows, where) &&
             readNumber(b, "row-height", layout.board.rowHeight, where) && ok;
        layout.board.minX = minCell.x;
        layout.board.minY = minCell.y;
        layout.board.maxX = maxCell.x;
        layout.board.maxY = maxCell.y;
        layout.board.rowsCount = static_cast<int>(rows);
        // Any value other than "bottom", and a missing key as well, leaves this false.
        layout.board.bottomAligned =
            std::strcmp(valueFor(b, "cell-alignment-mode").text().get(), "bottom") == 0;
        const pugi::xml_node panel = valueFor(b, "panel-layout");
        ok = readPoint(panel, "music-button-pos", layout.music, where) &&
             readPoint(panel, "hint-button-pos", layout.hint, where) &&
             readPoint(panel, "menu-button-pos", layout.menu, where) &&
             readPoint(panel, "scores-icon-pos", layout.scoresIcon, where) &&
             readPoint(panel, "scores-label-pos", layout.scoresLabel, where) &&
             readPoint(panel, "scores-label-ap", layout.scoresAnchor, where) &&
             readPoint(panel, "time-icon-pos", layout.timeIcon, where) &&
             readPoint(panel, "time-label-pos", layout.timeLabel, where) &&
             readPoint(panel, "time-label-ap", layout.timeAnchor, where) && ok;
        out.push_back(layout);
    }
    // An unexpected document structure ends here too: the null nodes make the loop run zero times,
    // and `out` stays empty if the caller passed it empty.
    if (out.empty()) {
        std::fprintf(stderr, "art: %s lays out no background\n", skinDescription.c_str());
        return false;
    }
    return ok;
}

}  // namespace art
