/*
 * Composes, inverts and applies 2D affine maps. Everything builds on concat, whose left operand
 * acts first; the methods return new values and leave the object unchanged.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

AffineTransform AffineTransform::makeRotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// The new step is the left operand, so it acts before this map: with a scale by 2, translate(3, 0)
// sends (1, 0) to (8, 0), not (5, 0).
AffineTransform AffineTransform::translate(float x, float y) const {
    return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::rotate(float radians) const {
    return makeRotation(radians).concat(*this);
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return makeScale(sx, sy).concat(*this);
}

// This map's translation also passes through the linear part of `o` before o's own is added.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::invert() const {
    const float determinant = a * d - b * c;
    // Only an exact zero or a non-finite determinant is refused; a tiny one is still inverted.
    if (determinant == 0.0f || !std::isfinite(determinant)) {
        log("AffineTransform: cannot invert a singular transform; using the identity");
        return IDENTITY;
    }
    const float inverse = 1.0f / determinant;
    return {d * inverse,
            -b * inverse,
            -c * inverse,
            a * inverse,
            (c * ty - d * tx) * inverse,
            (b * tx - a * ty) * inverse};
}

Rect AffineTransform::apply(const Rect& rect) const {
    // A rotation can make any corner the extreme one, so all four are mapped. A 2x1 rectangle at
    // the origin turned by 90 degrees spans about x -1 to 0 and y 0 to 2.
    const Vec2 corners[4] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
