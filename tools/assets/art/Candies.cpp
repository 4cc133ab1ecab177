// The candy sets: twelve pictures each, every one with its own silhouette, drawn in a 100-unit
// box and scaled to the set's cell size.

#include "Candies.h"

#include <cmath>

#include "Draw.h"

namespace art {

namespace {

using namespace palette;

constexpr double OL = 4.4;  // outline, about 2.5 pt at the 56-point cell size

// The baseline finish: the empty initialiser leaves the fields at whatever Finish gives by
// default. jellyFinish() and bakedFinish() start from the same defaults, so a change there reaches
// the three sets together.
Finish candyFinish() {
    return {};
}

// Overrides three fields and takes the rest from the defaults of Finish. The alpha of 0.9 sets the
// fruit jellies apart from the sweets, and the gloss and contrast are a little stronger to match.
Finish jellyFinish() {
    Finish f;
    f.alpha = 0.9;
    f.gloss = 1.1;
    f.contrast = 1.1;
    return f;
}

// The matt counterpart of jellyFinish(): gloss falls to 0.35 and contrast to 0.8 while alpha stays
// at its default. Iced or creamy parts of the bakery pictures pass candyFinish() or a Finish of
// their own instead, so that they shine against the dough.
Finish bakedFinish() {
    Finish f;
    f.gloss = 0.35;
    f.contrast = 0.8;
    return f;
}

// Scatters n white grains over the rectangle from (x0, y0) to (x1, y1). The generator is built
// anew from the seed on each call, so a picture's grains do not depend on what was drawn before
// it; giving two pictures the same seed and rectangle would give them the same pattern. With n at
// zero nothing is drawn.
void sugar(cairo_t* cr, uint64_t seed, double x0, double y0, double x1, double y1, int n,
           double alpha = 0.75) {
    Random rnd(seed);
    for (int i = 0; i < n; ++i) {
        // The random numbers are taken in a fixed order: x, y, opacity, radius. An extra draw or a
        // swap here moves the grains that follow.
        const double x = rnd.range(x0, x1), y = rnd.range(y0, y1);
        // The factor varies the strength from grain to grain: the default alpha of 0.75 gives
        // opacities between 0.375 and 0.75.
        cairo_set_source_rgba(cr, 1, 1, 1, alpha * rnd.range(0.5, 1.0));
        circle(cr, x, y, rnd.range(0.9, 1.8));
        // Filled one by one, since a single path could not carry a different opacity for each
        // grain.
        cairo_fill(cr);
    }
}

// Draws a pointed leaf of length len whose stalk end sits at (x, y). The angle is in radians from
// the +x axis and, with y running down, grows clockwise: -M_PI / 2 points up and M_PI / 2 points
// down. The width follows from the length at a little under half of it, so a 20-unit leaf is about
// 9.8 units across.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
    glossy(
        cr,
        [&](cairo_t* c2) {
            // The outline is built along the x axis in a frame of its own. Cairo transforms points
            // as they are added and does not keep the path in the saved state, so the restore
            // below returns to the old frame without losing or moving the leaf.
            cairo_save(c2);
            cairo_translate(c2, x, y);
            cairo_rotate(c2, angle);
            cairo_move_to(c2, 0, 0);
            cairo_curve_to(c2, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
            cairo_curve_to(c2, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
            cairo_close_path(c2);
            cairo_restore(c2);
        },
        c, Finish{3.0, 0.6, 1, 1, true});
}

// Draws a stalk from (x0, y0) to (x1, y1). Both control points, at a third and two thirds of the
// height, are pushed sideways by bend, which shifts the middle of the curve by three quarters of
// it: a bend of 4 moves it 3 units to the right, a negative bend moves it left.
void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double bend) {
    tube(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, x0, y0);
            cairo_curve_to(c, x0 + bend, (y0 * 2 + y1) / 3, x1 + bend, (y0 + y1 * 2) / 3, x1, y1);
        },
        3.5, hex(0x6B8E23), 1.8);
}

// ---- sweets -----------------------------------------------------------------------------

void swirlDrop(cairo_t* cr) {
    // The shadow is painted first, here and in the other painters, because cairo lays later
    // drawing over earlier drawing and the candy has to cover it.
    contactShadow(cr, 50, 90, 26, 5);
    auto path = [](cairo_t* c) {
        cairo_move_to(c, 50, 10);
        cairo_curve_to(c, 62, 28, 82, 40, 82, 60);
        cairo_curve_to(c, 82, 80, 67, 90, 50, 90);
        cairo_curve_to(c, 33, 90, 18, 80, 18, 60);
        cairo_curve_to(c, 18, 40, 38, 28, 50, 10);
        cairo_close_path(c);
    };
    // The usual pattern of a painter: glossy() receives the outline as a callback, then the base
    // colour and the finish, and optionally a second callback that draws the details in the same
    // 100-unit box.
    glossy(cr, path, cherry, candyFinish(), [](cairo_t* c) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(c, 6);
        cairo_set_source_rgba(c, 1, 0.93, 0.9, 0.9);
        // Drops any path left on the context. With no current point the first cairo_line_to()
        // below acts as a move; otherwise a stray line would run from the old point to the start
        // of the spiral.
        cairo_new_path(c);
        for (int i = 0; i <= 60; ++i) {
            // As t goes from 0 to 1 the angle grows by 3.2 pi, which is 1.6 turns, and the radius
            // from 4 to 26. Sixty steps make 9.6 degrees each, short enough for the straight
            // pieces to look curved.
            const double t = i / 60.0, a = t * 3.2 * M_PI + 1.0, r = 4 + 22 * t;
            cairo_line_to(c, 50 + r * std::cos(a), 62 + r * std::sin(a) * 0.95);
        }
        cairo_stroke(c);
    });
}

// The two paper ends come first and the round body last. The ends start 24 units from the centre
// and the body reaches 27, so the body hides their points and leaves no gap.
void wrapped(cairo_t* cr) {
    contactShadow(cr, 50, 82, 36, 5);
    const Rgb end = lighter(tangerine, 0.2);
    // Runs for -1 and 1, so multiplying the x offsets by side mirrors one drawing to the left and
    // the right.
    for (int side = -1; side <= 1; side += 2) {
        glossy(
            cr,
            [side](cairo_t* c) {
                cairo_move_to(c, 50 + side * 24, 50);
                cairo_line_to(c, 50 + side * 46, 30);
                cairo_curve_to(c, 50 + side * 40, 44, 50 + side * 40, 56, 50 + side * 46, 70);
                cairo_close_path(c);
            },
            end, candyFinish(),
            [side](cairo_t* c) {
                cairo_set_line_width(c, 2);
                cairo_set_source_rgba(c, 0.6, 0.25, 0.0, 0.45);
                // Three creases fan out from the knot to heights 36, 50 and 64 at the outer edge.
                for (int i = 0; i < 3; ++i) {
                    cairo_move_to(c, 50 + side * 26, 50);
                    cairo_line_to(c, 50 + side * 46, 36 + i * 14);
                }
                cairo_stroke(c);
            });
    }
    glossy(
        cr, [](cairo_t* c) { ellipse(c, 50, 50, 27, 22); }, tangerine, candyFinish(),
        [](cairo_t* c) {
            cairo_set_source_rgba(c, 1, 0.95, 0.8, 0.8);
            // Seven slanted stripes, 6 units wide and 12 apart, so stripe and gap are equal. Each
            // leans 16 units to the left on its way down. They run from y 26 to 76 while the body
            // spans 28 to 72, so they cross it completely and rely on glossy() to keep details
            // inside the outline.
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(c, 40 + i * 12, 26);
                cairo_line_to(c, 46 + i * 12, 26);
                cairo_line_to(c, 30 + i * 12, 76);
                cairo_line_to(c, 24 + i * 12, 76);
                cairo_close_path(c);
            }
            cairo_fill(c);
        });
}

