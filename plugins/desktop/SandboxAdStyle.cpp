/*
 * Paints small pictures pixel by pixel in memory and wraps them in textures and sprites, so
 * panels, dots and stripes need no artwork. Panel and dot sizes arrive in points and are turned
 * into whole texture pixels first, so each shape is computed at the resolution it is drawn with.
 * Edges are smoothed in two ways: a dot counts sample points inside the circle, while a panel uses
 * the distance to its outline. A dot is painted white and tinted through its sprite; panels and
 * tape carry their colours in the pixels themselves.
 */
#include "plugins/desktop/SandboxAdStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/platform/Image.h"
#include "engine/textures/Texture2D.h"

namespace plugins::sandbox_ad_style {

namespace {

// A white picture of `width` × `height` pixels whose alpha at the centre of each pixel is
// `coverage(x + 0.5, y + 0.5)` (0 to 1), sampled 4 × 4 times per pixel for smooth edges.
engine::Image coverageImage(int width, int height,
                            const std::function<float(float, float)>& coverage) {
    engine::Image image = engine::Image::blank(width, height);
    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction, so none
    // falls on a pixel border. With 8 of the 16 inside the shape, alpha is 255 * 8 / 16 = 127.5,
    // rounded to 128.
    constexpr int kSamples = 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    sum += coverage(static_cast<float>(x) + (sx + 0.5f) / kSamples,
                                    static_cast<float>(y) + (sy + 0.5f) / kSamples);
                }
            }
            const std::size_t at = image.offsetOf(x, y);
            // The colour stays white even where alpha is zero: the shape lives in alpha alone, and
            // the sprite's tint supplies the colour.
            image.pixels[at] = 255;
            image.pixels[at + 1] = 255;
            image.pixels[at + 2] = 255;
            image.pixels[at + 3] =
                static_cast<std::uint8_t>(std::lround(255.0f * sum / (kSamples * kSamples)));
        }
    }
    return image;
}

// Whether (x, y) lies inside a circle of `radius` about (cx, cy).
float insideCircle(float x, float y, float cx, float cy, float radius) {
    // Squared lengths are compared, which spares a square root per sample; a point exactly on the
    // rim counts as inside.
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= radius * radius ? 1.0f : 0.0f;
}

// How much of the pixel centred at (x, y) a rounded rectangle covers, 0 to 1: the rectangle
// fills `width` × `height` pixels less `inset` on every side, with corners of `radius`. Edges
// are smoothed over one pixel by the distance to the shape.
float roundedRectCoverage(float x, float y, float inset, int width, int height, float radius) {
    const float halfWidth = static_cast<float>(width) / 2.0f - inset;
    const float halfHeight = static_cast<float>(height) / 2.0f - inset;
    // An inset that uses up the whole width or height leaves no rectangle, so nothing is covered.
    // A border of 5 pixels on a panel 10 pixels high gives a half height of 0, and the panel shows
    // border colour throughout.
    if (halfWidth <= 0.0f || halfHeight <= 0.0f) {
        return 0.0f;
    }
    // Taking the absolute offset from the centre folds the four corners into one. qx and qy then
    // tell how far the point lies beyond the centre of that corner's arc, and are negative before
    // it.
    const float qx = std::fabs(x - static_cast<float>(width) / 2.0f) - (halfWidth - radius);
    const float qy = std::fabs(y - static_cast<float>(height) / 2.0f) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The distance is negative inside the outline and positive outside. For 100 × 40 pixels,
    // radius 10 and no inset, the point (99.5, 20) has qx = 9.5 and qy = -10, so the distance is
    // -0.5 and the coverage 1. The corner pixel at (99.5, 0.5) has both at 9.5, a distance of
    // about 3.4 and coverage 0.
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Rounds to whole pixels but gives at least 1, so a tiny or zero size still yields a picture. At a
// scale of 2, 10.3 points become 21 pixels.
int pixelsOf(float points) {
    return std::max(1, static_cast<int>(std::lround(points * engine::Texture2D::getContentScaleFactor())));
}

}  // namespace

