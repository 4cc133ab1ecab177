// The interface sheets: "game_ui" (panel icons, hints, smoke), "menus" (crackers, menu candies,
// labels, cakes, ropes, arrows, titles, record badges, stars, the more-games jar, the rules
// pages' diagrams) and "shared_elements" (popup panel pieces), and the win popup's shade and
// particle pictures.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Backgrounds.h"
#include "Board.h"
#include "Draw.h"
#include "Groups.h"
#include "RulesDiagrams.h"
#include "Sheet.h"

namespace art {

namespace {

using namespace palette;

// Shared by the plain cracker and by the ring and ribbon of recordBadge, so a change here shows on
// both. The grey below replaces it in the cracker's bad form.
const Rgb gold = hex(0xF2B544);
const Rgb greyed = hex(0xB9AFA6);

// The golden round cracker under every round button; `bad` greys and cracks it.
void cracker(cairo_t* cr, double size, bool bad) {
    // The outline is centred 2 units above the middle of the square, at c - 2, which leaves room
    // for the contact shadow below. For size 96 that gives c = 48 and r = 40.32, so the scallops
    // peak about 42.1 units from (48, 46) and stay inside the picture.
    const double c = size / 2, r = size * 0.42;
    contactShadow(cr, c, c + r * 0.9, r * 0.85, r * 0.18);
    const Rgb base = bad ? greyed : gold;
    glossy(
        cr,
        [&](cairo_t* g) {
            // The radius swings 4.5% either way with cos(16a), which makes 16 scallops round the
            // edge. 160 steps give each scallop ten segments; with far fewer the bumps would turn
            // into visible corners.
            cairo_new_sub_path(g);
            for (int i = 0; i <= 160; ++i) {
                const double a = i * 2 * M_PI / 160, rr = r * (1 + 0.045 * std::cos(a * 16));
                cairo_line_to(g, c + rr * std::cos(a), c - 2 + rr * std::sin(a));
            }
            cairo_close_path(g);
        },
        base, Finish{3.0, 0.8, 1, 1, true},
        [&](cairo_t* g) {
            // Raised rim and docking holes.
            setColour(g, darker(base, 0.25), 0.5);
            cairo_set_line_width(g, 2.5);
            circle(g, c, c - 2, r * 0.8);
            cairo_stroke(g);
            // Ten holes sit at 0.9 r, between the rim line at 0.8 r and the scalloped edge, turned
            // by 0.3 radians so that none lies exactly on the horizontal axis. Their radius of 1.8
            // is in plain units and doesn't follow `size`.
            for (int i = 0; i < 10; ++i) {
                const double a = i * 2 * M_PI / 10 + 0.3;
                setColour(g, darker(base, 0.4), 0.55);
                circle(g, c + r * 0.9 * std::cos(a), c - 2 + r * 0.9 * std::sin(a), 1.8);
                cairo_fill(g);
            }
            // Fixed seeds keep the speckles the same from run to run, so the picture doesn't
            // change without a reason. The plain and the bad cracker have different seeds and so
            // different speckles.
            Random rnd(bad ? 71 : 70);
            for (int i = 0; i < 30; ++i) {
                setColour(g, lighter(base, 0.4), 0.5);
                circle(g, rnd.range(c - r, c + r), rnd.range(c - r, c + r), rnd.range(0.5, 1.2));
                cairo_fill(g);
            }
            if (bad) {
                setColour(g, darker(base, 0.55), 0.85);
                cairo_set_line_width(g, 2.2);
                // The crack zigzags from the top edge to a little below the centre, at 0.1 r. It
                // is drawn last so that it runs over the rim, the holes and the speckles.
                cairo_move_to(g, c + r * 0.2, c - r);
                cairo_line_to(g, c + r * 0.05, c - r * 0.55);
                cairo_line_to(g, c + r * 0.3, c - r * 0.3);
                cairo_line_to(g, c + r * 0.1, c + r * 0.1);
                cairo_stroke(g);
            }
        });
}

// Icons in chocolate with a cream highlight, centred in a square of `size`.
Rgb iconColour(bool bad) {
    // glyphIcon spells out the same two colours itself, so a new grey has to be set in both places
    // for the icons to match.
    return bad ? hex(0x8C7F76) : chocolate;
}

// All measures are fractions of `s`, so the note scales with the picture. The path is built from
// two heads, two stems and a slanted beam that overlap each other, and is passed to glossy as a
// single shape, which gives the note one outline and one shine instead of five.
void musicIcon(cairo_t* cr, double s, bool bad) {
    const Rgb c = iconColour(bad);
    auto note = [s](cairo_t* g) {
        ellipse(g, s * 0.32, s * 0.72, s * 0.13, s * 0.1, -0.4);
        ellipse(g, s * 0.7, s * 0.64, s * 0.13, s * 0.1, -0.4);
        cairo_new_sub_path(g);
        cairo_rectangle(g, s * 0.4, s * 0.2, s * 0.07, s * 0.52);
        cairo_new_sub_path(g);
        cairo_rectangle(g, s * 0.78, s * 0.12, s * 0.07, s * 0.52);
        cairo_new_sub_path(g);
        cairo_move_to(g, s * 0.4, s * 0.2);
        cairo_line_to(g, s * 0.85, s * 0.12);
        cairo_line_to(g, s * 0.85, s * 0.26);
        cairo_line_to(g, s * 0.4, s * 0.34);
        cairo_close_path(g);
    };
    cairo_save(cr);
    // The stems and the beam overlap and run in the same direction, so the winding rule counts the
    // shared areas as inside. An even-odd rule left over from earlier drawing would cut holes
    // there. The save and restore keep the setting from reaching the caller.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glossy(cr, note, c, Finish{2.0, 0.8, 1, 0.6, true});
    cairo_restore(cr);
    // The bar that marks sound as off is one line stroked twice, which is why the first stroke
    // must preserve the path. For s = 56 the cream stroke is 7.84 wide and the red one 4.48,
    // leaving a cream border of 1.68 on either side that separates the bar from the grey note.
    if (bad) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, cream);
        cairo_set_line_width(cr, s * 0.14);
        cairo_move_to(cr, s * 0.15, s * 0.15);
        cairo_line_to(cr, s * 0.85, s * 0.85);
        cairo_stroke_preserve(cr);
        setColour(cr, hex(0xC8464E));
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
    }
}

