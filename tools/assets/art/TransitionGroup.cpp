// The eat-transition masks: opaque where the screen has been eaten. Six steps of growing,
// tooth-edged bites entering from the edges, with crumbs along their rims; the last step
// has eaten everything.

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

const Bite kBites[] = {{-30, 300, 0, 140},    {700, -30, 0.2, 140}, {1054, 520, 0.4, 140},
                       {300, 798, 0.6, 140},  {-30, -30, 1.2, 125}, {1054, -30, 1.4, 125},
                       {1054, 798, 1.6, 125}, {-30, 798, 1.8, 125}, {250, -30, 2.6, 120},
                       {780, 798, 2.8, 120}};

// A round bite whose rim is a row of tooth marks: a disc with a ring of smaller discs.
void bite(cairo_t* cr, double cx, double cy, double r) {
    const double tooth = std::max(12.0, r * 0.11), ring = r - tooth * 0.7;
    circle(cr, cx, cy, ring);
    cairo_fill(cr);
    const int teeth = std::max(8, static_cast<int>(2 * M_PI * ring / (tooth * 1.55)));
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * M_PI / teeth;
        circle(cr, cx + ring * std::cos(a), cy + ring * std::sin(a), tooth);
        cairo_fill(cr);
    }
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
        const double r = b.growth * std::pow(grown, 0.6);
        bite(cr, b.x, b.y, r);
        // Crumbs just outside the rim.
        const int crumbs = static_cast<int>(r / 4);
        for (int i = 0; i < crumbs; ++i) {
            const double a = rnd.range(0, 2 * M_PI), d = r + rnd.range(3, 20);
            circle(cr, b.x + d * std::cos(a), b.y + d * std::sin(a), rnd.range(1.5, 4.5));
            cairo_fill(cr);
        }
    }
}

double coverage(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            sum += (row[x] >> 24) / 255.0;
        }
    }
    return sum / (w * h);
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
        if (std::getenv("CRUMBLETON_ART_VERBOSE") != nullptr) {
            std::printf("eat mask %d covers %.0f %%\n", step, 100 * coverage(s));
        }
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
