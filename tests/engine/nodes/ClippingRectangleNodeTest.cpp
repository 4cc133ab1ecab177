// The clipping node on the null renderer: the rectangles it pushes (local region through the
// world transform, nested intersections, the bounding box under rotation), the draws they
// apply to, and the renderer's clip stack itself.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::ClippingRectangleNode;
using engine::Color4B;
using engine::LayerColor;
using engine::NullRenderer;
using engine::Rect;
using engine::Vec2;

class ClippingRectangleNodeTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }

    NullRenderer* recorder() const { return director()->getNullRenderer(); }

    const std::vector<NullRenderer::Draw>& drawFrame() {
        director()->step(1.0f / 60.0f);
        return recorder()->getDraws();
    }

    // A solid 100 x 100 square with its bottom-left corner at `origin` of its parent.
    static LayerColor* square(const Vec2& origin) {
        LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
        layer->setPosition(origin);
        return layer;
    }

    static void expectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
        EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
        EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ClippingRectangleNodeTest, PushesItsRegionThroughItsWorldTransformAroundItsChildren) {
    LayerColor* before = square(Vec2(0, 0));
    scene->addChild(before);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 20, 30, 40));
    clip->setPosition(100, 50);
    clip->setScale(2.0f);
    clip->addChild(square(Vec2(0, 0)));
    scene->addChild(clip);
    scene->addChild(square(Vec2(300, 300)));

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].clipped) << "a sibling drawn before the clip is not clipped";
    ASSERT_TRUE(draws[1].clipped);
    // Anchor (0, 0): world = (100, 50) + 2 * local.
    expectRect(draws[1].clip, Rect(120, 90, 60, 80));
    EXPECT_FALSE(draws[2].clipped) << "the clip ends with the clipping node";

    const auto& changes = recorder()->getClipChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[0].push);
    expectRect(changes[0].requested, Rect(120, 90, 60, 80));
    EXPECT_EQ(changes[0].drawsBefore, 1u);
    EXPECT_FALSE(changes[1].push);
    EXPECT_FALSE(changes[1].clipped);
    EXPECT_EQ(changes[1].drawsBefore, 2u);
}

TEST_F(ClippingRectangleNodeTest, NestedClipsIntersect) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    outer->setPosition(50, 50);
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    inner->setPosition(60, -20);  // world (110, 30) to (210, 130)
    inner->addChild(square(Vec2(0, 0)));
    outer->addChild(inner);
    outer->addChild(square(Vec2(0, 0)));  // after the inner clip: the outer one again
    scene->addChild(outer);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_TRUE(draws[0].clipped);
    expectRect(draws[0].clip, Rect(110, 50, 40, 80));
    ASSERT_TRUE(draws[1].clipped);
    expectRect(draws[1].clip, Rect(50, 50, 100, 100));

    const auto& changes = recorder()->getClipChanges();
    ASSERT_EQ(changes.size(), 4u);
    expectRect(changes[1].requested, Rect(110, 30, 100, 100));
    expectRect(changes[1].clip, Rect(110, 50, 40, 80));
    EXPECT_FALSE(changes[2].push);
    EXPECT_TRUE(changes[2].clipped) << "popping the inner clip brings the outer one back";
    expectRect(changes[2].clip, Rect(50, 50, 100, 100));
    EXPECT_FALSE(changes[3].clipped);
}

TEST_F(ClippingRectangleNodeTest, ARotatedRegionClipsToItsBoundingBox) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 40, 20));
    clip->setContentSize(engine::Size(40, 20));
    clip->setAnchorPoint(Vec2(0.5f, 0.5f));
    clip->setPosition(200, 100);
    clip->setRotation(90.0f);
    clip->addChild(square(Vec2(0, 0)));
    scene->addChild(clip);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_TRUE(draws[0].clipped);
    // Turned a quarter: 20 wide and 40 high around the anchor (200, 100).
    expectRect(draws[0].clip, Rect(190, 80, 20, 40));
}