void glyphIcon(cairo_t* cr, const std::string& glyph, double s, bool bad) {
    text(cr, glyph, s / 2, s / 2, s * 0.85, bad ? hex(0x8C7F76) : chocolate, cream, s * 0.04, true);
    // A cream highlight across the upper part of the glyph.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.35);
    ellipse(cr, s * 0.42, s * 0.3, s * 0.14, s * 0.05, -0.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pauseIcon(cairo_t* cr, double s) {
    for (int i = 0; i < 2; ++i) {
        // The bars cover 0.30 to 0.46 and 0.56 to 0.72 of the width, with a gap of 0.10 between
        // them. For s = 56 they start at 16.8 and 31.36.
        const double x = s * (0.3 + i * 0.26);
        glossy(
            cr, [&](cairo_t* g) { roundedRect(g, x, s * 0.2, s * 0.16, s * 0.6, s * 0.07); },
            chocolate, Finish{2.0, 0.9, 1, 0.6, true});
    }
}

void scoresIcon(cairo_t* cr, double s) {
    contactShadow(cr, s / 2, s * 0.88, s * 0.3, s * 0.06);
    glossy(
        cr, [&](cairo_t* g) { star(g, s / 2, s * 0.52, s * 0.42, s * 0.2, 5); }, lemon,
        Finish{2.5, 1, 1, 1, true});
}

void timeIcon(cairo_t* cr, double s) {
    contactShadow(cr, s / 2, s * 0.9, s * 0.3, s * 0.06);
    // The knob is drawn before the watch body so that the body covers its lower end. It runs down
    // to 0.20 s, while the body's circle begins at 0.19 s, so the two meet without a gap.
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, s * 0.43, s * 0.06, s * 0.14, s * 0.14, 3); }, caramel,
        Finish{2.0, 1, 1, 1, true});
    glossy(
        cr, [&](cairo_t* g) { circle(g, s / 2, s * 0.55, s * 0.36); }, sky,
        Finish{2.5, 1, 1, 1, true},
        [&](cairo_t* g) {
            setColour(g, cream);
            circle(g, s / 2, s * 0.55, s * 0.27);
            cairo_fill(g);
            setColour(g, chocolate);
            cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(g, s * 0.06);
            // Both hands start at the centre of the dial and go into one path, so a single stroke
            // draws them with the same width and round ends. The longer one points straight up,
            // the shorter one to the right and slightly down, close to four o'clock.
            cairo_move_to(g, s / 2, s * 0.55);
            cairo_line_to(g, s / 2, s * 0.36);
            cairo_move_to(g, s / 2, s * 0.55);
            cairo_line_to(g, s * 0.64, s * 0.62);
            cairo_stroke(g);
        });
}