// Built from back to front: stick, shadow, disc. The stick begins at y 52 but the disc reaches
// down to 68, so the overlap hides its top end.
void lollipop(cairo_t* cr) {
    contactShadow(cr, 50, 93, 14, 3);
    glossy(
        cr, [](cairo_t* c) { roundedRect(c, 46, 52, 8, 42, 4); }, cream, candyFinish());
    // A second, weaker shadow just below the disc. It has to come after the stick, which it
    // darkens, and before the disc, which would otherwise be darkened too.
    contactShadow(cr, 50, 72, 26, 4, 0.2);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 38, 30); }, bubblegum, candyFinish(),
        [](cairo_t* c) {
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(c, 7);
            cairo_set_source_rgba(c, 1, 0.95, 0.98, 0.92);
            cairo_new_path(c);
            for (int i = 0; i <= 80; ++i) {
                // Two and a half turns with the radius growing from 2 to 29. The stroke is 7 wide,
                // so at the end it reaches 32.5, past the 30-unit disc, and its outer edge is cut
                // by the disc's outline.
                const double t = i / 80.0, a = t * 5 * M_PI, r = 2 + 27 * t;
                cairo_line_to(c, 50 + r * std::cos(a), 38 + r * std::sin(a));
            }
            cairo_stroke(c);
        });
}

void heartGummy(cairo_t* cr) {
    contactShadow(cr, 50, 88, 28, 5);
    glossy(
        cr, [](cairo_t* c) { heart(c, 50, 48, 38); }, hex(0xD92B45), jellyFinish(),
        [](cairo_t* c) {
            cairo_set_source_rgba(c, 1, 0.7, 0.75, 0.35);
            // A smaller heart, set 2 units lower and mostly transparent, gives the gummy a paler
            // core.
            heart(c, 50, 50, 24);
            cairo_fill(c);
        });
}

void starCandy(cairo_t* cr) {
    contactShadow(cr, 50, 88, 30, 5);
    // A star with one point up reaches its full radius of 43 above the centre but only 43 * cos(36
    // degrees), about 35, below it. The centre at y 53 instead of 50 makes up for this: such a
    // star spans about 10 to 88.
    auto path = [](cairo_t* c) { star(c, 50, 53, 43, 20, 5); };
    cairo_save(cr);
    glossy(cr, path, lemon, candyFinish(), [](cairo_t* c) {
        cairo_set_source_rgba(c, 1, 1, 0.85, 0.5);
        // Shares the centre of the outline and nearly its ratio of inner to outer radius (11 / 24
        // against 20 / 43), so the pale star keeps an even border. Move both together.
        star(c, 50, 53, 24, 11, 5);
        cairo_fill(c);
    });
    cairo_restore(cr);
}

void gumdrop(cairo_t* cr) {
    contactShadow(cr, 50, 86, 34, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 78);
            cairo_curve_to(c, 12, 40, 30, 16, 50, 16);
            cairo_curve_to(c, 70, 16, 88, 40, 86, 78);
            cairo_curve_to(c, 70, 86, 30, 86, 14, 78);
            cairo_close_path(c);
        },
        mint, candyFinish(), [](cairo_t* c) { sugar(c, 11, 14, 16, 86, 84, 70, 0.85); });
}

void jellyBean(cairo_t* cr) {
    contactShadow(cr, 50, 80, 36, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 50, 50);
            // The order matters: points are scaled first, then turned, then moved. Scaling
            // unevenly after the turn would skew the bean. The angle of -0.35 lifts its right end
            // by about 20 degrees.
            cairo_rotate(c, -0.35);
            cairo_scale(c, 1.1, 1.3);
            cairo_move_to(c, -38, -2);
            cairo_curve_to(c, -40, -24, -14, -26, 0, -18);
            cairo_curve_to(c, 14, -26, 40, -24, 38, -2);
            cairo_curve_to(c, 36, 22, -36, 22, -38, -2);
            cairo_close_path(c);
            // Restoring before glossy() uses the path keeps the uneven scale away from whatever it
            // strokes or shades; the bean's outline stays as built.
            cairo_restore(c);
        },
        grape, jellyFinish());
}

void peppermint(cairo_t* cr) {
    contactShadow(cr, 50, 88, 32, 5);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 50, 36); }, hex(0xFFF8F0), candyFinish(),
        [](cairo_t* c) {
            setColour(c, cherry);
            // Eight curved blades, 45 degrees apart. Each leaves the centre, bends to the rim
            // between a + 0.25 and a + 0.55, and returns on a similar curve, so it takes 0.3 of
            // the 0.785 radians available there and leaves the rest white.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(c, 50, 50);
                cairo_curve_to(c, 50 + 20 * std::cos(a), 50 + 20 * std::sin(a),
                               50 + 36 * std::cos(a + 0.1), 50 + 36 * std::sin(a + 0.1),
                               50 + 40 * std::cos(a + 0.25), 50 + 40 * std::sin(a + 0.25));
                // This edge is a straight chord at radius 40. Its middle is still about 39.6 from
                // the centre, outside the 36-unit disc, so the flat cut does not show.
                cairo_line_to(c, 50 + 40 * std::cos(a + 0.55), 50 + 40 * std::sin(a + 0.55));
                cairo_curve_to(c, 50 + 30 * std::cos(a + 0.45), 50 + 30 * std::sin(a + 0.45),
                               50 + 16 * std::cos(a + 0.35), 50 + 16 * std::sin(a + 0.35), 50, 50);
            }
            cairo_fill(c);
            setColour(c, hex(0xFFF8F0));
            // Covers the point where the blades meet with a small disc of the base colour.
            circle(c, 50, 50, 6);
            cairo_fill(c);
        });
}

void candyCorn(cairo_t* cr) {
    contactShadow(cr, 50, 88, 32, 5);
    auto path = [](cairo_t* c) {
        cairo_move_to(c, 50, 10);
        cairo_curve_to(c, 58, 10, 84, 66, 84, 76);
        cairo_curve_to(c, 84, 86, 16, 86, 16, 76);
        cairo_curve_to(c, 16, 66, 42, 10, 50, 10);
        cairo_close_path(c);
    };
    // The base colour is the middle band. The details add yellow from y 62 down and near-white
    // down to y 34, as rectangles the full width of the box, so the curved sides come from the
    // outline alone.
    glossy(cr, path, tangerine, candyFinish(), [](cairo_t* c) {
        setColour(c, hex(0xFFC21F));
        cairo_rectangle(c, 0, 62, 100, 40);
        cairo_fill(c);
        setColour(c, hex(0xFFFDF5));
        cairo_rectangle(c, 0, 0, 100, 34);
        cairo_fill(c);
    });
}

