#pragma once

#include <algorithm>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle given by its bottom-left corner and its size (y points up).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue)
        : origin(originValue), size(sizeValue) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2.0f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2.0f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    constexpr bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
    constexpr bool operator!=(const Rect& other) const { return !(*this == other); }

    // Whether the point lies inside or on the border.
    constexpr bool containsPoint(const Vec2& point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
               point.y <= getMaxY();
    }
    // Whether the two rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& other) const {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
                 getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
    }
    // The smallest rectangle that contains both rectangles.
    Rect unionWithRect(const Rect& other) const {
        const float minX = std::min(getMinX(), other.getMinX());
        const float minY = std::min(getMinY(), other.getMinY());
        const float maxX = std::max(getMaxX(), other.getMaxX());
        const float maxY = std::max(getMaxY(), other.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