void smokePuff(cairo_t* cr, double s, int frame, int frames) {
    // `frame` counts from 0 and t runs from 0 to 1 over the animation. `frames` must be at least
    // 2, because a single frame would divide zero by zero.
    const double t = static_cast<double>(frame) / (frames - 1);
    // The seed is the same for each frame on purpose: the seven blobs get the same angles and
    // relative sizes again, so that t alone moves them and the puff grows smoothly. A seed taken
    // from the frame number would make the smoke jump about.
    Random rnd(90);
    // The puff thickens quickly and then fades. With 8 frames it starts at 0.55, reaches about
    // 0.84 at frame 2 (t = 0.286), falls to about 0.74 at frame 3 (t = 0.429) and ends at 0.05.
    // The two branches don't meet exactly at t = 0.3, where the value steps from just under 0.85
    // to 0.90.
    const double alpha = t < 0.3 ? 0.55 + t : 0.85 * (1 - t) / 0.7 + 0.05;
    for (int i = 0; i < 7; ++i) {
        const double a = rnd.range(0, 2 * M_PI), d = s * (0.05 + 0.22 * t) * rnd.range(0.6, 1.2);
        // The blobs drift outwards from the centre as t grows, and the whole puff rises by up to
        // 0.12 s, upwards being the smaller y.
        const double x = s / 2 + d * std::cos(a), y = s / 2 + d * std::sin(a) - s * 0.12 * t;
        const double r = s * (0.1 + 0.18 * t) * rnd.range(0.8, 1.2);
        // The inner point of the gradient is shifted up and left by 0.3 r, so the blob looks lit
        // from there. The last stop has no opacity at radius r, the radius of the circle filled
        // below, so the blob fades out without a hard rim.
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
        addStop(p, 0, white, alpha);
        addStop(p, 0.7, hex(0xE8E0DA), alpha * 0.8);
        addStop(p, 1, hex(0xC9BDB4), 0);
        cairo_set_source(cr, p);
        circle(cr, x, y, r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A big round menu candy, wrapped: a glossy disc with twisted wrapper ends left and right.
void menuCandy(cairo_t* cr, double w, double h, Rgb base) {
    // For the 240 x 160 menu buttons this gives a disc of radius 64 at (120, 76). The wrapper ends
    // reach 1.62 r, about 104 units to either side, which fits inside the 240.
    const double cx = w / 2, cy = h / 2 - 4, r = h * 0.4;
    contactShadow(cr, cx, cy + r + 4, r * 1.2, r * 0.16);
    // `side` is -1 for the left wrapper end and 1 for the right one, so it mirrors one path about
    // cx. The ends start inside the disc at 0.8 r and are drawn first, so that the disc covers the
    // joint.
    for (int side = -1; side <= 1; side += 2) {
        glossy(
            cr,
            [&](cairo_t* g) {
                cairo_move_to(g, cx + side * r * 0.8, cy);
                cairo_line_to(g, cx + side * (r + r * 0.62), cy - r * 0.55);
                cairo_curve_to(g, cx + side * (r + r * 0.45), cy - r * 0.2,
                               cx + side * (r + r * 0.45), cy + r * 0.2, cx + side * (r + r * 0.62),
                               cy + r * 0.55);
                cairo_close_path(g);
            },
            lighter(base, 0.25), Finish{3.0, 0.8, 1, 1, true});
    }
    glossy(
        cr, [&](cairo_t* g) { circle(g, cx, cy, r); }, base, Finish{3.0, 1.1, 1, 1, true},
        [&](cairo_t* g) {
            cairo_set_source_rgba(g, 1, 1, 1, 0.22);
            // Eight sectors, each an eighth of pi wide and starting a quarter of pi apart, leave
            // gaps as wide as themselves, so the disc shows 16 alternating stripes. They collect
            // in one path and are filled together after the loop.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(g, cx, cy);
                cairo_arc(g, cx, cy, r, a, a + M_PI / 8);
                cairo_close_path(g);
            }
            cairo_fill(g);
            cairo_set_source_rgba(g, 1, 1, 1, 0.25);
            circle(g, cx, cy, r * 0.72);
            cairo_fill(g);
        });
}

void labelPicture(cairo_t* cr, const std::string& s, double w, double h, double size, Rgb fill,
                  Rgb outline) {
    text(cr, s, w / 2, h / 2, size, fill, outline, size * 0.09, true);
}

// Only the matte values of the bakery finish.
Finish bakedFinishLike() {
    Finish f;
    f.gloss = 0.35;
    f.contrast = 0.8;
    return f;
}

void cake(cairo_t* cr, double w, double h, Rgb sponge, Rgb icing, int seed) {
    // For a 200 x 170 cake the sponge runs from x = 20 to 180 and from y = 54.4 to 146.2. The
    // parts above it are stacked to fit: the ribbon loop ends at y = 27.2, and the cherry takes up
    // 28.4 to 48.4, just below the loop.
    const double x0 = w * 0.1, x1 = w * 0.9, top = h * 0.32, bottom = h * 0.86;
    contactShadow(cr, w / 2, bottom + 2, w * 0.42, h * 0.05);
    // Ribbon loop the rope ties to.
    setColour(cr, darker(caramel, 0.2));
    cairo_set_line_width(cr, 4);
    circle(cr, w / 2, h * 0.1, h * 0.06);
    cairo_stroke(cr);
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, x0, top, x1 - x0, bottom - top, 14); }, sponge,
        bakedFinishLike(),
        [&](cairo_t* g) {
            setColour(g, cream, 0.9);
            // The filling spans the whole picture width, not x0 to x1, so its ends look right only
            // while glossy keeps the detail inside the sponge's outline.
            cairo_rectangle(g, 0, (top + bottom) / 2 - 5, w, 10);
            cairo_fill(g);
            setColour(g, cherry, 0.7);
            cairo_rectangle(g, 0, (top + bottom) / 2 + 5, w, 4);
            cairo_fill(g);
        });
    glossy(
        cr,
        [&](cairo_t* g) {
            // The icing is one closed path that runs clockwise: up the left corner, along the top,
            // down the right corner and then back to the left by way of the drips. That is why the
            // drip loop counts down, since each curve must start where the one before it ended.
            cairo_move_to(g, x0 - 4, top + 16);
            cairo_curve_to(g, x0 - 4, top - 8, x0 + 8, top - 10, x0 + 20, top - 10);
            cairo_line_to(g, x1 - 20, top - 10);
            cairo_curve_to(g, x1 - 8, top - 10, x1 + 4, top - 8, x1 + 4, top + 16);
            const int drips = 6;
            for (int i = drips; i > 0; --i) {
                const double xa = x0 + (x1 - x0) * i / drips, xb = x0 + (x1 - x0) * (i - 1) / drips;
                // `depth` comes out as 16, 25 or 34, and `seed` shifts which drip gets which. With
                // seed 0 the drips from right to left get 16, 34, 25, 16, 34 and 25. The value
                // places control points, so the drip itself ends higher up than its depth.
                const double depth = 16 + ((i * 7 + seed) % 3) * 9;
                cairo_curve_to(g, xa, top + depth + 10, (xa + xb) / 2, top + depth + 12,
                               (xa + xb) / 2, top + 16);
                cairo_curve_to(g, (xa + xb) / 2, top + 12, xb, top + 12, xb, top + 16);
            }
            cairo_close_path(g);
        },
        icing, Finish{3.0, 1, 1, 1, true});
    glossy(
        cr, [&](cairo_t* g) { circle(g, w / 2, top - 16, 10); }, cherry,
        Finish{2.5, 1, 1, 1, true});
}