void chocolateSquare(cairo_t* cr) {
    contactShadow(cr, 50, 88, 36, 5);
    glossy(
        cr, [](cairo_t* c) { roundedRect(c, 14, 14, 72, 72, 10); }, cocoa, candyFinish(),
        [](cairo_t* c) {
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // Tiles of 19 units at a step of 21.5 leave grooves of 2.5. The last tile ends
                    // at 19 + 43 + 19 = 81, which gives the same 5-unit margin as at the start of
                    // the bar, whose sides are at 14 and 86.
                    const double x = 19 + i * 21.5, y = 19 + j * 21.5;
                    setColour(c, darker(cocoa, 0.35));
                    roundedRect(c, x, y, 19, 19, 3);
                    cairo_fill(c);
                    setColour(c, lighter(cocoa, 0.12));
                    // The lighter face leaves 1.5 units of the dark tile at the left and top but
                    // 2.5 at the right and bottom, which makes the tile look raised.
                    roundedRect(c, x + 1.5, y + 1.5, 15, 15, 3);
                    cairo_fill(c);
                    cairo_set_source_rgba(c, 1, 0.9, 0.8, 0.25);
                    cairo_rectangle(c, x + 3, y + 3, 11, 3);
                    cairo_fill(c);
                }
            }
        });
}

void donut(cairo_t* cr) {
    contactShadow(cr, 50, 88, 36, 5);
    auto ring = [](cairo_t* c) {
        circle(c, 50, 50, 38);
        // Starts a separate subpath, so that no line joins the outer circle to the hole.
        cairo_new_sub_path(c);
        cairo_arc_negative(c, 50, 50, 12, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    // Dough first, icing second. The icing's hole has radius 15 against 12 in the dough, and its
    // wavy edge stays within 34.5 of 38 units, so dough shows on both sides of it.
    glossy(cr, ring, caramel, bakedFinish());
    auto icing = [](cairo_t* c) {
        cairo_new_sub_path(c);
        for (int i = 0; i <= 72; ++i) {
            // Seven waves around the ring, with the radius swinging between 27.5 and 34.5. The
            // centre is 2 units above the dough's, which leaves a wider strip of dough at the
            // bottom.
            const double a = i * 2 * M_PI / 72, r = 31 + 3.5 * std::sin(a * 7);
            cairo_line_to(c, 50 + r * std::cos(a), 48 + r * std::sin(a));
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // The outer edge was traced with growing angles and this one runs from 2 * M_PI back to 0.
        // Under cairo's default winding rule the opposite directions cancel, which opens the hole;
        // cairo_arc() here would fill it.
        cairo_arc_negative(c, 50, 49, 15, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    glossy(cr, icing, bubblegum, Finish{3.0, 1, 1, 1, true}, [](cairo_t* c) {
        Random rnd(7);
        const Rgb colours[] = {lemon, sky, mint, cream, grape};
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(c, 3.2);
        for (int i = 0; i < 22; ++i) {
            // Angle around the ring, distance from the centre and tilt of one sprinkle. Half a
            // turn of tilt is enough, as a line looks the same when turned by M_PI. The fixed seed
            // and the order of these three draws settle the pattern.
            const double a = rnd.range(0, 2 * M_PI), d = rnd.range(19, 30), t = rnd.range(0, M_PI);
            const double x = 50 + d * std::cos(a), y = 48 + d * std::sin(a);
            // Colours go round in turn instead of being drawn at random, so the five appear almost
            // equally often: 22 sprinkles give the first two 5 each and the others 4. Each needs
            // its own stroke for its colour.
            setColour(c, colours[i % 5]);
            cairo_move_to(c, x - 3 * std::cos(t), y - 3 * std::sin(t));
            cairo_line_to(c, x + 3 * std::cos(t), y + 3 * std::sin(t));
            cairo_stroke(c);
        }
    });
}

// Painted from the bottom up: paper case, cream, stalk, cherry. The cream hangs to about y 62 and
// covers the case's upper edge at 56, and the cherry covers the foot of the stalk.
void cupcake(cairo_t* cr) {
    contactShadow(cr, 50, 92, 28, 4);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 22, 56);
            cairo_line_to(c, 78, 56);
            cairo_line_to(c, 70, 90);
            cairo_line_to(c, 30, 90);
            cairo_close_path(c);
        },
        sky, candyFinish(),
        [](cairo_t* c) {
            cairo_set_line_width(c, 2.5);
            cairo_set_source_rgba(c, 0.1, 0.3, 0.6, 0.45);
            for (int i = 0; i < 7; ++i) {
                // The pleats are 8 units apart at the top and 5.7 at the bottom, so they lean
                // inwards with the sides of the case. Changing the case's corners means changing
                // both steps.
                cairo_move_to(c, 27 + i * 8, 56);
                cairo_line_to(c, 33 + i * 5.7, 90);
            }
            cairo_stroke(c);
        });
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 16, 58);
            cairo_curve_to(c, 10, 46, 22, 38, 30, 40);
            cairo_curve_to(c, 28, 26, 44, 20, 52, 26);
            cairo_curve_to(c, 60, 18, 76, 26, 72, 40);
            cairo_curve_to(c, 82, 40, 90, 50, 84, 58);
            cairo_curve_to(c, 62, 64, 38, 64, 16, 58);
            cairo_close_path(c);
        },
        cream, candyFinish(),
        [](cairo_t* c) {
            cairo_set_source_rgba(c, 0.8, 0.6, 0.4, 0.35);
            cairo_set_line_width(c, 2.5);
            cairo_move_to(c, 22, 50);
            cairo_curve_to(c, 40, 56, 62, 56, 80, 50);
            cairo_move_to(c, 32, 40);
            cairo_curve_to(c, 44, 44, 58, 44, 70, 40);
            cairo_stroke(c);
        });
    stem(cr, 52, 18, 58, 6, 4);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 22, 9); }, cherry, candyFinish());
}

// ---- fruit jellies ------------------------------------------------------------------------

void jellySugar(cairo_t* cr, uint64_t seed) {
    // One sugar setting for the jellies: 45 grains over nearly the whole box, whatever the fruit's
    // shape. It is called from the detail callbacks, because grains that miss the fruit have to be
    // cut off by its outline. The seeds passed in differ, so no two fruits share a pattern.
    sugar(cr, seed, 8, 8, 92, 92, 45, 0.7);
}

