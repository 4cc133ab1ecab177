// The game's icon for the desktop: a glossy cherry candy with a cream swirl and a bite taken out
// of its upper right, crumbs falling beside the bite. Drawn in a 100-unit box at every size the
// icon theme gets (CRUMBLETON_ICON_SIZES) and once as SVG for the scalable size.

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Groups.h"
#include "Sheet.h"

#ifndef CRUMBLETON_ICON_SIZES
#error "CRUMBLETON_ICON_SIZES lists the pixel sizes of the icon"
#endif

namespace art {

namespace {

using namespace palette;

constexpr int kSizes[] = {CRUMBLETON_ICON_SIZES};

// The candy: a circle, and the bite: a circle around a centre outside the candy whose rim is
// scalloped by the teeth (rounded bumps into the candy, sharp points between them).
constexpr double kCandyX = 46, kCandyY = 54, kCandyRadius = 36;
constexpr double kBiteX = 82, kBiteY = 20, kBiteRadius = 25, kToothDepth = 4;
constexpr int kTeethPerHalfTurn = 8;

void candyPath(cairo_t* cr) {
    circle(cr, kCandyX, kCandyY, kCandyRadius);
}

void bitePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    const int steps = 360;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const double r = kBiteRadius + kToothDepth * std::fabs(std::sin(kTeethPerHalfTurn * a));
        cairo_line_to(cr, kBiteX + r * std::cos(a), kBiteY + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Clips the drawing to everything outside the bite.
void clipOutsideBite(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -10, -10, 120, 120);
    bitePath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void swirl(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6.5);
    setColour(cr, cream, 0.92);
    cairo_new_path(cr);
    for (int i = 0; i <= 80; ++i) {
        const double t = i / 80.0, a = t * 3.6 * M_PI + 0.6, r = 3 + 29 * t;
        cairo_line_to(cr, kCandyX + r * std::cos(a), kCandyY + r * std::sin(a));
    }
    cairo_stroke(cr);
}

// The bitten face along the bite's edge: the candy's lighter inside, then its outline.
void biteEdge(cairo_t* cr) {
    cairo_save(cr);
    candyPath(cr);
    cairo_clip(cr);
    clipOutsideBite(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bitePath(cr);
    setColour(cr, mix(cherry, cream, 0.55));
    cairo_set_line_width(cr, 2 * 5.0);
    cairo_stroke_preserve(cr);
    setColour(cr, darker(cherry, 0.5));
    cairo_set_line_width(cr, 2 * 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A crumb: a small irregular lump of the candy with its outline.
void crumb(cairo_t* cr, double cx, double cy, double size, uint64_t seed) {
    Random random(seed);
    cairo_new_path(cr);
    const int corners = 6;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * i / corners + random.range(-0.3, 0.3);
        const double r = size * random.range(0.7, 1.0);
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    setColour(cr, mix(cherry, cream, 0.2));
    cairo_fill_preserve(cr);
    setColour(cr, darker(cherry, 0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The whole icon in the 100-unit box of the current user space.
void icon(cairo_t* cr) {
    contactShadow(cr, kCandyX, 92, 32, 5);
    cairo_save(cr);
    clipOutsideBite(cr);
    glossy(cr, candyPath, cherry, {}, swirl);
    cairo_restore(cr);
    biteEdge(cr);
    crumb(cr, 88, 46, 4.2, 1);
    crumb(cr, 93, 60, 3.2, 2);
    crumb(cr, 86, 70, 2.6, 3);
    sparkle(cr, 17, 20, 7);
}

void drawAt(cairo_t* cr, double size) {
    cairo_scale(cr, size / 100.0, size / 100.0);
    icon(cr);
}

}  // namespace

bool drawIcon(const Output& out) {
    bool ok = true;
    std::vector<std::pair<std::string, cairo_surface_t*>> pictures;
    for (const int size : kSizes) {
        cairo_surface_t* surface = newSurface(size, size);
        cairo_t* cr = cairo_create(surface);
        drawAt(cr, size);
        cairo_destroy(cr);
        const std::string name = std::to_string(size);
        ok = writePng(surface, out.images + "icon/icon_" + name + ".png") && ok;
        pictures.emplace_back(name + " px", surface);
    }
    const std::string svgPath = out.images + "icon/icon.svg";
    makeParentDirs(svgPath);
    cairo_surface_t* svg = cairo_svg_surface_create(svgPath.c_str(), 128, 128);
    cairo_t* cr = cairo_create(svg);
    drawAt(cr, 128);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    if (cairo_surface_status(svg) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: cannot write %s\n", svgPath.c_str());
        ok = false;
    }
    cairo_surface_destroy(svg);
    ok = writeContactSheet(out.contactSheets + "icon.png", "Icon", pictures, 1.0, 4) && ok;
    for (auto& [name, surface] : pictures) {
        cairo_surface_destroy(surface);
    }
    return ok;
}

}  // namespace art