void rope(cairo_t* cr, double w, double h) {
    // A twisted rope, tileable vertically (period 16).
    setColour(cr, hex(0x9C6B3A));
    roundedRect(cr, w / 2 - 5, 0, 10, h, 2);
    cairo_fill(cr);
    setColour(cr, hex(0xD9A66B));
    for (double y = -16; y < h + 16; y += 16) {
        cairo_move_to(cr, w / 2 - 5, y);
        cairo_line_to(cr, w / 2 + 5, y + 8);
        cairo_line_to(cr, w / 2 + 5, y + 14);
        cairo_line_to(cr, w / 2 - 5, y + 6);
        cairo_close_path(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, w / 2 - 5, 0, 10, h);
    cairo_clip(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void caneArrow(cairo_t* cr, double w, double h, bool next) {
    cairo_save(cr);
    // The left arrow is the right arrow mirrored: after the move by w and the flip, x lands on w -
    // x. All that follows is drawn once in the coordinates of the right arrow, and the restore at
    // the end undoes the flip.
    if (!next) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    contactShadow(cr, w / 2, h * 0.86, w * 0.36, h * 0.06);
    auto arrow = [&](cairo_t* g) {
        cairo_move_to(g, w * 0.1, h * 0.38);
        cairo_line_to(g, w * 0.55, h * 0.38);
        cairo_line_to(g, w * 0.55, h * 0.18);
        cairo_line_to(g, w * 0.92, h * 0.5);
        cairo_line_to(g, w * 0.55, h * 0.82);
        cairo_line_to(g, w * 0.55, h * 0.62);
        cairo_line_to(g, w * 0.1, h * 0.62);
        cairo_close_path(g);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glossy(cr, arrow, hex(0xFFF8F0), Finish{3.5, 1, 1, 1, true}, [&](cairo_t* g) {
        setColour(g, cherry);
        // The stripes are 10 wide, repeat every 22 units and lean to the right by 0.6 h from
        // bottom to top. Because of the lean the loop has to start left of the picture, or the
        // upper left part would have no stripes; starting at -h is more than enough.
        for (double x = -h; x < w + h; x += 22) {
            cairo_move_to(g, x, h);
            cairo_line_to(g, x + 10, h);
            cairo_line_to(g, x + 10 + h * 0.6, 0);
            cairo_line_to(g, x + h * 0.6, 0);
            cairo_close_path(g);
        }
        cairo_fill(g);
    });
    cairo_restore(cr);
}

// The empty and the filled star use the same centre and radii, so one can replace the other
// without a visible shift. The empty one is a faint cream fill with a chocolate outline and has no
// contact shadow.
void rateStar(cairo_t* cr, double s, bool filled) {
    if (filled) {
        contactShadow(cr, s / 2, s * 0.86, s * 0.32, s * 0.06);
        glossy(
            cr, [&](cairo_t* g) { star(g, s / 2, s * 0.52, s * 0.44, s * 0.21, 5); }, lemon,
            Finish{3.0, 1, 1, 1, true});
    } else {
        star(cr, s / 2, s * 0.52, s * 0.44, s * 0.21, 5);
        setColour(cr, cream, 0.5);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 3.5);
        setColour(cr, chocolate, 0.8);
        cairo_stroke(cr);
    }
}

void title(cairo_t* cr, double w, double h) {
    const std::string word = "Crumbleton";
    // One colour for each letter, looked up by position, so this list must not be shorter than
    // `word`: both have ten entries now.
    const Rgb colours[] = {cherry, tangerine, lemon,  mint,      sky,
                           grape,  bubblegum, cherry, tangerine, mint};
    const double size = h * 0.72;
    // The width is added up before anything is drawn so that the word can be centred. The size and
    // the gap of 0.06 have to match those in the drawing loop below, otherwise the title moves off
    // centre.
    double total = 0;
    for (char ch : word) {
        total += textWidth(cr, std::string(1, ch), size) + size * 0.06;
    }
    double x = (w - total) / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string ch(1, word[i]);
        const double cw = textWidth(cr, ch, size);
        cairo_save(cr);
        // The letters bob up and down along a sine wave of 5% of the height, at most 9 units for
        // the 180-unit title.
        const double cy = h / 2 + std::sin(static_cast<double>(i) * 1.3) * h * 0.05;
        if (i + 1 == word.size()) {
            // The bite out of the last letter.
            cairo_push_group(cr);
            text(cr, ch, x + cw / 2, cy, size, colours[i], white, size * 0.09, true);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            // Three overlapping circles along the upper right side form the bite. Their centres
            // are 0.16 of the size apart and their radius is 0.12, so they join into one scalloped
            // edge instead of separate holes.
            for (int k = 0; k < 3; ++k) {
                circle(cr, x + cw + size * 0.02, cy - size * 0.3 + k * size * 0.16, size * 0.12);
            }
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        } else {
            text(cr, ch, x + cw / 2, cy, size, colours[i], white, size * 0.09, true);
        }
        cairo_restore(cr);
        x += cw + size * 0.06;
    }
}

void banner(cairo_t* cr, double w, double h, const std::string& s, Rgb base) {
    contactShadow(cr, w / 2, h * 0.9, w * 0.42, h * 0.07);
    // The tails are drawn first, so that the body hides their inner ends: they reach in to 0.16 w
    // while the body starts at 0.10 w. The darker shade and the slightly lower position make them
    // look folded behind.
    for (int side = -1; side <= 1; side += 2) {
        glossy(
            cr,
            [&](cairo_t* g) {
                const double x = side < 0 ? w * 0.02 : w * 0.98;
                const double inner = side < 0 ? w * 0.16 : w * 0.84;
                cairo_move_to(g, inner, h * 0.3);
                cairo_line_to(g, x, h * 0.3);
                // The notch of the swallowtail always points towards the middle of the banner: for
                // the left side the sign makes the step positive, for the right side negative. At
                // w = 420 the left tail has its tips at x = 8.4 and its notch at 25.2.
                cairo_line_to(g, x + side * -w * 0.04, h * 0.52);
                cairo_line_to(g, x, h * 0.74);
                cairo_line_to(g, inner, h * 0.74);
                cairo_close_path(g);
            },
            darker(base, 0.2), Finish{3.0, 0.7, 1, 1, true});
    }
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, w * 0.1, h * 0.18, w * 0.8, h * 0.5, 14); }, base,
        Finish{3.0, 0.9, 1, 1, true});
    text(cr, s, w / 2, h * 0.43, h * 0.3, cream, chocolate, h * 0.025, true);
}

// A record stamp: a slightly tilted rosette-edged seal with a ribbon banner across it, the
// text in capitals, as if pressed onto the panel.
void recordBadge(cairo_t* cr, double w, double h, const std::string& s, Rgb base) {
    const double cx = w / 2, cy = h / 2, r = h * 0.44;
    contactShadow(cr, cx, cy + r * 0.92, r * 1.1, r * 0.16);
    // The seal: a many-pointed rosette of the colour with a golden ring.
    glossy(
        cr, [&](cairo_t* g) { star(g, cx, cy, r, r * 0.88, 20); }, base,
        Finish{2.5, 0.8, 1, 1, true});
    setColour(cr, gold);
    cairo_set_line_width(cr, 3);
    circle(cr, cx, cy, r * 0.7);
    cairo_stroke(cr);
    sparkle(cr, cx, cy - r * 0.38, r * 0.2, 0.9);
    // The ribbon across the seal, with folded tails.
    const double bw = w * 0.94, bh = h * 0.36, bx = (w - bw) / 2, by = cy - bh / 2 + h * 0.08;
    for (int side = -1; side <= 1; side += 2) {
        glossy(
            cr,
            [&](cairo_t* g) {
                const double outer = side < 0 ? bx - w * 0.02 : bx + bw + w * 0.02;
                const double inner = side < 0 ? bx + w * 0.1 : bx + bw - w * 0.1;
                // The tails hang a quarter of the ribbon's height lower than the ribbon and reach
                // 0.04 w under it, so no gap opens between them once the ribbon is drawn on top.
                cairo_move_to(g, inner, by + bh * 0.25);
                cairo_line_to(g, outer, by + bh * 0.25);
                cairo_line_to(g, outer - side * w * 0.04, by + bh * 0.75);
                cairo_line_to(g, outer, by + bh * 1.25);
                cairo_line_to(g, inner, by + bh * 1.25);
                cairo_close_path(g);
            },
            darker(gold, 0.25), Finish{2.0, 0.6, 1, 1, true});
    }
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, bx + w * 0.06, by, bw - w * 0.12, bh, 8); }, gold,
        Finish{2.5, 0.9, 1, 1, true});
    text(cr, s, cx, by + bh / 2, bh * 0.56, cream, chocolate, bh * 0.07, true);
}