void strawberry(cairo_t* cr) {
    contactShadow(cr, 50, 90, 26, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 50, 90);
            cairo_curve_to(c, 30, 84, 14, 56, 16, 38);
            cairo_curve_to(c, 18, 24, 36, 22, 50, 26);
            cairo_curve_to(c, 64, 22, 82, 24, 84, 38);
            cairo_curve_to(c, 86, 56, 70, 84, 50, 90);
            cairo_close_path(c);
        },
        cherry, jellyFinish(),
        [](cairo_t* c) {
            for (int row = 0; row < 5; ++row) {
                // Rows of 6, 5, 4, 3 and 2 seeds follow the narrowing berry. Odd rows shift by
                // another 5 units, half the spacing, to stagger them: the first row starts at x
                // 26, the second at 26 + 4 + 5 = 35.
                for (int i = 0; i < 6 - row; ++i) {
                    const double x = 26 + row * 4 + i * 10 + (row % 2) * 5, y = 38 + row * 10;
                    setColour(c, hex(0xFFE38A));
                    ellipse(c, x, y, 1.6, 2.6);
                    cairo_fill(c);
                }
            }
            jellySugar(c, 21);
        });
    for (int i = 0; i < 5; ++i) {
        // The angle comes to M_PI / 2 + (i - 2) * 0.6, so the middle leaf points straight down and
        // the others spread to both sides. They are drawn after the berry because they lie on top
        // of it.
        leaf(cr, 50, 26, 20, -M_PI / 2 + (i - 2) * 0.6 + M_PI, hex(0x4CBB47));
    }
}

void orangeSlice(cairo_t* cr) {
    contactShadow(cr, 50, 80, 38, 5);
    auto half = [](cairo_t* c) {
        cairo_move_to(c, 10, 72);
        // With y running down, angles from M_PI to 2 * M_PI trace the upper half of the circle.
        // The move above is already at the start of the arc, so no extra line appears.
        cairo_arc(c, 50, 72, 40, M_PI, 2 * M_PI);
        cairo_close_path(c);
    };
    glossy(cr, half, tangerine, jellyFinish(), [](cairo_t* c) {
        setColour(c, hex(0xFFC98A), 0.9);
        cairo_set_line_width(c, 5);
        cairo_arc(c, 50, 72, 35, M_PI, 2 * M_PI);
        cairo_stroke(c);
        cairo_set_line_width(c, 2.5);
        setColour(c, hex(0xFFE1B8), 0.9);
        // Five lines make six segments of 30 degrees; i = 3 gives the vertical one, up to (50,
        // 40). Values 0 and 6 are left out because they would lie along the flat edge.
        for (int i = 1; i < 6; ++i) {
            const double a = M_PI + i * M_PI / 6;
            cairo_move_to(c, 50, 72);
            cairo_line_to(c, 50 + 32 * std::cos(a), 72 + 32 * std::sin(a));
        }
        cairo_stroke(c);
        jellySugar(c, 22);
    });
}

void lemonWedge(cairo_t* cr) {
    contactShadow(cr, 48, 86, 34, 5);
    auto wedge = [](cairo_t* c) {
        cairo_move_to(c, 20, 80);
        // A quarter circle from straight up to straight right. Cairo joins the current point to
        // the start of an arc, which draws the left side of the wedge; closing the path adds the
        // lower one.
        cairo_arc(c, 20, 80, 62, -M_PI / 2, 0);
        cairo_close_path(c);
    };
    glossy(cr, wedge, lemon, jellyFinish(), [](cairo_t* c) {
        setColour(c, hex(0xFFF4B8), 0.95);
        cairo_set_line_width(c, 5);
        cairo_arc(c, 20, 80, 56, -M_PI / 2, 0);
        cairo_stroke(c);
        cairo_set_line_width(c, 2.5);
        // Three lines at steps of 22.5 degrees split the quarter into four segments, leaving out
        // the two straight sides.
        for (int i = 1; i < 4; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 8;
            cairo_move_to(c, 20, 80);
            cairo_line_to(c, 20 + 52 * std::cos(a), 80 + 52 * std::sin(a));
        }
        cairo_stroke(c);
        jellySugar(c, 23);
    });
}

void limeRound(cairo_t* cr) {
    contactShadow(cr, 50, 88, 32, 5);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 50, 37); }, hex(0x7ED957), jellyFinish(),
        [](cairo_t* c) {
            setColour(c, hex(0xE6FFB8), 0.95);
            cairo_set_line_width(c, 4.5);
            circle(c, 50, 50, 32);
            // The ring is stroked by itself because the segment lines below use a thinner pen, and
            // a path is stroked with one width.
            cairo_stroke(c);
            for (int i = 0; i < 8; ++i) {
                // The extra M_PI / 8 turns the spokes by half a step, so that none is exactly
                // horizontal or vertical.
                const double a = i * M_PI / 4 + M_PI / 8;
                cairo_move_to(c, 50, 50);
                cairo_line_to(c, 50 + 29 * std::cos(a), 50 + 29 * std::sin(a));
            }
            cairo_set_line_width(c, 2.5);
            cairo_stroke(c);
            circle(c, 50, 50, 4);
            cairo_fill(c);
            jellySugar(c, 24);
        });
}

void grapes(cairo_t* cr) {
    contactShadow(cr, 50, 92, 20, 4);
    stem(cr, 50, 18, 56, 6, 4);
    leaf(cr, 54, 14, 22, -0.3, hex(0x4CBB47));
    // Centres of the grapes, from the top row down. Neighbours in a row are 16 apart with a radius
    // of 10, so they overlap by 4 units, and lower rows, painted later, lie over the upper ones.
    const double pos[][2] = {{34, 30}, {50, 28}, {66, 30}, {26, 46}, {42, 46}, {58, 46}, {74, 46},
                             {34, 62}, {50, 62}, {66, 62}, {42, 77}, {58, 77}, {50, 90}};
    for (const auto& p : pos) {
        if (p[1] > 88) {
            continue;
        }
        glossy(
            cr, [&p](cairo_t* c) { circle(c, p[0], p[1], 10); }, grape, jellyFinish());
    }
}

void cherries(cairo_t* cr) {
    contactShadow(cr, 50, 90, 34, 5);
    // Both stalks end at (54, 14), where the leaf also starts, so the cherries read as a pair;
    // move the three together. The lower ends lie inside the fruits, which are painted afterwards
    // and hide them.
    stem(cr, 30, 64, 54, 14, -6);
    stem(cr, 70, 66, 54, 14, 8);
    leaf(cr, 54, 14, 24, -0.2, hex(0x4CBB47));
    glossy(
        cr, [](cairo_t* c) { circle(c, 30, 68, 18); }, cherry, jellyFinish(),
        [](cairo_t* c) { jellySugar(c, 25); });
    glossy(
        cr, [](cairo_t* c) { circle(c, 70, 70, 18); }, cherry, jellyFinish(),
        [](cairo_t* c) { jellySugar(c, 26); });
}

