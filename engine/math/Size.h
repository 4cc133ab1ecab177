#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// A width and a height, in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}
    // The size whose width and height are the vector's x and y.
    constexpr explicit Size(const Vec2& vector) : width(vector.x), height(vector.y) {}

    constexpr Size operator+(const Size& other) const {
        return {width + other.width, height + other.height};
    }
    constexpr Size operator-(const Size& other) const {
        return {width - other.width, height - other.height};
    }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
    constexpr bool operator!=(const Size& other) const { return !(*this == other); }

    // The vector (width, height).
    constexpr explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

}  // namespace engine