// The shade over the round behind the win popup: clear in the middle, darker towards the
// corners, stretched over the whole screen.
void vignette(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Stretching x by w / h turns the round gradient, set up for a square of side h, into an
    // ellipse centred on the picture, since h / 2 lands on w / 2. The clear middle has a radius of
    // 0.18 h. A corner lies about 0.707 h from the centre, inside the outer radius of 0.75 h, so
    // its opacity is about 0.62 and not the full 0.7.
    cairo_scale(cr, w / h, 1);
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(h / 2, h / 2, h * 0.18, h / 2, h / 2, h * 0.75);
    addStop(shade, 0, chocolate, 0);
    addStop(shade, 0.55, chocolate, 0.25);
    addStop(shade, 1, chocolate, 0.7);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}

// The celebration particles, white so that each system tints them: a curled confetti strip
// and a sparkle.
void confettiPicture(cairo_t* cr) {
    roundedRect(cr, 2, 5, 16, 8, 2.5);
    setColour(cr, white);
    cairo_fill(cr);
    // The light grey along the lower edge keeps some shading on the strip, which would look flat
    // in a single white.
    setColour(cr, hex(0xD8D8D8));
    cairo_rectangle(cr, 2, 10, 16, 3);
    cairo_fill(cr);
}

void sparklePicture(cairo_t* cr) {
    sparkle(cr, 16, 16, 15, 1.0);
    // The glow is laid over the sparkle to brighten its middle. It fades to nothing at 9 units,
    // the same radius as the circle that is filled, so no edge shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 9);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    circle(cr, 16, 16, 9);
    cairo_fill(cr);
}

