#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

// The look of the sandbox network's test creatives: the game's palette and font, and the few
// shapes they are drawn from (rounded panels, candy dots, warning-tape stripes), made in code
// so that the creatives need no artwork of their own.
namespace plugins::sandbox_ad_style {

// The game's UI font, resolved through the file utilities' search paths.
constexpr const char* kDefaultFontFile = "fonts/happy_sans.ttf";

// Palette.
constexpr engine::Color3B kChocolate{0x4A, 0x2C, 0x1D};
constexpr engine::Color3B kMilk{0xF7, 0xE6, 0xCF};
constexpr engine::Color3B kCream{0xFF, 0xF3, 0xD6};
constexpr engine::Color3B kCherry{0xE8, 0x34, 0x4E};
constexpr engine::Color3B kTangerine{0xFF, 0x8A, 0x1F};
constexpr engine::Color3B kLemon{0xFF, 0xD2, 0x3F};
constexpr engine::Color3B kMint{0x3D, 0xDC, 0x97};
constexpr engine::Color3B kSky{0x3B, 0xA7, 0xFF};
constexpr engine::Color3B kGrape{0x8E, 0x5C, 0xF7};
constexpr engine::Color3B kBubblegum{0xFF, 0x6F, 0xB5};
constexpr engine::Color3B kCocoa{0x7A, 0x4A, 0x2B};

// A rounded rectangle of `size` points filled with `color` (corner radius `radius`), with a
// border of `borderWidth` points in `borderColor` inside its edge. Drawn at its exact size (no
// stretching, so no seams between pieces), its edges smoothed.
engine::Sprite* createRoundedPanel(const engine::Size& size, const engine::Color3B& color,
                                   float radius = 18.0f, float borderWidth = 0.0f,
                                   const engine::Color3B& borderColor = kChocolate);
// A filled circle `diameter` points across.
engine::Sprite* createDot(float diameter, const engine::Color3B& color);
// A band of diagonal lemon and chocolate stripes, `size` points (the "test" warning tape).
engine::Sprite* createWarningTape(const engine::Size& size);
// A label in the UI font `fontFile`, anchored at its middle.
engine::Label* createLabel(const std::string& text, const std::string& fontFile, float fontSize,
                           const engine::Color3B& color);

}  // namespace plugins::sandbox_ad_style
