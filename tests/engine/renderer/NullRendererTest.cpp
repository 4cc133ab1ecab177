/*
 * Runs a frame through the renderer that draws nothing and records each draw instead, then reads
 * the records back. Transforms are applied to the corners and opacity groups are multiplied into
 * the colour's alpha at the time of the draw, so the order of push, draw and pop decides the
 * expected numbers.
 */
#include "engine/renderer/NullRenderer.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::NullRenderer;
using engine::Rect;
using engine::Vec2;

class NullRendererTest : public enginetest::EngineTest {};

TEST_F(NullRendererTest, RecordsWorldCornersAndNestedOpacityGroups) {
    NullRenderer renderer;
    engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::create("t.png", engine::Size(4, 4));
    engine::TexturedQuad quad;
    quad.texture = texture.get();
    quad.quad = Rect(0, 0, 2, 1);
    quad.transform = AffineTransform::makeTranslation(10, 20);
    quad.color = Color4B(1, 2, 3, 200);

    renderer.beginFrame();
    renderer.pushOpacity(128);
    renderer.pushOpacity(128);
    renderer.drawTexturedQuad(quad);
    renderer.popOpacity();
    engine::SolidRect rect;
    rect.rect = Rect(0, 0, 1, 1);
    rect.color = Color4B(9, 9, 9, 255);
    renderer.drawSolidRect(rect);
    renderer.popOpacity();
    renderer.popOpacity();  // unmatched: logged and ignored
    renderer.drawSolidRect(rect);
    quad.texture = nullptr;
    renderer.drawTexturedQuad(quad);  // no texture: nothing to draw
    renderer.endFrame();

    const auto& draws = renderer.getDraws();
    // Four draws were submitted, but the quad without a texture leaves no record.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].textureName, "t.png");
    EXPECT_EQ(draws[0].corners[0], Vec2(10, 20));
    EXPECT_EQ(draws[0].corners[1], Vec2(12, 20));
    EXPECT_EQ(draws[0].corners[2], Vec2(12, 21));
    EXPECT_EQ(draws[0].corners[3], Vec2(10, 21));
    // Each step rounds down: two nested groups give 128 * 128 / 255 = 64, and the quad's alpha
    // then gives 200 * 64 / 255 = 50.
    EXPECT_EQ(draws[0].opacity, 200 * 64 / 255);
    EXPECT_EQ(draws[1].opacity, 128);
    // The unmatched pop must not disturb the group opacity, so this rectangle keeps its full
    // alpha.
    EXPECT_EQ(draws[2].opacity, 255);
    EXPECT_EQ(renderer.getGroupOpacity(), 255);
    EXPECT_EQ(renderer.getFrameCount(), 1u);
    EXPECT_FALSE(renderer.pushRenderTarget(nullptr)) << "no offscreen targets here";

    renderer.beginFrame();
    EXPECT_TRUE(renderer.getDraws().empty()) << "a frame starts empty";
}

}  // namespace
