#pragma once

// Drawing helpers shared by the artwork generators: colours, paths and the glossy finish
// every candy and button gets (gradient, highlight, outline, contact shadow).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// The palette of the sweet-shop world.
namespace palette {
inline const Rgb cherry = hex(0xE8344E), tangerine = hex(0xFF8A1F), lemon = hex(0xFFD23F),
                 mint = hex(0x3DDC97), sky = hex(0x3BA7FF), grape = hex(0x8E5CF7),
                 bubblegum = hex(0xFF6FB5), cocoa = hex(0x7A4A2B), cream = hex(0xFFF3D6),
                 caramel = hex(0xD9902F), chocolate = hex(0x4A2C1D), milk = hex(0xF7E6CF),
                 white = hex(0xFFFFFF);
}

using PathFn = std::function<void(cairo_t*)>;

// Paths (they start a new sub-path; none strokes or fills).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0.0);
void heart(cairo_t* cr, double cx, double cy, double size);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0.0);
void circle(cairo_t* cr, double cx, double cy, double r);

// The finish of a glossy (or matte) object: the base gradient lit from the upper left, the
// detail painter clipped to the silhouette, a specular highlight and a darker outline.
struct Finish {
    double outline = 2.5;   // outline width in the current user space
    double gloss = 1.0;     // highlight strength: 1 glossy candy, ~0.35 baked goods
    double alpha = 1.0;     // body opacity (jelly is slightly translucent)
    double contrast = 1.0;  // strength of the light-to-shade gradient
    bool highlight = true;
};
void glossy(cairo_t* cr, const PathFn& silhouette, Rgb base, const Finish& finish = {},
            const PathFn& detail = nullptr);
// A soft contact shadow: a blurred ellipse in translucent chocolate.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.32);
// A thick rounded stroke drawn as a glossy tube (outline, body, highlight line).
void tube(cairo_t* cr, const PathFn& line, double width, Rgb base, double outline = 2.5);
// A small four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, double alpha = 1.0);

// Text in the bold rounded UI font; (cx, cy) is the centre of the ink.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline, double outlineWidth, bool shadow = true);
double textWidth(cairo_t* cr, const std::string& s, double size);

// A deterministic random source (fixed seeds, the same sequence on every machine).
class Random {
public:
    explicit Random(uint64_t seed)
        : _state(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    double next() {  // [0, 1)
        _state = _state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(_state >> 11) / 9007199254740992.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint64_t _state;
};

cairo_surface_t* newSurface(int w, int h);
bool writePng(cairo_surface_t* surface, const std::string& path);
void makeParentDirs(const std::string& path);

}  // namespace art
