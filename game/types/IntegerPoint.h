#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace crumbleton {

// A grid coordinate; −1 and the board's width or height name the ring just outside the board.
struct IntegerPoint {
    // The point (0, 0).
    static const IntegerPoint ZERO;

    int32_t x = 0;  ///< column index, 0 at the first column
    int32_t y = 0;  ///< row index, 0 at the first row

    // The point (0, 0).
    constexpr IntegerPoint() = default;
    // The point (x, y).
    constexpr IntegerPoint(int32_t px, int32_t py) : x(px), y(py) {}
    // Reads the text form "{x, y}"; text without the ", " separator gives (0, 0).
    explicit IntegerPoint(const std::string& text);

    // The text form "{x, y}", for example {3, -1}.
    std::string toString() const;

    // Whether both coordinates are equal.
    constexpr bool operator==(const IntegerPoint& other) const = default;
};

}  // namespace crumbleton

// Hashes a point as x XOR (y << 16) in 32-bit two's-complement arithmetic.
template <>
struct std::hash<crumbleton::IntegerPoint> {
    std::size_t operator()(const crumbleton::IntegerPoint& point) const noexcept {
        return static_cast<uint32_t>(point.x) ^ (static_cast<uint32_t>(point.y) << 16);
    }
};