void watermelon(cairo_t* cr) {
    contactShadow(cr, 50, 90, 20, 4);
    auto wedge = [](cairo_t* c) {
        cairo_move_to(c, 50, 92);
        cairo_line_to(c, 12, 26);
        cairo_curve_to(c, 30, 12, 70, 12, 88, 26);
        cairo_close_path(c);
    };
    glossy(cr, wedge, hex(0xFF4F6D), jellyFinish(), [](cairo_t* c) {
        setColour(c, hex(0x3DAA5C));
        cairo_move_to(c, 0, 24);
        cairo_curve_to(c, 30, 8, 70, 8, 100, 24);
        cairo_line_to(c, 100, 0);
        cairo_line_to(c, 0, 0);
        cairo_fill(c);
        setColour(c, hex(0xF2FFE6));
        cairo_set_line_width(c, 5);
        cairo_move_to(c, 6, 29);
        // The pale band is bowed like the top of the wedge but runs slightly lower: its middle is
        // at y 19.25, where the wedge's edge is at 15.5.
        cairo_curve_to(c, 30, 16, 70, 16, 94, 29);
        cairo_stroke(c);
        const double seeds[][2] = {{36, 38}, {50, 36}, {64, 38}, {42, 52}, {58, 52}, {50, 66}};
        for (const auto& s : seeds) {
            setColour(c, chocolate);
            ellipse(c, s[0], s[1], 2.2, 3.4);
            cairo_fill(c);
        }
        jellySugar(c, 27);
    });
}

void banana(cairo_t* cr) {
    contactShadow(cr, 50, 84, 36, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 30);
            cairo_curve_to(c, 20, 66, 56, 80, 88, 56);
            cairo_line_to(c, 90, 50);
            cairo_curve_to(c, 62, 62, 36, 56, 24, 26);
            cairo_close_path(c);
        },
        hex(0xFFD93F), jellyFinish(),
        [](cairo_t* c) {
            setColour(c, hex(0xB8860B), 0.5);
            cairo_set_line_width(c, 2);
            cairo_move_to(c, 19, 30);
            cairo_curve_to(c, 28, 60, 58, 70, 88, 54);
            cairo_stroke(c);
            jellySugar(c, 28);
        });
    // The stalk end is painted straight onto the picture after the body, so it covers the body's
    // blunt end, gets no gloss and is not limited by the banana's outline.
    setColour(cr, hex(0x6B4A1E));
    roundedRect(cr, 13, 22, 11, 8, 2);
    cairo_fill(cr);
}

void blueberry(cairo_t* cr) {
    contactShadow(cr, 50, 88, 32, 5);
    glossy(
        cr, [](cairo_t* c) { ellipse(c, 50, 52, 38, 35); }, hex(0x3F6FE0), jellyFinish(),
        [](cairo_t* c) {
            setColour(c, hex(0x1E3A8A), 0.85);
            // The crown is a dark star with a pale dot at the same centre, so the two have to move
            // together.
            star(c, 50, 30, 11, 5, 5);
            cairo_fill(c);
            setColour(c, hex(0x9DB8FF), 0.6);
            circle(c, 50, 30, 3);
            cairo_fill(c);
            jellySugar(c, 29);
        });
}

void peach(cairo_t* cr) {
    contactShadow(cr, 50, 90, 32, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 50, 28);
            cairo_curve_to(c, 64, 16, 88, 26, 88, 52);
            cairo_curve_to(c, 88, 76, 70, 90, 50, 90);
            cairo_curve_to(c, 30, 90, 12, 76, 12, 52);
            cairo_curve_to(c, 12, 26, 36, 16, 50, 28);
            cairo_close_path(c);
        },
        hex(0xFF9A6B), jellyFinish(),
        [](cairo_t* c) {
            // The blush fades to zero opacity at radius 30 and stays transparent beyond it, so
            // cairo_paint() can cover the whole area without leaving an edge.
            cairo_pattern_t* blush = cairo_pattern_create_radial(64, 62, 0, 64, 62, 30);
            addStop(blush, 0, hex(0xF0506E), 0.6);
            addStop(blush, 1, hex(0xF0506E), 0);
            cairo_set_source(c, blush);
            cairo_paint(c);
            // The context holds its own reference to the pattern while it is the source. This
            // gives up ours, without which the pattern would leak.
            cairo_pattern_destroy(blush);
            setColour(c, hex(0xC0503A), 0.6);
            cairo_set_line_width(c, 2.5);
            cairo_move_to(c, 50, 30);
            cairo_curve_to(c, 40, 48, 42, 70, 50, 88);
            cairo_stroke(c);
            jellySugar(c, 30);
        });
    leaf(cr, 52, 24, 22, -0.5, hex(0x4CBB47));
}

void pear(cairo_t* cr) {
    contactShadow(cr, 50, 91, 30, 5);
    // The stalk goes under the body, which covers its foot at y 18, while the leaf is added last
    // and lies in front.
    stem(cr, 50, 18, 54, 6, 3);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 50, 16);
            cairo_curve_to(c, 62, 16, 64, 36, 70, 46);
            cairo_curve_to(c, 86, 62, 82, 90, 50, 90);
            cairo_curve_to(c, 18, 90, 14, 62, 30, 46);
            cairo_curve_to(c, 36, 36, 38, 16, 50, 16);
            cairo_close_path(c);
        },
        hex(0xB5D94A), jellyFinish(), [](cairo_t* c) { jellySugar(c, 31); });
    leaf(cr, 53, 16, 18, -0.4, hex(0x4CBB47));
}

void pineapple(cairo_t* cr) {
    contactShadow(cr, 50, 92, 26, 4);
    for (int i = 0; i < 5; ++i) {
        // Leaves fan out around straight up, 0.38 radians or about 22 degrees apart. They precede
        // the body so that it covers the point where they meet.
        leaf(cr, 50, 36, 28, -M_PI / 2 + (i - 2) * 0.38, hex(0x3DAA5C));
    }
    glossy(
        cr, [](cairo_t* c) { ellipse(c, 50, 63, 26, 28); }, hex(0xFFB52E), jellyFinish(),
        [](cairo_t* c) {
            setColour(c, hex(0xB8650B), 0.55);
            cairo_set_line_width(c, 2.2);
            // Nine pairs of crossing lines, 11 units apart, form the diamond pattern. They run
            // from y 30 to 96, 5 units beyond the body at both ends, so the pattern reaches its
            // edge everywhere.
            for (int i = -4; i <= 4; ++i) {
                cairo_move_to(c, 50 + i * 11 - 30, 30);
                cairo_line_to(c, 50 + i * 11 + 30, 96);
                cairo_move_to(c, 50 + i * 11 + 30, 30);
                cairo_line_to(c, 50 + i * 11 - 30, 96);
            }
            cairo_stroke(c);
            jellySugar(c, 32);
        });
}

// ---- bakery ---------------------------------------------------------------------------------

const Rgb dough = hex(0xE0A458), crust = hex(0xC27C38);

// The bakery's counterpart of sugar(): n specks over nearly the whole box, about half darker and
// half lighter than c, at one fixed opacity. Pass the dough's own colour as c so that both kinds
// stand out evenly. Meant for detail callbacks, where the outline cuts off specks that miss.
void crumbs(cairo_t* cr, uint64_t seed, Rgb c, int n) {
    Random rnd(seed);
    for (int i = 0; i < n; ++i) {
        setColour(cr, rnd.next() < 0.5 ? darker(c, 0.25) : lighter(c, 0.25), 0.55);
        circle(cr, rnd.range(5, 95), rnd.range(5, 95), rnd.range(0.6, 1.5));
        cairo_fill(cr);
    }
}

