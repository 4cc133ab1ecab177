/*
 * Checks affine maps, rectangles and colour conversions against small results worked out by hand.
 * Points that pass through a map are compared with a tolerance, while results expected to be exact
 * use plain equality. The tests share no state and can run in any order.
 */
#include "engine/math/AffineTransform.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// A float quarter turn leaves tiny remainders where zero is expected, so each coordinate may be
// off by 1e-4.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, ConcatAppliesTheLeftMapFirst) {
    const AffineTransform scale = AffineTransform::makeScale(2.0f, 3.0f);
    const AffineTransform move = AffineTransform::makeTranslation(10.0f, 20.0f);
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23).
    expectNear(scale.concat(move).apply(Vec2(1, 1)), Vec2(12, 23));
    expectNear(move.concat(scale).apply(Vec2(1, 1)), Vec2(22, 63));
    // translate/rotate/scale apply their step before the existing map.
    expectNear(move.scale(2.0f, 3.0f).apply(Vec2(1, 1)), Vec2(12, 23));
    expectNear(AffineTransform::IDENTITY.rotate(kHalfPi).apply(Vec2(1, 0)), Vec2(0, 1));
    expectNear(move.translate(1.0f, 2.0f).apply(Vec2::ZERO), Vec2(11, 22));
}

TEST(AffineTransformTest, InvertUndoesTheMapAndASingularMapFallsBackToIdentity) {
    // Each chained step acts before those already in the map, so a point is translated, then
    // rotated, then scaled.
    const AffineTransform map =
        AffineTransform::makeScale(2.0f, 0.5f).rotate(0.7f).translate(3.0f, -4.0f);
    const Vec2 point(5.0f, -7.0f);
    expectNear(map.invert().apply(map.apply(point)), point);
    expectNear(map.concat(map.invert()).apply(point), point);
    // A zero x scale makes the determinant 0, so no inverse exists.
    EXPECT_EQ(AffineTransform::makeScale(0.0f, 1.0f).invert(), AffineTransform::IDENTITY);
}

TEST(AffineTransformTest, RectImageIsTheBoundingBoxOfTheTurnedCorners) {
    const AffineTransform map =
        AffineTransform::makeTranslation(100.0f, 0.0f).concat(AffineTransform::IDENTITY);
    // The quarter turn sends (x, y) to (-y, x), so the 40 x 20 rectangle spans x -20 to 0 and y 0
    // to 40; the move then shifts x to 80 to 100.
    const Rect turned = AffineTransform::makeRotation(kHalfPi)
                            .concat(AffineTransform::makeTranslation(100.0f, 0.0f))
                            .apply(Rect(0.0f, 0.0f, 40.0f, 20.0f));
    EXPECT_NEAR(turned.getMinX(), 80.0f, 1e-4f);
    EXPECT_NEAR(turned.getMaxX(), 100.0f, 1e-4f);
    EXPECT_NEAR(turned.getMinY(), 0.0f, 1e-4f);
    EXPECT_NEAR(turned.getMaxY(), 40.0f, 1e-4f);
    EXPECT_EQ(map.apply(Rect(1, 2, 3, 4)), Rect(101, 2, 3, 4));
}

TEST(RectTest, ContainmentAndIntersectionIncludeTheBorder) {
    const Rect rect(10.0f, 20.0f, 30.0f, 40.0f);
    // The point lies on both the left edge, x = 10, and the far edge, y = 20 + 40 = 60.
    EXPECT_TRUE(rect.containsPoint(Vec2(10.0f, 60.0f)));
    EXPECT_FALSE(rect.containsPoint(Vec2(40.1f, 30.0f)));
    // The two rectangles share just the corner (40, 60).
    EXPECT_TRUE(rect.intersectsRect(Rect(40.0f, 60.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(rect.intersectsRect(Rect(41.0f, 20.0f, 5.0f, 5.0f)));
    EXPECT_EQ(rect.unionWithRect(Rect(0.0f, 0.0f, 1.0f, 1.0f)), Rect(0.0f, 0.0f, 40.0f, 60.0f));
    EXPECT_FLOAT_EQ(rect.getMidX(), 25.0f);
    EXPECT_FLOAT_EQ(rect.getMidY(), 40.0f);
}

TEST(ColorTest, ConversionsRoundAndClamp) {
    // 1.5 and -1 clamp to 255 and 0; 0.5 gives 127.5 and rounds to 128, and 0.25 gives 63.75 and
    // rounds to 64.
    EXPECT_EQ(engine::Color4B(engine::Color4F(1.5f, 0.5f, -1.0f, 0.25f)),
              engine::Color4B(255, 128, 0, 64));
    EXPECT_EQ(engine::Color3B(engine::Color4B(1, 2, 3, 4)), engine::Color3B(1, 2, 3));
    const engine::Color4F fromBytes(engine::Color4B(255, 0, 51, 102));
    EXPECT_FLOAT_EQ(fromBytes.b, 0.2f);
    EXPECT_FLOAT_EQ(fromBytes.a, 0.4f);
    EXPECT_EQ(engine::Color4B(engine::Color3B::RED, 7), engine::Color4B(255, 0, 0, 7));
    // Round trip through floats keeps every byte.
    for (int value = 0; value <= 255; ++value) {
        // The loop counts in int because a byte would wrap from 255 to 0 and never end the loop.
        const auto byte = static_cast<std::uint8_t>(value);
        const engine::Color4B color(byte, byte, byte, byte);
        ASSERT_EQ(engine::Color4B(engine::Color4F(color)), color);
    }
}

}  // namespace