// A picture of its own file (not on a sheet): `draw` paints a `w` x `h` surface.
bool writePicture(const std::string& path, int w, int h,
                  const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* surface = newSurface(w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    // The context can go before the file is written, because the surface holds the pixels and is
    // kept alive by its own reference. The surface is then released whether or not the write
    // succeeded.
    cairo_destroy(cr);
    const bool ok = writePng(surface, path);
    cairo_surface_destroy(surface);
    return ok;
}

void panelBorder(cairo_t* cr, double s) {
    // A 9-slice popup panel: milk fill, rounded chocolate border, a soft inner light.
    roundedRect(cr, 4, 6, s - 8, s - 8, 30);
    setColour(cr, chocolate, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 4, 2, s - 8, s - 8, 30);
    setColour(cr, hex(0x8A5A3C));
    cairo_fill(cr);
    roundedRect(cr, 12, 10, s - 24, s - 24, 22);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 10, 0, s - 14);
    addStop(fill, 0, lighter(milk, 0.3));
    addStop(fill, 1, milk);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    roundedRect(cr, 12, 10, s - 24, s - 24, 22);
    setColour(cr, white, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void frostingDrip(cairo_t* cr, double w, double h) {
    // Tileable along x (period = w).
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    // The right edge ends at 0.35 h, and the last drip comes back to the same height at x = 0.
    // This is what lets copies placed side by side continue each other's lower edge, so both
    // heights have to change together.
    cairo_line_to(cr, w, h * 0.35);
    const int drips = 4;
    // The drips run from right to left to continue the path from the right edge. The remainder
    // gives the depths 0.95, 0.55, 0.75 and 0.95 of h in that order, or 38, 22, 30 and 38 units
    // for h = 40, so even the longest stays inside the picture.
    for (int i = drips; i > 0; --i) {
        const double xa = w * i / drips, xb = w * (i - 1) / drips,
                     depth = h * (0.55 + 0.4 * ((i * 5) % 3) / 2);
        cairo_curve_to(cr, xa - w * 0.02, h * 0.35, xa - w * 0.06, depth, (xa + xb) / 2 + w * 0.02,
                       depth);
        cairo_curve_to(cr, (xa + xb) / 2 - w * 0.04, depth, xb + w * 0.04, h * 0.35, xb, h * 0.35);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(p, 0, white);
    addStop(p, 1, hex(0xFFE4EF));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, hex(0xE7A9C4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The get-hint popup's picture: a glossy little screen playing a video, with a lemon hint
// bubble ("?") at its corner.
void videoHint(cairo_t* cr, double w, double h) {
    const double sx = w * 0.06, sy = h * 0.12, sw = w * 0.7, sh = h * 0.7;
    contactShadow(cr, sx + sw / 2, sy + sh + h * 0.06, sw * 0.45, h * 0.05);
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, sx, sy, sw, sh, h * 0.12); }, sky,
        Finish{2.5, 0.9, 1, 1, true}, [&](cairo_t* g) {
            setColour(g, cream);
            roundedRect(g, sx + sw * 0.1, sy + sh * 0.12, sw * 0.8, sh * 0.76, h * 0.07);
            cairo_fill(g);
        });
    const double cx = sx + sw / 2, cy = sy + sh / 2, k = sh * 0.24;
    glossy(
        cr,
        [&](cairo_t* g) {
            cairo_new_sub_path(g);
            cairo_move_to(g, cx - k * 0.7, cy - k);
            cairo_line_to(g, cx + k, cy);
            cairo_line_to(g, cx - k * 0.7, cy + k);
            cairo_close_path(g);
        },
        cherry, Finish{2.0, 0.9, 1, 1, true});
    // The bubble is drawn after the screen because it covers the screen's upper right corner. At
    // 200 x 150 the screen ends at x = 152, and the bubble spans 127 to 193.
    const double bx = w * 0.8, by = h * 0.3, br = h * 0.22;
    glossy(
        cr, [&](cairo_t* g) { circle(g, bx, by, br); }, lemon, Finish{2.5, 1, 1, 1, true});
    text(cr, "?", bx, by, br * 1.5, chocolate, cream, br * 0.08, false);
    sparkle(cr, w * 0.93, h * 0.1, h * 0.08);
}

void backCandy(cairo_t* cr, double s) {
    menuCandy(cr, s, s * 0.8, cherry);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // This centre has to match the one menuCandy works out for itself, and it does so for s = 100:
    // 80 / 2 - 4 and 100 * 0.36 are both 36. At s = 200 they would be 76 and 72, and the cross
    // would sit too high on the candy.
    const double cx = s / 2, cy = s * 0.36, k = s * 0.12;
    // Both arms are stroked in the dark colour first and then in cream, so the cream arms join
    // cleanly where they cross. Outlining and filling one arm after the other would leave a dark
    // line through the middle. At s = 100 the border is 2 units wide on either side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass == 0 ? s * 0.09 : s * 0.05);
        setColour(cr, pass == 0 ? darker(cherry, 0.5) : cream);
        cairo_move_to(cr, cx - k, cy - k);
        cairo_line_to(cr, cx + k, cy + k);
        cairo_move_to(cr, cx + k, cy - k);
        cairo_line_to(cr, cx - k, cy + k);
        cairo_stroke(cr);
    }
}

// The more-games button of the menus' top-left corner: a glass jar of candies with a cherry
// lid and a bubblegum ribbon reading "more games" across it, inside a small margin.
void moreGamesJar(cairo_t* cr, double w, double h) {
    const double jx0 = w * 0.24, jx1 = w * 0.76, jtop = h * 0.3, jbottom = h * 0.86;
    // The same outline serves as the clip for the candies and as the glass drawn over them, so the
    // two can't drift apart.
    const auto jar = [&](cairo_t* g) {
        roundedRect(g, jx0, jtop, jx1 - jx0, jbottom - jtop, (jx1 - jx0) * 0.22);
    };
    contactShadow(cr, w / 2, jbottom + 2, (jx1 - jx0) * 0.55, h * 0.04);
    // The candies inside, piled from the bottom, clipped to the glass.
    cairo_save(cr);
    jar(cr);
    cairo_clip(cr);
    setColour(cr, hex(0xDDF1FF), 0.55);
    cairo_paint(cr);
    const Rgb colours[] = {cherry, lemon, mint, sky, grape, bubblegum, tangerine};
    Random rnd(808);
    const double r = (jx1 - jx0) * 0.12;
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        // Rows are 1.55 r apart, less than a candy's diameter, so they overlap like a pile, and
        // later rows lie over the earlier ones. At 200 x 180 r is 12.48 and the top row is centred
        // near y = 83, well below the jar's top at 54, which leaves some air under the lid.
        const double y = jbottom - r * (1.1 + row * 1.55);
        for (int col = 0; col < 5; ++col, ++n) {
            // Odd rows are shifted by 0.8 r to sit in the gaps of the row below. Their last candy
            // is centred around 8.7 r from the left, past the jar's width of about 8.3 r, and the
            // clip trims it at the glass.
            const double x = jx0 + r * (0.9 + col * 1.75 + (row % 2) * 0.8) + rnd.range(-2, 2);
            // `n` keeps counting across the rows. Steps of 3 through seven colours give the five
            // candies of a row different colours: the first row takes entries 0, 3, 6, 2 and 5,
            // the second 2, 5, 1, 4 and 0.
            const Rgb c = colours[(n * 3 + row) % 7];
            glossy(
                cr, [&](cairo_t* g) { circle(g, x, y + rnd.range(-2, 2), r); }, c,
                Finish{1.5, 1, 1, 1, true});
        }
    }
    cairo_restore(cr);
    // The glass: a pale tint, a bright rim and a highlight down its left side.
    jar(cr);
    setColour(cr, white, 0.18);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6FA9C9), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, white, 0.7);
    cairo_set_line_width(cr, 5);
    // The highlight uses plain units instead of fractions, so it suits the 200 x 180 picture and
    // would need new values at another size.
    cairo_move_to(cr, jx0 + 10, jtop + 18);
    cairo_curve_to(cr, jx0 + 6, jtop + 40, jx0 + 6, jbottom - 40, jx0 + 10, jbottom - 24);
    cairo_stroke(cr);
    // The lid and its knob.
    glossy(
        cr,
        [&](cairo_t* g) {
            roundedRect(g, jx0 - 6, jtop - h * 0.11, jx1 - jx0 + 12, h * 0.13, h * 0.05);
        },
        cherry, Finish{2.5, 1, 1, 1, true}, [&](cairo_t* g) {
            setColour(g, white, 0.35);
            for (double x = jx0 - 6; x < jx1 + 6; x += 14) {
                cairo_rectangle(g, x, jtop - h * 0.11, 6, h * 0.13);
            }
            cairo_fill(g);
        });
    glossy(
        cr, [&](cairo_t* g) { circle(g, w / 2, jtop - h * 0.14, h * 0.05); }, cherry,
        Finish{2.0, 1, 1, 1, true});
    // The ribbon across the jar, its tails folded back.
    const double ry0 = h * 0.6, ry1 = h * 0.78, rx0 = w * 0.06, rx1 = w * 0.94;
    // The tails go first and 8 units lower, and the ribbon then covers their inner ends. Their
    // tips lie at 0.02 w and 0.98 w, so 4 units stay free on either side of a 200-unit picture.
    for (int side = -1; side <= 1; side += 2) {
        const double outer = side < 0 ? rx0 - w * 0.04 : rx1 + w * 0.04;
        const double inner = side < 0 ? rx0 + w * 0.1 : rx1 - w * 0.1;
        glossy(
            cr,
            [&](cairo_t* g) {
                cairo_move_to(g, inner, ry0 + 8);
                cairo_line_to(g, outer, ry0 + 8);
                cairo_line_to(g, outer - side * w * 0.05, (ry0 + ry1) / 2 + 8);
                cairo_line_to(g, outer, ry1 + 8);
                cairo_line_to(g, inner, ry1 + 8);
                cairo_close_path(g);
            },
            darker(bubblegum, 0.25), Finish{2.5, 0.6, 1, 1, true});
    }
    glossy(
        cr, [&](cairo_t* g) { roundedRect(g, rx0, ry0, rx1 - rx0, ry1 - ry0, 8); }, bubblegum,
        Finish{2.5, 0.9, 1, 1, true});
    text(cr, "more games", w / 2, (ry0 + ry1) / 2, (ry1 - ry0) * 0.62, cream, chocolate,
         (ry1 - ry0) * 0.07, true);
}