void cookie(cairo_t* cr) {
    contactShadow(cr, 50, 88, 34, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            for (int i = 0; i < 48; ++i) {
                const double a = i * 2 * M_PI / 48;
                // Two waves of different frequency, 9 and 5 per turn, keep the edge irregular. The
                // radius cannot leave the range 34 to 40, so the cookie stays inside the box.
                const double r = 37 + 1.8 * std::sin(a * 9) + 1.2 * std::cos(a * 5);
                cairo_line_to(c, 50 + r * std::cos(a), 50 + r * std::sin(a));
            }
            cairo_close_path(c);
        },
        hex(0xD9A05B), bakedFinish(),
        [](cairo_t* c) {
            crumbs(c, 41, hex(0xD9A05B), 60);
            const double chips[][2] = {{36, 34}, {60, 30}, {68, 52}, {46, 54}, {30, 62}, {56, 72}};
            for (const auto& p : chips) {
                setColour(c, hex(0x3B2314));
                // The x position doubles as the rotation in radians, a cheap way to tilt the chips
                // differently: 36 is five full turns and about 4.58 radians more.
                ellipse(c, p[0], p[1], 5.5, 4.5, p[0]);
                cairo_fill(c);
                cairo_set_source_rgba(c, 1, 1, 1, 0.3);
                circle(c, p[0] - 1.5, p[1] - 1.5, 1.4);
                cairo_fill(c);
            }
        });
}

void croissant(cairo_t* cr) {
    contactShadow(cr, 50, 82, 38, 5);
    // Centre and radii of each segment, matched by index with the angles below. The order is the
    // painting order: outer tips, then the inner pair, then the middle, so each segment overlaps
    // its outer neighbour.
    const double segs[][4] = {
        {14, 62, 10, 14}, {86, 62, 10, 14}, {26, 50, 13, 20}, {74, 50, 13, 20}, {50, 44, 17, 25}};
    const double angles[] = {0.9, -0.9, 0.5, -0.5, 0};
    for (int i = 0; i < 5; ++i) {
        const auto& s = segs[i];
        const double a = angles[i];
        glossy(
            cr, [&](cairo_t* c) { ellipse(c, s[0], s[1], s[2], s[3], a); }, hex(0xE8A94A),
            bakedFinish(),
            [&](cairo_t* c) {
                setColour(c, hex(0xFFF0C8), 0.35);
                cairo_set_line_width(c, 2);
                // The highlight is scaled from the segment itself: for the middle one, with radii
                // 17 and 25, it sits 7.5 units above the centre with radii 10.2 and 12.5.
                ellipse(c, s[0], s[1] - s[3] * 0.3, s[2] * 0.6, s[3] * 0.5, a);
                cairo_stroke(c);
            });
    }
}

// Stacked from the bottom: lower shell, cream, upper shell. Each layer overlaps the one before, so
// the order decides what is seen at the seams.
void macaron(cairo_t* cr) {
    contactShadow(cr, 50, 84, 36, 5);
    glossy(
        cr, [](cairo_t* c) { roundedRect(c, 14, 54, 72, 24, 12); }, hex(0xFF8FC0), bakedFinish());
    glossy(
        cr, [](cairo_t* c) { roundedRect(c, 16, 44, 68, 14, 6); }, cream, bakedFinish());
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 12, 46);
            cairo_curve_to(c, 12, 18, 88, 18, 88, 46);
            cairo_curve_to(c, 70, 50, 30, 50, 12, 46);
            cairo_close_path(c);
        },
        hex(0xFF8FC0), bakedFinish(),
        [](cairo_t* c) {
            setColour(c, darker(hex(0xFF8FC0), 0.2), 0.6);
            // Twelve dots from x 16 to 84.2 make the ruffled foot along the lower edge of the
            // upper shell.
            for (int i = 0; i < 12; ++i) {
                circle(c, 16 + i * 6.2, 46, 2.4);
            }
            cairo_fill(c);
        });
}

// Built like the cupcake: the case first, then a dome whose lower edge sags to about y 62 and
// hides the case's rim at 54.
void muffin(cairo_t* cr) {
    contactShadow(cr, 50, 92, 28, 4);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 24, 54);
            cairo_line_to(c, 76, 54);
            cairo_line_to(c, 68, 90);
            cairo_line_to(c, 32, 90);
            cairo_close_path(c);
        },
        hex(0xF2D6A2), bakedFinish(),
        [](cairo_t* c) {
            cairo_set_line_width(c, 2.5);
            setColour(c, hex(0xA87B3C), 0.45);
            for (int i = 0; i < 7; ++i) {
                // As on the cupcake, the pleats narrow from a step of 7.6 to 5.4 to follow the
                // tapering case.
                cairo_move_to(c, 28 + i * 7.6, 54);
                cairo_line_to(c, 34 + i * 5.4, 90);
            }
            cairo_stroke(c);
        });
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 14, 58);
            cairo_curve_to(c, 8, 30, 36, 12, 50, 14);
            cairo_curve_to(c, 64, 12, 92, 30, 86, 58);
            cairo_curve_to(c, 62, 64, 38, 64, 14, 58);
            cairo_close_path(c);
        },
        hex(0x8B5A33), bakedFinish(),
        [](cairo_t* c) {
            crumbs(c, 43, hex(0x8B5A33), 40);
            const double chips[][2] = {{32, 36}, {52, 26}, {66, 40}, {44, 48}, {24, 50}, {74, 52}};
            for (const auto& p : chips) {
                setColour(c, hex(0x2E1A0E));
                ellipse(c, p[0], p[1], 4, 3.2, p[1]);
                cairo_fill(c);
            }
        });
}

void pretzel(cairo_t* cr) {
    contactShadow(cr, 50, 88, 36, 5);
    tube(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 38, 84);
            cairo_curve_to(c, 44, 60, 70, 46, 78, 34);
            cairo_curve_to(c, 86, 20, 70, 10, 58, 18);
            cairo_curve_to(c, 46, 26, 50, 50, 62, 84);
            cairo_move_to(c, 62, 84);
            cairo_move_to(c, 50, 40);
            cairo_curve_to(c, 54, 26, 42, 10, 28, 18);
            cairo_curve_to(c, 14, 26, 18, 44, 26, 50);
            cairo_curve_to(c, 36, 60, 46, 70, 52, 60);
        },
        12, hex(0xA5592A), 2.6);
    Random rnd(44);
    const double salt[][2] = {{30, 20}, {72, 24}, {20, 36}, {80, 36}, {40, 80},
                              {58, 78}, {50, 30}, {34, 50}, {66, 50}};
    for (const auto& s : salt) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
        // Positions come from the table; only the width is random, from 3.6 to 4.6. The salt is
        // drawn after the tube and outside any detail callback, so no outline trims it.
        roundedRect(cr, s[0] - 1.8, s[1] - 1.4, 3.6 + rnd.range(0, 1), 2.8, 0.8);
        cairo_fill(cr);
    }
}

