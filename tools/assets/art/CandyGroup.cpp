/*
 * Renders each candy three times: once into its own frame of the set's sprite sheet and twice onto
 * one shared review picture. drawCandies walks the sets, fills a fresh Sheet for each and writes
 * it with a contact sheet, then saves the review picture and lastly the crumb particle. A write
 * that reports failure turns the final result false without stopping the later ones.
 */
#include <cmath>

#include "Board.h"
#include "Candies.h"
#include "Groups.h"
#include "Sheet.h"

namespace art {

namespace {

// Scales the 100-unit box to the wanted size, so size 50 halves everything, line widths included.
// The restore lets the caller go on in its own coordinates.
void drawCandy(cairo_t* cr, void (*candy)(cairo_t*), double size) {
    cairo_save(cr);
    cairo_scale(cr, size / 100.0, size / 100.0);
    candy(cr);
    cairo_restore(cr);
}

// The eating effect's particle: a white crumb with a sugar glint, tinted by the effect with the
// set's colours.
void crumbPicture(cairo_t* cr) {
    cairo_new_path(cr);
    const double pts[][2] = {{4, 1}, {10, 2}, {14, 7}, {12, 13}, {5, 14}, {1, 8}};
    for (const auto& p : pts) {
        cairo_line_to(cr, p[0] + 0.5, p[1] + 0.5);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 16, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.78, 0.78, 0.78, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    sparkle(cr, 5.5, 5.5, 4.5, 1.0);
}

bool writeSmall(const std::string& path, int w, int h, void (*draw)(cairo_t*)) {
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    const bool ok = writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

bool drawCandies(const Output& out) {
    const std::string skin = out.images + "skins/" + kSkin + "/";
    bool ok = true;
    const auto& sets = candySets();
    // Review sheet: every set at twice its size, then at its real size.
    const int big = kCandySize * 2, columns = 12;
    // Nothing wraps: a twelfth candy ends 12 pixels short of the right edge, and a longer set
    // would run past it.
    const int w = columns * (big + 8) + 16, rowH = big + kCandySize + 40;
    cairo_surface_t* review = newSurface(w, static_cast<int>(sets.size()) * rowH + 50);
    cairo_t* rc = cairo_create(review);
    cairo_set_source_rgb(rc, 0.97, 0.92, 0.85);
    cairo_paint(rc);
    text(rc, "Candy sets", w / 2.0, 26, 24, palette::chocolate, palette::milk, 0, false);

    for (std::size_t s = 0; s < sets.size(); ++s) {
        const CandySet& set = sets[s];
        Sheet sheet;
        for (std::size_t i = 0; i < set.candies.size(); ++i) {
            char name[64];
            // Numbers follow list order from 00, so inserting a candy mid-list renames the frames
            // after it.
            std::snprintf(name, sizeof name, "%s_%02zu.png", set.framePrefix.c_str(), i);
            cairo_t* cr = sheet.add(name, kCandySize, kCandySize);
            drawCandy(cr, set.candies[i], kCandySize);

            const double y = 50 + static_cast<double>(s) * rowH;
            cairo_save(rc);
            cairo_translate(rc, 12 + static_cast<double>(i) * (big + 8), y);
            drawCandy(rc, set.candies[i], big);
            // A quarter of the big size centres the small copy below it: (2n - n) / 2 = 2n / 4.
            cairo_translate(rc, big / 4.0, big + 4);
            drawCandy(rc, set.candies[i], kCandySize);
            cairo_restore(rc);
        }
        // The write stands before "&& ok" so that it still runs after an earlier failure.
        ok = sheet.write(skin + "candies/" + set.id) && ok;
        ok = sheet.writeContactSheet(out.contactSheets + "sheet_candies_" + set.id + ".png",
                                     "candies/" + set.id + ".plist") &&
             ok;
    }
    cairo_destroy(rc);
    ok = writePng(review, out.contactSheets + "candy_sets.png") && ok;
    cairo_surface_destroy(review);

    ok = writeSmall(skin + "effects/crumb.png", 16, 16, crumbPicture) && ok;
    return ok;
}

}  // namespace art