// A label as the game screen shows it: anchored at `anchor` (fractions of its size) on `at`.
void panelLabel(cairo_t* cr, const std::string& s, Point at, Point anchor) {
    // Design space has y pointing up and cairo has it pointing down, hence the subtraction from
    // the screen height. An anchor of 0 puts the label's left or lower edge on the point, 1 the
    // right or upper edge. With anchor.x = 1, at.x = 700 and a text 80 wide, the centre is at 700
    // - 80 + 40 = 660. The font size stands in for the label's height.
    const double size = 34, w = textWidth(cr, s, size), h = size;
    const double cx = at.x - anchor.x * w + w / 2,
                 cy = kScreenHeight - (at.y - anchor.y * h + h / 2);
    text(cr, s, cx, cy, size, cream, chocolate, 3, true);
}

// Draws `draw` (made for a square of `size`) centred on the design-space point `at`.
void centredOn(cairo_t* cr, Point at, double size, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    // The position alone is converted from y up to y down. The drawing itself is not flipped,
    // since the icon functions already work with y pointing down.
    cairo_translate(cr, at.x - size / 2, kScreenHeight - at.y - size / 2);
    draw(cr);
    cairo_restore(cr);
}

// The game screen as the game will compose it, for reviewing backgrounds and panel together.
cairo_surface_t* gameScreen(const BackgroundLayout& layout, const BackgroundStyle& style,
                            const CandySet& set) {
    // The caller owns the returned surface and has to destroy it. The background goes first, then
    // the board, then the buttons and labels, each over what came before.
    cairo_surface_t* screen = newSurface(kScreenWidth, kScreenHeight);
    cairo_t* cr = cairo_create(screen);
    style.paint(cr, layout.board);
    // The cell picture is painted once for this style and handed to the board drawing, so it must
    // live until that call returns.
    cairo_surface_t* cell = newSurface(kCellPicture, kCellPicture);
    cairo_t* cc = cairo_create(cell);
    drawCellPicture(cc, style, layout.board.bottomAligned);
    cairo_destroy(cc);
    drawDealtBoard(cr, layout.board, cell, set);
    cairo_surface_destroy(cell);
    const auto button = [&](Point at, const std::function<void(cairo_t*)>& icon) {
        centredOn(cr, at, 96, [](cairo_t* c) { cracker(c, 96, false); });
        // The icon is raised by 2 design units because the cracker's disc is itself centred 2
        // units above the middle of its square. Without this the icon would sit low on the button.
        centredOn(cr, Point{at.x, at.y + 2}, 56, icon);
    };
    button(layout.music, [](cairo_t* c) { musicIcon(c, 56, false); });
    button(layout.hint, [](cairo_t* c) { glyphIcon(c, "?", 56, false); });
    button(layout.menu, [](cairo_t* c) { pauseIcon(c, 56); });
    centredOn(cr, layout.scoresIcon, 56, [](cairo_t* c) { scoresIcon(c, 56); });
    centredOn(cr, layout.timeIcon, 56, [](cairo_t* c) { timeIcon(c, 56); });
    panelLabel(cr, "1250", layout.scoresLabel, layout.scoresAnchor);
    panelLabel(cr, "01:42", layout.timeLabel, layout.timeAnchor);
    cairo_destroy(cr);
    return screen;
}

}  // namespace