void cakeSlice(cairo_t* cr) {
    contactShadow(cr, 50, 86, 38, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 12, 42);
            cairo_line_to(c, 88, 30);
            cairo_line_to(c, 88, 80);
            cairo_line_to(c, 12, 84);
            cairo_close_path(c);
        },
        hex(0xF6D7A7), bakedFinish(),
        [](cairo_t* c) {
            setColour(c, bubblegum, 0.9);
            // Both fillings are slanted bands across the full width of the box; the sides of the
            // slice cut them to length. They tilt less than the top edge, closer to the slope of
            // the base.
            cairo_move_to(c, 0, 56);
            cairo_line_to(c, 100, 50);
            cairo_line_to(c, 100, 58);
            cairo_line_to(c, 0, 64);
            cairo_fill(c);
            setColour(c, cherry, 0.85);
            cairo_move_to(c, 0, 70);
            cairo_line_to(c, 100, 66);
            cairo_line_to(c, 100, 71);
            cairo_line_to(c, 0, 75);
            cairo_fill(c);
            crumbs(c, 45, hex(0xF6D7A7), 30);
        });
    glossy(
        cr,
        [](cairo_t* c) {
            // The icing is the top face, followed by a front edge that runs back from right to
            // left in drips. It is painted over the sponge to cover its upper edge.
            cairo_move_to(c, 10, 44);
            cairo_line_to(c, 56, 18);
            cairo_line_to(c, 90, 30);
            cairo_curve_to(c, 88, 38, 84, 36, 82, 34);
            cairo_curve_to(c, 78, 42, 72, 36, 70, 36);
            cairo_curve_to(c, 66, 46, 58, 38, 56, 38);
            cairo_curve_to(c, 50, 48, 44, 40, 40, 40);
            cairo_curve_to(c, 34, 50, 28, 42, 24, 42);
            cairo_curve_to(c, 20, 50, 12, 48, 10, 44);
            cairo_close_path(c);
        },
        hex(0xFFF7FA), candyFinish());
    stem(cr, 56, 18, 62, 4, 3);
    glossy(
        cr, [](cairo_t* c) { circle(c, 54, 20, 7.5); }, cherry, candyFinish());
}

void pie(cairo_t* cr) {
    contactShadow(cr, 50, 86, 38, 5);
    glossy(
        cr, [](cairo_t* c) { ellipse(c, 50, 56, 40, 30); }, crust, bakedFinish(),
        [](cairo_t* c) {
            setColour(c, hex(0xB0243A));
            ellipse(c, 50, 52, 32, 22);
            cairo_fill(c);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            // Each pass draws one crossing pair of strips, so later pairs lie over earlier ones.
            for (int i = -2; i <= 2; ++i) {
                cairo_set_line_width(c, 6.5);
                setColour(c, darker(dough, 0.25));
                cairo_move_to(c, 50 + i * 13 - 10, 32);
                cairo_line_to(c, 50 + i * 13 + 10, 72);
                cairo_move_to(c, 50 + i * 13 + 10, 32);
                cairo_line_to(c, 50 + i * 13 - 10, 72);
                // The path is kept to be stroked twice: 6.5 wide in the dark colour, then 4.5 in
                // the light one, which leaves a 1-unit dark border on each side of a strip.
                cairo_stroke_preserve(c);
                cairo_set_line_width(c, 4.5);
                setColour(c, lighter(dough, 0.15));
                cairo_stroke(c);
            }
            cairo_set_line_width(c, 5);
            setColour(c, lighter(crust, 0.25));
            // Eighteen beads, 20 degrees apart, form the crimped rim. They come last so that they
            // lie over the lattice.
            for (int i = 0; i < 18; ++i) {
                const double a = i * 2 * M_PI / 18;
                circle(c, 50 + 36 * std::cos(a), 55 + 26 * std::sin(a), 3.5);
            }
            cairo_fill(c);
        });
}

void waffle(cairo_t* cr) {
    contactShadow(cr, 50, 88, 34, 5);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 50, 37); }, hex(0xE8B04F), bakedFinish(),
        [](cairo_t* c) {
            for (int i = 0; i < 6; ++i) {
                for (int j = 0; j < 6; ++j) {
                    // Pockets of 8 units at a step of 11 leave ridges of 3. The grid is square, so
                    // its corner pockets extend past the round waffle and are cut by its outline.
                    const double x = 19 + i * 11, y = 19 + j * 11;
                    setColour(c, darker(hex(0xE8B04F), 0.3));
                    roundedRect(c, x, y, 8, 8, 1.5);
                    cairo_fill(c);
                    setColour(c, darker(hex(0xE8B04F), 0.1));
                    // The lighter floor leaves 1.5 units of shade at the left and top but 0.5 at
                    // the right and bottom. This is the reverse of the chocolate tiles, so the
                    // pockets look sunken.
                    roundedRect(c, x + 1.5, y + 1.5, 6, 6, 1.5);
                    cairo_fill(c);
                }
            }
            // The butter is a glossy() call inside the details of another, so glossy() has to work
            // when nested and leave the context usable for the outer call.
            glossy(
                c, [](cairo_t* c2) { roundedRect(c2, 40, 36, 20, 13, 4); }, hex(0xFFF1B0),
                Finish{2.0, 1, 1, 1, true});
        });
}

void cinnamonRoll(cairo_t* cr) {
    contactShadow(cr, 50, 88, 34, 5);
    glossy(
        cr, [](cairo_t* c) { circle(c, 50, 50, 37); }, hex(0xD08A45), bakedFinish(),
        [](cairo_t* c) {
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(c, 4.5);
            setColour(c, hex(0x7A3E17), 0.75);
            cairo_new_path(c);
            for (int i = 0; i <= 90; ++i) {
                // Three turns with the radius growing from 2 to 35, so the windings are 11 units
                // apart and the 4.5-unit line leaves about 6.5 of dough between them.
                const double t = i / 90.0, a = t * 6 * M_PI, r = 2 + 33 * t;
                cairo_line_to(c, 50 + r * std::cos(a), 50 + r * std::sin(a));
            }
            cairo_stroke(c);
            // A thin zigzag drizzle of icing across the roll.
            cairo_set_line_width(c, 2.6);
            // Round joins keep the sharp corners of the zigzag from growing into spikes.
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgba(c, 1, 0.98, 0.94, 0.95);
            for (int row = 0; row < 3; ++row) {
                // The middle row is wider than the other two to suit the round shape, yet all are
                // centred on x 50: 17 + 66 / 2 and 24 + 52 / 2.
                const double y = 32 + row * 16, x0 = row == 1 ? 17 : 24;
                const double span = row == 1 ? 66 : 52;
                cairo_move_to(c, x0, y);
                for (int k = 1; k <= 6; ++k) {
                    // Odd steps dip by 6 units and even ones return to y, so a row of six steps
                    // ends at the height where it began.
                    cairo_line_to(c, x0 + k * span / 6, y + (k % 2 == 0 ? 0 : 6));
                }
            }
            cairo_stroke(c);
        });
}

