#include "board/CursorFramePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace crumbleton {

namespace {

struct Colour {
    float r;
    float g;
    float b;
};

constexpr Colour kLemon{255.0f, 210.0f, 63.0f};   // #FFD23F
constexpr Colour kCream{255.0f, 243.0f, 214.0f};  // #FFF3D6

// The signed distance from (x, y) to the outline of a rounded rectangle centred on the origin
// with half sizes `halfWidth`, `halfHeight` and corner `radius`: negative inside.
float roundedRectDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    const float qx = std::abs(x) - (halfWidth - radius);
    const float qy = std::abs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

engine::Image makeCursorFramePicture(int width, int height, int glow) {
    if (width < 1 || height < 1) {
        return engine::Image::blank(0, 0);
    }
    glow = std::max(glow, 0);
    engine::Image image = engine::Image::blank(width + 2 * glow, height + 2 * glow);
    const float halfWidth = static_cast<float>(width) * 0.5f;
    const float halfHeight = static_cast<float>(height) * 0.5f;
    const float radius = std::min(halfWidth, halfHeight) * 0.28f;
    const float stroke = std::max(3.0f, std::min(halfWidth, halfHeight) * 0.1f);
    const float glowWidth = std::max(1.0f, static_cast<float>(glow));
    // The stroke runs just inside the square's edge; the glow spreads from its middle line.
    const float middleInset = stroke * 0.5f;
    const float centreX = static_cast<float>(image.width) * 0.5f;
    const float centreY = static_cast<float>(image.height) * 0.5f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f - centreX;
            const float py = static_cast<float>(y) + 0.5f - centreY;
            const float fromMiddle =
                std::abs(roundedRectDistance(px, py, halfWidth, halfHeight, radius) + middleInset);
            // Solid across the stroke (with a one-pixel smooth edge), then a glow fading out.
            const float core = std::clamp(stroke * 0.5f + 0.5f - fromMiddle, 0.0f, 1.0f);
            const float beyond = std::max(0.0f, fromMiddle - stroke * 0.5f) / glowWidth;
            const float halo =
                0.55f * std::exp(-4.0f * beyond * beyond) * (beyond < 1.0f ? 1.0f : 0.0f);
            const float alpha = std::max(core, halo);
            if (alpha <= 0.0f) {
                continue;
            }
            // Cream in the stroke's middle, lemon towards its edges and in the glow.
            const float creamShare =
                core * std::clamp(1.0f - fromMiddle / (stroke * 0.5f), 0.0f, 1.0f);
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] =
                static_cast<std::uint8_t>(kLemon.r + (kCream.r - kLemon.r) * creamShare);
            image.pixels[at + 1] =
                static_cast<std::uint8_t>(kLemon.g + (kCream.g - kLemon.g) * creamShare);
            image.pixels[at + 2] =
                static_cast<std::uint8_t>(kLemon.b + (kCream.b - kLemon.b) * creamShare);
            image.pixels[at + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

}  // namespace crumbleton
