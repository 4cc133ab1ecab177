/*
 * Turns shape functions and base colours into shaded cairo artwork and saves finished surfaces as
 * PNG. The path helpers only append outlines to the current path, while glossy and tube take such
 * outlines as callbacks and derive light, shade and edge from one base colour. The painting
 * helpers bracket their work in save and restore, which brings back transform, source and clip but
 * not the path: cairo keeps that outside the saved state, so a path the caller had pending is gone
 * afterwards.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

// Reads 0xRRGGBB and ignores the top byte: 0xFF8A1F becomes about 1.0, 0.541, 0.122.
Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Gives a at t = 0 and b at t = 1. t is not clamped, so values outside that range extrapolate and
// can leave 0 to 1.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}

Rgb darker(Rgb c, double t) {
    // Shade towards chocolate rather than black, so shadows stay warm.
    return mix(c, {0.16, 0.09, 0.06}, t);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 40 x
    // 20 box asked for 15 gets 10 and becomes a pill. The straight edges are the lines cairo adds
    // between one arc and the next.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer tip at the top. Five points make ten
        // vertices, 36 degrees apart, alternating between outer and inner radius.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    // s is half the width; the point is at the bottom.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0,
                   cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx,
                   cy + s * 0.95);
    cairo_close_path(cr);
}

// Builds a unit circle under a scaled transform, then restores before anyone strokes it, so the
// finished path keeps its oval shape while a later stroke has even width. Neither radius may be
// zero, since a zero scale puts the cairo context into a lasting error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Paints in a fixed order: body, detail, rim, highlight, outline. The silhouette is called three
// times, for the body, the rim and the outline, so it must produce the same path on each call. All
// shading is placed relative to that path's extents, so it follows the shape's size and position.
void glossy(cairo_t* cr, const PathFn& silhouette, Rgb base, const Finish& f,
            const PathFn& detail) {
    cairo_save(cr);
    cairo_new_path(cr);
    silhouette(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;

    // Body: lit from the upper left.
    cairo_pattern_t* body = cairo_pattern_create_radial(
        x0 + w * 0.35, y0 + h * 0.3, 0, x0 + w * 0.45, y0 + h * 0.45, std::max(w, h) * 0.75);
    // For a 100 x 100 shape at the origin, the lightest spot lies at (35, 30) and the darkest
    // circle is centred on (45, 45) with radius 75.
    addStop(body, 0.0, lighter(base, 0.38 * f.contrast), f.alpha);
    addStop(body, 0.5, base, f.alpha);
    addStop(body, 1.0, darker(base, 0.32 * f.contrast), f.alpha);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);

    // Everything after this is clipped to the silhouette.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    if (detail) {
        // The inner save keeps a detail painter's own transforms and clips from reaching the rim
        // and highlight.
        cairo_save(cr);
        detail(cr);
        cairo_restore(cr);
    }
    // A rim of shade along the lower right edge, light along the upper left.
    cairo_new_path(cr);
    silhouette(cr);
    // The clip hides the outer half of this stroke, so a 100-unit shape shows a rim 6 units wide,
    // not 12.
    cairo_set_line_width(cr, std::max(w, h) * 0.12);
    cairo_pattern_t* rim = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(rim, 0.0, {1, 1, 1}, 0.18 * f.gloss);
    addStop(rim, 0.5, {1, 1, 1}, 0.0);
    addStop(rim, 0.6, darker(base, 0.5), 0.0);
    addStop(rim, 1.0, darker(base, 0.5), 0.35 * f.contrast);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);

    if (f.highlight && f.gloss > 0) {
        // Specular highlight at the upper left: a soft elongated ellipse and a small dot.
        const double hx = x0 + w * 0.33, hy = y0 + h * 0.27;
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, -0.6);
        // Squashes a unit circle and its gradient together, so the fade to transparent follows the
        // tilted ellipse out to its edge.
        cairo_scale(cr, w * 0.2, h * 0.1);
        cairo_pattern_t* specular = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(specular, 0, 1, 1, 1, 0.85 * f.gloss);
        cairo_pattern_add_color_stop_rgba(specular, 0.6, 1, 1, 1, 0.45 * f.gloss);
        cairo_pattern_add_color_stop_rgba(specular, 1, 1, 1, 1, 0);
        cairo_set_source(cr, specular);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(specular);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8 * f.gloss);
        circle(cr, x0 + w * 0.2, y0 + h * 0.42, std::max(w, h) * 0.025);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Outline.
    cairo_new_path(cr);
    silhouette(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drawn after the clip is lifted, so half the width falls outside the silhouette: the default
    // 2.5 adds 1.25 on each side, which a tight frame must leave room for. It stays opaque even
    // when the body is translucent.
    cairo_set_line_width(cr, f.outline);
    setColour(cr, darker(base, 0.5), 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The blur is a radial fade: alpha 0.32 at the centre drops to 0.192 at 55% of the radius and to
// nothing at the rim. As in ellipse, both radii must be non-zero.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb c = palette::chocolate;
    addStop(p, 0, c, alpha);
    addStop(p, 0.55, c, alpha * 0.6);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void tube(cairo_t* cr, const PathFn& line, double width, Rgb base, double outline) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    line(cr);
    double x0, y0, x1, y1;
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_line_width(cr, width + 2 * outline);
    setColour(cr, darker(base, 0.5));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    cairo_pattern_t* body = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(body, 0, lighter(base, 0.25));
    addStop(body, 1, darker(base, 0.2));
    cairo_set_source(cr, body);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, width * 0.28);
    cairo_translate(cr, -width * 0.18, -width * 0.18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points sit at the same spot near the centre, which pulls each side inwards and
    // leaves thin tips at distance s.
    cairo_curve_to(cr, cx + s * 0.12, cy - s * 0.12, cx + s * 0.12, cy - s * 0.12, cx + s, cy);
    cairo_curve_to(cr, cx + s * 0.12, cy + s * 0.12, cx + s * 0.12, cy + s * 0.12, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.12, cy + s * 0.12, cx - s, cy);
    cairo_curve_to(cr, cx - s * 0.12, cy - s * 0.12, cx - s * 0.12, cy - s * 0.12, cx, cy - s);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {
void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and metrics scale smoothly instead of snapping to whole
    // pixels. Grey antialiasing avoids coloured fringes on the letters.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
}  // namespace

// Measures the ink, not the advance, so trailing spaces add nothing, and neither does an outline
// that text would draw. It shares selectFont with text so that both agree.
double textWidth(cairo_t* cr, const std::string& s, double size) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.width;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth, bool shadow) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Subtracting the bearings centres the ink rather than the glyph origin: with cx 100, width 40
    // and x_bearing 2, x is 78 and the ink spans 80 to 120. Letters with descenders therefore
    // shift the baseline.
    const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + size * 0.07);
        cairo_text_path(cr, s.c_str());
        setColour(cr, palette::chocolate, 0.3);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // Doubled because the fill then covers the inner half, leaving outlineWidth visible
        // outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    addStop(p, 0, lighter(fill, 0.25));
    addStop(p, 1, darker(fill, 0.08));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The surface starts fully transparent and the caller must destroy it. On failure cairo returns a
// surface in an error state rather than null, which writePng later reports as a failed write.
cairo_surface_t* newSurface(int w, int h) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

void makeParentDirs(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and there is nothing to create. Existing directories are
    // fine, but a real failure throws instead of returning.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
}

bool writePng(cairo_surface_t* surface, const std::string& path) {
    makeParentDirs(path);
    // Completes any pending drawing before the pixels are read. The surface still belongs to the
    // caller, whether or not the write succeeds.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace art