void eclair(cairo_t* cr) {
    contactShadow(cr, 50, 76, 42, 5);
    glossy(
        cr, [](cairo_t* c) { roundedRect(c, 6, 36, 88, 34, 17); }, hex(0xE2A65A), bakedFinish(),
        [](cairo_t* c) { crumbs(c, 46, hex(0xE2A65A), 30); });
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 10, 48);
            cairo_curve_to(c, 10, 32, 20, 32, 26, 32);
            cairo_line_to(c, 74, 32);
            cairo_curve_to(c, 82, 32, 90, 34, 90, 48);
            cairo_curve_to(c, 84, 54, 80, 48, 74, 52);
            cairo_curve_to(c, 66, 58, 60, 50, 52, 54);
            cairo_curve_to(c, 44, 58, 36, 50, 28, 54);
            cairo_curve_to(c, 20, 58, 14, 52, 10, 48);
            cairo_close_path(c);
        },
        hex(0x5A3320), candyFinish(),
        [](cairo_t* c) {
            cairo_set_source_rgba(c, 1, 1, 1, 0.8);
            cairo_set_line_width(c, 2.2);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(c, 22, 44);
            for (int i = 0; i < 6; ++i) {
                // Each arch starts where the last one ended, so one move before the loop is
                // enough: the first runs from x 22 to 31 and the sixth ends at 76.
                cairo_curve_to(c, 26 + i * 9, 36, 28 + i * 9, 36, 31 + i * 9, 44);
            }
            cairo_stroke(c);
        });
}

void gingerbread(cairo_t* cr) {
    contactShadow(cr, 50, 92, 30, 4);
    auto figure = [](cairo_t* c) {
        circle(c, 50, 22, 14);
        roundedRect(c, 34, 32, 32, 36, 10);
        cairo_new_sub_path(c);
        // The arms are a single bar passing behind the body's outline, so both move together.
        roundedRect(c, 12, 38, 76, 13, 6.5);
        cairo_save(c);
        cairo_translate(c, 40, 66);
        // The leg is built around the hip at (40, 66), starting 6 units above it so that it joins
        // the body. A positive turn swings the foot to the left, to about x 32; the other leg
        // mirrors it with the opposite sign.
        cairo_rotate(c, 0.35);
        roundedRect(c, -7, -6, 14, 30, 7);
        cairo_restore(c);
        cairo_save(c);
        cairo_translate(c, 60, 66);
        cairo_rotate(c, -0.35);
        roundedRect(c, -7, -6, 14, 30, 7);
        cairo_restore(c);
    };
    // The parts overlap: fill them as one shape.
    cairo_save(cr);
    // Under the even-odd rule the places where arms and legs cross the body would become holes.
    // The rule belongs to the saved state, so the restore below keeps it from reaching later
    // drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    glossy(cr, figure, hex(0xB8692F), bakedFinish(), [](cairo_t* c) {
        cairo_set_source_rgba(c, 1, 1, 1, 0.95);
        cairo_set_line_width(c, 2.4);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        circle(c, 45, 20, 1.8);
        circle(c, 55, 20, 1.8);
        cairo_fill(c);
        // With y running down, angles between 0 and M_PI lie below the centre, which makes the arc
        // a smile; the 0.4 trimmed from each end shortens it.
        cairo_arc(c, 50, 23, 6, 0.4, M_PI - 0.4);
        cairo_stroke(c);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(c, 50 + side * 34, 40);
            cairo_curve_to(c, 50 + side * 32, 45, 50 + side * 36, 46, 50 + side * 34, 50);
        }
        cairo_stroke(c);
    });
    cairo_restore(cr);
    const Rgb buttons[] = {cherry, mint, lemon};
    // The buttons have their own colours, so each is a separate glossy() call on top of the
    // finished figure. A step of 9 with a diameter of 7.2 leaves 1.8 between them.
    for (int i = 0; i < 3; ++i) {
        glossy(
            cr, [i](cairo_t* c) { circle(c, 50, 42 + i * 9, 3.6); }, buttons[i],
            Finish{1.6, 1, 1, 1, true});
    }
}

void jamBiscuit(cairo_t* cr) {
    contactShadow(cr, 50, 88, 34, 5);
    glossy(
        cr,
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            for (int i = 0; i <= 120; ++i) {
                const double a = i * 2 * M_PI / 120;
                // The absolute value turns five cosine waves into ten scallops, each 36 degrees
                // wide, with round crests at radius 39 and sharp notches at 35.
                const double r = 35 + 4 * std::fabs(std::cos(a * 5));
                cairo_line_to(c, 50 + r * std::cos(a), 50 + r * std::sin(a));
            }
            cairo_close_path(c);
        },
        hex(0xF0C27B), bakedFinish(),
        [](cairo_t* c) {
            setColour(c, darker(hex(0xF0C27B), 0.2));
            // A darker heart, 2 units larger than the jam, remains visible as a rim and makes the
            // jam look set into the biscuit.
            heart(c, 50, 52, 16);
            cairo_fill(c);
            // The inner circle is shifted up and to the left of the outer one, which puts the
            // light spot there. It must stay inside the outer circle for the gradient to cover the
            // whole heart.
            cairo_pattern_t* jam = cairo_pattern_create_radial(45, 46, 1, 50, 52, 16);
            addStop(jam, 0, hex(0xFF5A6E));
            addStop(jam, 1, hex(0xB3122E));
            cairo_set_source(c, jam);
            heart(c, 50, 52, 14);
            cairo_fill(c);
            cairo_pattern_destroy(jam);
            cairo_set_source_rgba(c, 1, 1, 1, 0.7);
            ellipse(c, 44, 46, 3.5, 2, -0.6);
            cairo_fill(c);
            sugar(c, 47, 12, 12, 88, 88, 40, 0.8);
        });
}

}  // namespace

// The way to the painters from outside, as they are local to this file. The list is built on the
// first call and lives until the program ends, so callers may keep the reference.
const std::vector<CandySet>& candySets() {
    // Keep twelve painters in each set: drawDealtBoard() picks an index from 0 to 11 without
    // looking at the size. Colours written as hex values repeat the base colours of painters, such
    // as the cookie's 0xD9A05B, and do not follow when a painter changes. A new painter is drawn
    // only once it is listed here.
    static const std::vector<CandySet> sets = {
        {"sweets",
         "sweets",
         {cherry, tangerine, bubblegum, lemon, mint, grape},
         {swirlDrop, wrapped, lollipop, heartGummy, starCandy, gumdrop, jellyBean, peppermint,
          candyCorn, chocolateSquare, donut, cupcake}},
        {"jellies",
         "jelly",
         {cherry, tangerine, lemon, hex(0x7ED957), grape, hex(0xFF4F6D)},
         {strawberry, orangeSlice, lemonWedge, limeRound, grapes, cherries, watermelon, banana,
          blueberry, peach, pear, pineapple}},
        {"bakery",
         "bakery",
         {hex(0xD9A05B), hex(0xE8A94A), hex(0xFF8FC0), hex(0x8B5A33), cream, hex(0xB8692F)},
         {cookie, croissant, macaron, muffin, pretzel, cakeSlice, pie, waffle, cinnamonRoll, eclair,
          gingerbread, jamBiscuit}},
    };
    return sets;
}

}  // namespace art
