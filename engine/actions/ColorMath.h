#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::colormath {

// The 8-bit channel `from * (1 - t) + to * t`, rounded and kept in 0..255; exactly `to` at t = 1.
inline std::uint8_t mixChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace engine::colormath
