#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue,
                              float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    // A pure translation.
    static AffineTransform makeTranslation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // A pure counter-clockwise rotation by `radians` around the origin.
    static AffineTransform makeRotation(float radians);
    // A pure scale around the origin.
    static AffineTransform makeScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    // This map followed by a translation applied first: p -> this(p + (x, y)).
    AffineTransform translate(float x, float y) const;
    // This map with a counter-clockwise rotation by `radians` applied first.
    AffineTransform rotate(float radians) const;
    // This map with a scale applied first.
    AffineTransform scale(float sx, float sy) const;
    // The map that applies this one first and then `other`: p -> other(this(p)).
    AffineTransform concat(const AffineTransform& other) const;
    // The inverse map; a singular map logs and yields the identity.
    AffineTransform invert() const;

    // The image of a point.
    constexpr Vec2 apply(const Vec2& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The image of a size (the linear part only, no translation).
    constexpr Size apply(const Size& size) const {
        return {a * size.width + c * size.height, b * size.width + d * size.height};
    }
    // The axis-aligned bounding box of the image of a rectangle.
    Rect apply(const Rect& rect) const;

    // Whether every coefficient matches the other's exactly.
    constexpr bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    constexpr bool operator!=(const AffineTransform& o) const { return !(*this == o); }

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{1, 0, 0, 1, 0, 0};

}  // namespace engine
