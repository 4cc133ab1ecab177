/*
 * Narrows colours to 8-bit channels: float sources go through one clamp-and-round helper, while
 * the byte-to-byte conversion copies channels unchanged.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds a 0..1 channel to 0..255, clamping values outside the range.
std::uint8_t toByte(float channel) {
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    // Halves round away from zero: 0.5 gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}
}  // namespace

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

Color3B::Color3B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)) {}

Color4B::Color4B(const Color4F& color)
    : r(toByte(color.r)), g(toByte(color.g)), b(toByte(color.b)), a(toByte(color.a)) {}

}  // namespace engine
