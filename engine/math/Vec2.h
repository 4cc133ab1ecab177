#pragma once

#include <cmath>

namespace engine {

// A point or a direction in 2D space (y points up), in points.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(const Vec2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }

    // Whether both coordinates differ from the other's by at most `tolerance`.
    bool fuzzyEquals(const Vec2& other, float tolerance) const {
        return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
    }

    // The Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    // The squared length (cheaper than `length` for comparisons).
    constexpr float lengthSquared() const { return x * x + y * y; }
    // The distance to another point.
    float distance(const Vec2& other) const { return (*this - other).length(); }
    // The dot product.
    constexpr float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // The z component of the 3D cross product (positive when `other` lies counter-clockwise).
    constexpr float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // The same direction with length 1; the zero vector stays zero.
    Vec2 getNormalized() const {
        const float len = length();
        return len > 0.0f ? *this / len : Vec2();
    }
    // This vector rotated counter-clockwise by `radians` around the origin.
    Vec2 rotateByAngle(float radians) const {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // The point a fraction `alpha` of the way from this point to `target`.
    constexpr Vec2 lerp(const Vec2& target, float alpha) const {
        return *this + (target - *this) * alpha;
    }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

// A vector scaled by a factor written first.
constexpr Vec2 operator*(float factor, const Vec2& vector) {
    return vector * factor;
}

}  // namespace engine
