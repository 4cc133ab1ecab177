// The house-ad pictures the local development server hands out: the maker's promotion of a
// sister game ("Crumbleton Bakery"), drawn in the sweet-shop style at every size the default
// settings offer. Portrait and landscape pictures share one composition, arranged for their
// orientation: a striped awning, a row of candies on a counter, the title and a play button.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Candies.h"
#include "Draw.h"
#include "Groups.h"
#include "Sheet.h"

namespace art {

namespace {

using namespace palette;

// The sizes the default settings and the development server offer, width by height.
const std::pair<int, int> kSizes[] = {{320, 480}, {480, 320}, {768, 1024}, {1024, 768}};

void awning(cairo_t* cr, double w, double h) {
    const int stripes = 8;
    const double stripe = w / stripes;
    for (int i = 0; i < stripes; ++i) {
        setColour(cr, i % 2 == 0 ? bubblegum : cream);
        cairo_rectangle(cr, i * stripe, 0, stripe + 1, h);
        cairo_fill(cr);
    }
    // Scalloped lower edge.
    for (int i = 0; i < stripes; ++i) {
        circle(cr, (i + 0.5) * stripe, h, stripe / 2);
        setColour(cr, i % 2 == 0 ? bubblegum : cream);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h * 0.12);
    setColour(cr, chocolate, 0.18);
    cairo_fill(cr);
}

void counter(cairo_t* cr, double y, double w, double h) {
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(wood, 0, caramel);
    addStop(wood, 1, darker(caramel, 0.35));
    cairo_rectangle(cr, 0, y, w, h);
    cairo_set_source(cr, wood);
    cairo_fill(cr);
    cairo_pattern_destroy(wood);
    cairo_rectangle(cr, 0, y, w, std::max(3.0, h * 0.06));
    setColour(cr, lighter(caramel, 0.4));
    cairo_fill(cr);
    setColour(cr, chocolate, 0.25);
    cairo_set_line_width(cr, std::max(1.0, h * 0.015));
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 0, y + h * i / 4.0);
        cairo_line_to(cr, w, y + h * i / 4.0);
        cairo_stroke(cr);
    }
}

// The candy `index` of the first set, drawn in a `size`-point box centred on (cx, cy).
void candyAt(cairo_t* cr, std::size_t index, double cx, double cy, double size) {
    const std::vector<void (*)(cairo_t*)>& candies = candySets().front().candies;
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 100.0, size / 100.0);
    candies[index % candies.size()](cr);
    cairo_restore(cr);
}

void playButton(cairo_t* cr, double cx, double cy, double w, double h) {
    contactShadow(cr, cx, cy + h * 0.55, w * 0.45, h * 0.12);
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, cx - w / 2, cy - h / 2, w, h, h / 2); }, mint);
    text(cr, "PLAY FREE", cx, cy, h * 0.45, white, darker(mint, 0.5), h * 0.06);
}

void promotion(cairo_t* cr, int width, int height) {
    const double w = width, h = height;
    const bool portrait = h > w;
    const double unit = std::min(w, h);

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(sky, 0, lighter(hex(0xFFE4EF), 0.2));
    addStop(sky, 1, milk);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    awning(cr, w, unit * 0.16);

    Random random(static_cast<uint64_t>(width) * 7919u + static_cast<uint64_t>(height));
    for (int i = 0; i < 14; ++i) {
        sparkle(cr, random.range(0.05, 0.95) * w, random.range(0.25, 0.6) * h,
                unit * random.range(0.015, 0.03), 0.8);
    }

    const double titleY = portrait ? h * 0.30 : h * 0.27;
    text(cr, "Crumbleton", w / 2, titleY, unit * (portrait ? 0.15 : 0.13), cherry, chocolate,
         unit * 0.012);
    text(cr, "BAKERY", w / 2, titleY + unit * 0.14, unit * 0.09, cream, chocolate, unit * 0.01);
    text(cr, "The new sweet match game", w / 2, titleY + unit * 0.25, unit * 0.05, chocolate, cream,
         unit * 0.004, false);

    const double counterY = portrait ? h * 0.70 : h * 0.74;
    counter(cr, counterY, w, h - counterY);
    const int candies = portrait ? 4 : 6;
    const double candySize = std::min(w / (candies + 1.0), unit * (portrait ? 0.22 : 0.18));
    for (int i = 0; i < candies; ++i) {
        const double cx = w * (i + 1.0) / (candies + 1.0);
        contactShadow(cr, cx, counterY + candySize * 0.05, candySize * 0.36, candySize * 0.08);
        candyAt(cr, static_cast<std::size_t>(i) * 2, cx, counterY - candySize * 0.38, candySize);
    }

    const double buttonW = unit * 0.46, buttonH = unit * 0.12;
    playButton(cr, w / 2, counterY + (h - counterY) * 0.5, buttonW, buttonH);

    // A frosting rim, so the picture reads as one card inside the panel.
    roundedRect(cr, unit * 0.012, unit * 0.012, w - unit * 0.024, h - unit * 0.024, unit * 0.04);
    setColour(cr, white, 0.6);
    cairo_set_line_width(cr, unit * 0.008);
    cairo_stroke(cr);
}

}  // namespace

bool drawHouseAds(const Output& out) {
    bool ok = true;
    std::vector<std::pair<std::string, cairo_surface_t*>> pictures;
    for (const auto& [width, height] : kSizes) {
        cairo_surface_t* surface = newSurface(width, height);
        cairo_t* cr = cairo_create(surface);
        promotion(cr, width, height);
        cairo_destroy(cr);
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        ok = writePng(surface, out.images + "house_ads/bakery_" + name + ".png") && ok;
        pictures.emplace_back(name, surface);
    }
    ok =
        writeContactSheet(out.contactSheets + "house_ads.png", "House ads", pictures, 0.4, 2) && ok;
    for (auto& [name, surface] : pictures) {
        cairo_surface_destroy(surface);
    }
    return ok;
}

}  // namespace art
