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
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= radius * radius ? 1.0f : 0.0f;
}

int pixelsOf(float points) {
    return std::max(1, static_cast<int>(std::lround(points * engine::Texture2D::getContentScaleFactor())));
}

}  // namespace

engine::Scale9Sprite* createRoundedPanel(const engine::Size& size, const engine::Color3B& color,
                                         float radius) {
    // A square of two corners and a one-pixel middle, stretched by the 9-slice.
    const int corner = pixelsOf(radius);
    const int side = corner * 2 + 1;
    const float r = static_cast<float>(corner);
    engine::Image image = coverageImage(side, side, [r, side](float x, float y) {
        const float far = static_cast<float>(side) - r;
        const float cx = std::clamp(x, r, far);
        const float cy = std::clamp(y, r, far);
        return insideCircle(x, y, cx, cy, r);
    });
    engine::Texture2D* texture = engine::Texture2D::createWithImage(
        "sandbox-ad:rounded-" + std::to_string(corner), std::move(image));
    const float capPoints = radius;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::createWithTexture(
        texture, engine::Rect(capPoints, capPoints, texture->getContentSize().width - 2 * capPoints,
                              texture->getContentSize().height - 2 * capPoints));
    if (panel == nullptr) {
        return nullptr;
    }
    panel->setPreferredSize(size);
    panel->setColor(color);
    return panel;
}

engine::Sprite* createDot(float diameter, const engine::Color3B& color) {
    const int side = pixelsOf(diameter);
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
