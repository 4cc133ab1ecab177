// The eat-transition masks: opaque where the screen has been eaten. Six steps of growing,
// tooth-edged bites entering from the edges, with crumbs along their rims; the last step
// has eaten everything.

#include <cmath>
#include <cstdio>
#include <vector>

#include "Backgrounds.h"
#include "Draw.h"
#include "Groups.h"
#include "Sheet.h"

namespace art {

namespace {

struct Bite {
    double x, y;    // centre, on or beyond the screen's edge
    double start;   // step at which it appears
    double growth;  // radius added per step
};

const Bite kBites[] = {{-40, 300, 0, 95},     {700, -40, 0.3, 90},  {1064, 520, 0.6, 95},
                       {300, 808, 0.9, 90},   {-30, -30, 1.5, 110}, {1054, -30, 1.8, 105},
                       {1054, 798, 2.1, 110}, {-30, 798, 2.4, 105}, {512, 384, 3.6, 150}};

void bitePath(cairo_t* cr, double cx, double cy, double r) {
    // A round bite whose rim is a row of tooth marks.
    const int teeth = std::max(10, static_cast<int>(r / 14));
    cairo_new_sub_path(cr);
    for (int i = 0; i <= teeth * 12; ++i) {
        const double a = i * 2 * M_PI / (teeth * 12);
        const double phase = std::fmod(i / 12.0, 1.0);
        const double rr = r * (1 - 0.05 * std::pow(std::sin(phase * M_PI), 0.6));
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void mask(cairo_t* cr, int step) {
    if (step >= 6) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_paint(cr);
        return;
    }
    Random rnd(800 + static_cast<uint64_t>(step));
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (const Bite& b : kBites) {
        const double grown = step - b.start;
        if (grown <= 0) {
            continue;
        }
        const double r = b.growth * grown;
        bitePath(cr, b.x, b.y, r);
        cairo_fill(cr);
        // Crumbs just outside the rim.
        const int crumbs = static_cast<int>(r / 5);
        for (int i = 0; i < crumbs; ++i) {
            const double a = rnd.range(0, 2 * M_PI), d = r + rnd.range(4, 22);
            circle(cr, b.x + d * std::cos(a), b.y + d * std::sin(a), rnd.range(1.5, 4.5));
            cairo_fill(cr);
        }
    }
}

}  // namespace

bool drawTransition(const Output& out) {
    bool ok = true;
    std::vector<std::pair<std::string, cairo_surface_t*>> review;
    for (int step = 1; step <= 6; ++step) {
        cairo_surface_t* s = newSurface(kScreenWidth, kScreenHeight);
        cairo_t* cr = cairo_create(s);
        mask(cr, step);
        cairo_destroy(cr);
        char name[64];
        std::snprintf(name, sizeof name, "eat_transition/eat_mask_%d.png", step);
        ok = writePng(s, out.images + name) && ok;
        // For review: the eaten part in chocolate over the menus' cream.
        cairo_surface_t* shown = newSurface(kScreenWidth, kScreenHeight);
        cairo_t* sc = cairo_create(shown);
        setColour(sc, palette::milk);
        cairo_paint(sc);
        setColour(sc, palette::chocolate);
        cairo_mask_surface(sc, s, 0, 0);
        cairo_destroy(sc);
        cairo_surface_destroy(s);
        review.push_back({name, shown});
    }
    ok = writeContactSheet(out.contactSheets + "eat_transition.png", "Eat transition masks", review,
                           0.3, 3) &&
         ok;
    for (auto& [name, surface] : review) {
        cairo_surface_destroy(surface);
    }
    return ok;
}

}  // namespace art