bool drawInterface(const Output& out) {
    // The result is combined as `write(...) && ok`, with the call first. The other way round, the
    // first failure would skip all later writes; like this each output is still attempted and one
    // failure makes the final result false.
    bool ok = true;
    {
        Sheet ui;
        for (bool bad : {false, true}) {
            glyphIcon(ui.add(bad ? "question_mark_bad.png" : "question_mark.png", 56, 56), "?", 56,
                      bad);
        }
        pauseIcon(ui.add("pause_icon.png", 56, 56), 56);
        scoresIcon(ui.add("scores_icon.png", 56, 56), 56);
        timeIcon(ui.add("time_icon.png", 56, 56), 56);
        labelPicture(ui.add("hints_left.png", 260, 64), "hints left", 260, 64, 40, cream,
                     chocolate);
        for (int i = 0; i <= 9; ++i) {
            labelPicture(ui.add("hints_" + std::to_string(i) + ".png", 96, 110), std::to_string(i),
                         96, 110, 96, lemon, chocolate);
        }
        // File names count from 01 to 08, while smokePuff counts its frames from 0, hence i - 1.
        // The 8 passed as the number of frames must equal the loop's end, so that the last picture
        // reaches t = 1 and is almost faded out.
        for (int i = 1; i <= 8; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "smoke_%02d.png", i);
            smokePuff(ui.add(name, 112, 112), 112, i - 1, 8);
        }
        ok = ui.write(out.images + "game_ui") && ok;
        ok = ui.writeContactSheet(out.contactSheets + "sheet_game_ui.png", "game_ui.plist") && ok;
    }
    {
        Sheet menus;
        cracker(menus.add("kreker.png", 96, 96), 96, false);
        cracker(menus.add("kreker_bad.png", 96, 96), 96, true);
        musicIcon(menus.add("music_icon.png", 56, 56), 56, false);
        musicIcon(menus.add("music_icon_bad.png", 56, 56), 56, true);
        const std::pair<const char*, Rgb> candies[] = {{"candy_button_cherry.png", cherry},
                                                       {"candy_button_mint.png", mint},
                                                       {"candy_button_sky.png", sky},
                                                       {"candy_button_lemon.png", lemon},
                                                       {"candy_button_grape.png", grape}};
        for (const auto& [name, colour] : candies) {
            menuCandy(menus.add(name, 240, 160), 240, 160, colour);
        }
        backCandy(menus.add("back_candy.png", 100, 100), 100);
        videoHint(menus.add("video_hint.png", 200, 150), 200, 150);
        const char* labels[][2] = {{"label_play.png", "play"},
                                   {"label_rules.png", "rules"},
                                   {"label_about.png", "about"},
                                   {"label_replay.png", "replay"},
                                   {"label_menu.png", "menu"},
                                   {"label_quit.png", "quit"},
                                   {"label_restart.png", "restart"},
                                   {"label_help.png", "help"},
                                   {"label_yes.png", "yes"},
                                   {"label_no.png", "no"},
                                   {"label_shape.png", "shape"},
                                   {"label_background.png", "background"},
                                   {"label_best_score.png", "best score"},
                                   {"label_best_time.png", "best time"},
                                   {"label_main_goal.png", "Main goal"},
                                   {"label_line_types.png", "Line types"}};
        // A label's picture has to be given its size when it is added to the sheet, so the text is
        // measured beforehand. This one-pixel surface exists just to provide a context for that;
        // nothing is drawn on it.
        cairo_surface_t* scratch = newSurface(1, 1);
        cairo_t* measure = cairo_create(scratch);
        for (const auto& l : labels) {
            const std::string file = l[0];
            // The two headings are picked out by file name, so renaming one of them in the table
            // without changing this line would turn it into an ordinary label, smaller and white.
            const bool heading = file == "label_main_goal.png" || file == "label_line_types.png";
            const double size = heading ? 48 : 40;
            // One extra font size of width leaves half of it free on either side, enough for the
            // outline of 0.09 of the size. Fractions are cut off: the height is 64 for size 40 and
            // 76 for size 48.
            const int w = static_cast<int>(textWidth(measure, l[1], size) + size);
            const int h = static_cast<int>(size * 1.6);
            labelPicture(menus.add(file, w, h), l[1], w, h, size, heading ? cream : white,
                         chocolate);
        }
        cairo_destroy(measure);
        cairo_surface_destroy(scratch);
        const std::pair<const char*, std::pair<Rgb, Rgb>> cakes[] = {
            {"cake_shape.png", {hex(0xF6D7A7), bubblegum}},
            {"cake_background.png", {hex(0x8B5A33), mint}},
            {"cake_best_score.png", {hex(0xF2C27B), lemon}},
            {"cake_best_time.png", {hex(0xE8B8D8), sky}}};
        // Counting up gives neighbouring cakes different drips. The pattern repeats after three
        // seeds, so the fourth cake has the drips of the first in other colours.
        int seed = 0;
        for (const auto& [name, colours] : cakes) {
            cake(menus.add(name, 200, 170), 200, 170, colours.first, colours.second, seed++);
        }
        rope(menus.add("rope.png", 16, 128), 16, 128);
        caneArrow(menus.add("arrow_next.png", 90, 80), 90, 80, true);
        caneArrow(menus.add("arrow_prev.png", 90, 80), 90, 80, false);
        title(menus.add("title.png", 720, 180), 720, 180);
        banner(menus.add("win_title_record.png", 420, 140), 420, 140, "New record!", cherry);
        banner(menus.add("win_title.png", 420, 140), 420, 140, "Well done!", mint);
        recordBadge(menus.add("best_time_badge.png", 200, 104), 200, 104, "BEST TIME!", sky);
        recordBadge(menus.add("high_score_badge.png", 200, 104), 200, 104, "HIGH SCORE!", cherry);
        rateStar(menus.add("rate_star_0.png", 72, 72), 72, false);
        rateStar(menus.add("rate_star_1.png", 72, 72), 72, true);
        moreGamesJar(menus.add("more_games.png", 200, 180), 200, 180);
        // The diagrams join the same sheet, so they have to be added before it is written.
        addRulesDiagrams(menus);
        ok = menus.write(out.images + "menus") && ok;
        ok = menus.writeContactSheet(out.contactSheets + "sheet_menus.png", "menus.plist") && ok;
    }
    {
        Sheet shared;
        panelBorder(shared.add("panel_border.png", 120, 120), 120);
        frostingDrip(shared.add("panel_drip.png", 128, 40), 128, 40);
        ok = shared.write(out.images + "shared_elements") && ok;
        ok = shared.writeContactSheet(out.contactSheets + "sheet_shared_elements.png",
                                      "shared_elements.plist") &&
             ok;
    }
    ok = writePicture(out.images + "particles/confetti.png", 20, 20, confettiPicture) && ok;
    ok = writePicture(out.images + "particles/sparkle.png", 32, 32, sparklePicture) && ok;
    // Stretched over the whole screen, the shade is a file of its own: taken from a sheet, a
    // picture magnified this much can show a sliver of the transparent gap around it.
    ok = writePicture(out.images + "popups/win_shade.png", 128, 96,
                      [](cairo_t* cr) { vignette(cr, 128, 96); }) &&
         ok;
    {
        std::vector<BackgroundLayout> layouts;
        // If reading fails the result turns false, but the code carries on with whatever layouts
        // were filled in, possibly none.
        ok = readBackgroundLayouts(out.skinDescription, layouts) && ok;
        std::vector<std::pair<std::string, cairo_surface_t*>> screens;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const BackgroundStyle* style = findBackgroundStyle(layouts[i].id);
            // A layout whose id has no matching style counts as a failure, yet the others are
            // still drawn, so the contact sheet shows as many screens as possible.
            if (style == nullptr) {
                ok = false;
                continue;
            }
            screens.push_back(
                {layouts[i].id + " (game screen)",
                 gameScreen(layouts[i], *style, candySets()[i % candySets().size()])});
        }
        ok = writeContactSheet(out.contactSheets + "game_screens.png", "Game screens", screens, 0.5,
                               2) &&
             ok;
        // `screens` holds plain pointers that nothing else frees. The surfaces must stay alive
        // until the contact sheet has been drawn from them, so they are released here and not in
        // the loop that makes them.
        for (auto& [name, surface] : screens) {
            cairo_surface_destroy(surface);
        }
    }
    return ok;
}

}  // namespace art