TEST_F(ClippingRectangleNodeTest, AnEmptyIntersectionDrawsNothing) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
    inner->setPosition(80, 0);  // beside the outer region
    inner->addChild(square(Vec2(0, 0)));
    outer->addChild(inner);
    scene->addChild(outer);
    ClippingRectangleNode* empty = ClippingRectangleNode::create(Rect(10, 10, 0, 30));
    empty->addChild(square(Vec2(0, 0)));
    scene->addChild(empty);

    const auto& draws = drawFrame();
    EXPECT_TRUE(draws.empty());
    const auto& changes = recorder()->getClipChanges();
    ASSERT_EQ(changes.size(), 6u) << "each clip is pushed and popped all the same";
    EXPECT_TRUE(changes[1].clipped);
    EXPECT_EQ(changes[1].clip.size.width, 0.0f);
    EXPECT_FALSE(changes[5].clipped);
}

TEST_F(ClippingRectangleNodeTest, WithoutARegionOrWithClippingOffItDrawsLikeANode) {
    ClippingRectangleNode* none = ClippingRectangleNode::create();
    none->addChild(square(Vec2(0, 0)));
    scene->addChild(none);
    ClippingRectangleNode* off = ClippingRectangleNode::create(Rect(0, 0, 1, 1));
    off->setClippingEnabled(false);
    off->addChild(square(Vec2(0, 0)));
    scene->addChild(off);
    ClippingRectangleNode* hidden = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    hidden->setVisible(false);
    hidden->addChild(square(Vec2(0, 0)));
    scene->addChild(hidden);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FALSE(draws[0].clipped);
    EXPECT_FALSE(draws[1].clipped);
    EXPECT_TRUE(recorder()->getClipChanges().empty());
}

TEST_F(ClippingRectangleNodeTest, TheRegionFollowsTheNodeFromFrameToFrame) {
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    clip->addChild(square(Vec2(0, 0)));
    scene->addChild(clip);
    expectRect(drawFrame()[0].clip, Rect(0, 0, 10, 10));
    scene->setPosition(5, 7);
    expectRect(drawFrame()[0].clip, Rect(5, 7, 10, 10));
    clip->setClippingRegion(Rect(1, 1, 2, 2));
    expectRect(drawFrame()[0].clip, Rect(6, 8, 2, 2));
}

class RendererClipStackTest : public testsupport::LogCapture {};

TEST_F(RendererClipStackTest, PushReportsWhetherAnythingIsLeftAndPopRestores) {
    NullRenderer renderer;
    renderer.beginFrame();
    EXPECT_FALSE(renderer.isClipping());
    EXPECT_TRUE(renderer.pushClip(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(renderer.pushClip(Rect(5, 5, 10, 10)));
    EXPECT_EQ(renderer.getClipRect(), Rect(5, 5, 5, 5));
    EXPECT_FALSE(renderer.pushClip(Rect(20, 20, 5, 5))) << "outside the clip in force";
    EXPECT_FALSE(renderer.pushClip(Rect(6, 6, 1, 1))) << "inside an empty clip";
    renderer.popClip();
    renderer.popClip();
    EXPECT_EQ(renderer.getClipRect(), Rect(5, 5, 5, 5));
    renderer.popClip();
    renderer.popClip();
    EXPECT_FALSE(renderer.isClipping());
    EXPECT_EQ(renderer.getClipRect(), Rect::ZERO);

    renderer.popClip();
    EXPECT_TRUE(logged("popClip without a matching pushClip"));
    EXPECT_FALSE(renderer.pushClip(Rect(0, 0, -4, 4))) << "a negative side has no area";
    renderer.beginFrame();
    EXPECT_FALSE(renderer.isClipping()) << "a new frame starts unclipped";
    EXPECT_TRUE(renderer.getClipChanges().empty());
}

}  // namespace