engine::Sprite* createRoundedPanel(const engine::Size& size, const engine::Color3B& color,
                                   float radius, float borderWidth,
                                   const engine::Color3B& borderColor) {
    const float scale = engine::Texture2D::getContentScaleFactor();
    const int width = pixelsOf(size.width);
    const int height = pixelsOf(size.height);
    // The radius is capped at half the shorter side, where the ends become half circles: a radius
    // of 30 on 100 × 40 pixels is cut to 20.
    const float outerRadius = std::min(radius * scale, std::min(width, height) / 2.0f);
    const float border = std::max(0.0f, borderWidth * scale);
    engine::Image image = engine::Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float outer = roundedRectCoverage(px, py, 0.0f, width, height, outerRadius);
            // Shrinking the inner radius by the border keeps both arcs around the same centre, so
            // the border is equally thick in the corners. Without a border, inner is 1 everywhere
            // and the fill colour reaches the edge.
            const float inner =
                border > 0.0f
                    ? roundedRectCoverage(px, py, border, width, height,
                                          std::max(0.0f, outerRadius - border))
                    : 1.0f;
            // Blends from the border colour at inner = 0 to the fill at inner = 1: fill 200 and
            // edge 100 at 0.25 give 125. The subtraction is done in int, so a fill darker than the
            // edge does not wrap round.
            const auto mix = [inner](std::uint8_t fill, std::uint8_t edge) {
                return static_cast<std::uint8_t>(std::lround(edge + (fill - edge) * inner));
            };
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] = mix(color.r, borderColor.r);
            image.pixels[at + 1] = mix(color.g, borderColor.g);
            image.pixels[at + 2] = mix(color.b, borderColor.b);
            // Transparency follows the outer outline alone; the line between fill and border is a
            // change of colour, not of alpha.
            image.pixels[at + 3] = static_cast<std::uint8_t>(std::lround(255.0f * outer));
        }
    }
    return engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage("sandbox-ad:panel", std::move(image)));
}

engine::Sprite* createDot(float diameter, const engine::Color3B& color) {
    const int side = pixelsOf(diameter);
    // Half the rounded side, not half the requested diameter, so the circle touches all four edges
    // of its picture.
    const float r = static_cast<float>(side) / 2.0f;
    engine::Image image = coverageImage(
        side, side, [r](float x, float y) { return insideCircle(x, y, r, r, r); });
    engine::Texture2D* texture = engine::Texture2D::createWithImage(
        "sandbox-ad:dot-" + std::to_string(side), std::move(image));
    engine::Sprite* dot = engine::Sprite::createWithTexture(texture);
    if (dot != nullptr) {
        dot->setColor(color);
    }
    return dot;
}

engine::Sprite* createWarningTape(const engine::Size& size) {
    // One tile of the diagonal stripes; the sprite's rectangle repeats it along the band.
    constexpr int kTile = 32;
    engine::Image image = engine::Image::blank(kTile, kTile);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            // The pattern has a period of 32 in both x and y, so neighbouring tiles join without a
            // break. In row 0, pixels 0 to 15 are lemon and 16 to 31 chocolate; each row below
            // shifts the stripes one pixel to the left.
            const bool lemon = (x + y) % kTile < kTile / 2;
            const engine::Color3B color = lemon ? kLemon : kChocolate;
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] = color.r;
            image.pixels[at + 1] = color.g;
            image.pixels[at + 2] = color.b;
            image.pixels[at + 3] = 255;
        }
    }
    engine::Texture2D* texture =
        engine::Texture2D::createWithImage("sandbox-ad:warning-tape", std::move(image));
    return engine::Sprite::createWithTexture(texture,
                                             engine::Rect(0.0f, 0.0f, size.width, size.height));
}

engine::Label* createLabel(const std::string& text, const std::string& fontFile, float fontSize,
                           const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    if (label != nullptr) {
        label->setColor(color);
    }
    return label;
}

}  // namespace plugins::sandbox_ad_style
