// Clipping on SDL's software renderer: pixels outside a clipping node keep the background,
// on the window and inside a render texture, nested clips intersect, and a render target
// pushed under a clip has clips of its own.
#include <gtest/gtest.h>

#include "SdlRendererTestSupport.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"

namespace {

using engine::ClippingRectangleNode;
using engine::Color4B;
using engine::LayerColor;
using engine::Rect;
using engine::RenderTexture;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

class SdlClipTest : public sdltest::SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        renderer->setClearColor(engine::Color4F(0, 0, 1, 1));  // blue background
    }

    // A layer of `color` covering `width` x `height` from the parent's origin.
    static LayerColor* fill(const Color4B& color, float width = kWidth, float height = kHeight) {
        return LayerColor::create(color, width, height);
    }
};

TEST_F(SdlClipTest, PixelsOutsideTheClipKeepTheBackgroundOnTheWindow) {
    engine::Node* root = engine::Node::create();
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 15, 25, 20));
    clip->setPosition(20, 15);  // world (30, 30) to (55, 50)
    clip->addChild(fill(sdltest::kGreen, 400, 400));
    root->addChild(clip);

    const engine::Image image = drawFrame(root);
    sdltest::saveArtifact(image, "clip-window");
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(31, 31)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(54, 49)), sdltest::kGreen));
    for (const Vec2& outside :
         {Vec2(29, 40), Vec2(56, 40), Vec2(40, 29), Vec2(40, 51), Vec2(5, 5), Vec2(150, 110)}) {
        EXPECT_TRUE(colorNear(pixelUnder(image, outside), sdltest::kBlue))
            << "at (" << outside.x << ", " << outside.y << ")";
    }
}

TEST_F(SdlClipTest, NestedClipsIntersectAndPoppingRestoresTheOuterClip) {
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(20, 20, 60, 60));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50, 10, 60, 30));
    inner->addChild(fill(sdltest::kRed));
    outer->addChild(inner);
    // Drawn after the inner clip ends, under the outer one only: green where red is not.
    LayerColor* after = fill(sdltest::kGreen);
    outer->addChild(after, 1);
    after->setOpacity(255);
    engine::Node* root = engine::Node::create();
    root->addChild(outer);
    // The green layer covers the red one, so draw it as a frame around: only its left part.
    after->setContentSize(engine::Size(40, kHeight));

    const engine::Image image = drawFrame(root);
    sdltest::saveArtifact(image, "clip-nested");
    // Red only in (50..80) x (20..40), the overlap of both regions, right of the green.
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(60, 30)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(79, 21)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(85, 30)), sdltest::kBlue)) << "outer clip";
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(60, 15)), sdltest::kBlue)) << "outer clip";
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(60, 45)), sdltest::kBlue)) << "inner clip";
    // The green layer (0..40 wide) under the outer clip only.
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(25, 70)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(10, 70)), sdltest::kBlue));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(25, 90)), sdltest::kBlue));
}

TEST_F(SdlClipTest, PixelsOutsideTheClipKeepTheBackgroundInARenderTexture) {
    RenderTexture* canvas = RenderTexture::create(60, 40);
    ASSERT_NE(canvas, nullptr);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(10, 5, 20, 15));
    clip->addChild(fill(sdltest::kRed, 60, 40));

    renderer->beginFrame();
    // A clip on the window does not reach into the render target.
    ASSERT_TRUE(renderer->pushClip(Rect(0, 0, 2, 2)));
    ASSERT_TRUE(canvas->beginWithClear(0, 1, 0, 1));
    EXPECT_FALSE(renderer->isClipping()) << "a render target starts unclipped";
    clip->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();
    EXPECT_TRUE(renderer->isClipping()) << "the window's clip is back";
    EXPECT_EQ(renderer->getClipRect(), Rect(0, 0, 2, 2));
    SDL_Rect sdlClip;
    ASSERT_TRUE(renderer->getSdlClip(sdlClip));
    EXPECT_EQ(sdlClip.x, 0);
    EXPECT_EQ(sdlClip.y, kHeight - 2);
    EXPECT_EQ(sdlClip.w, 2);
    EXPECT_EQ(sdlClip.h, 2);
    // Drawn on the window under its clip: only the bottom-left 2 x 2 pixels.
    fill(sdltest::kRed)->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    renderer->popClip();
    engine::Image window;
    ASSERT_TRUE(renderer->readPixels(window));
    renderer->endFrame();
    EXPECT_TRUE(colorNear(pixelUnder(window, Vec2(1, 1)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(window, Vec2(3, 3)), sdltest::kBlue));

    const engine::Image image = canvas->newImage();
    sdltest::saveArtifact(image, "clip-render-texture");
    ASSERT_EQ(image.width, 60);
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(11, 6)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(29, 19)), sdltest::kRed));
    for (const Vec2& outside :
         {Vec2(9, 10), Vec2(31, 10), Vec2(20, 4), Vec2(20, 21), Vec2(1, 1), Vec2(58, 38)}) {
        EXPECT_TRUE(colorNear(pixelUnder(image, outside), sdltest::kGreen))
            << "at (" << outside.x << ", " << outside.y << ")";
    }
}

TEST_F(SdlClipTest, AnEmptyClipDrawsNothingAndTheLetterBoxStaysClear) {
    // Show-all of a 80 x 120 design on the 160 x 120 window: bars of 40 pixels left and right,
    // two pixels per point... (one point per pixel vertically, so the scale is 1).
    director()->setDesignResolutionSize(80, 120, engine::ResolutionPolicy::SHOW_ALL);
    engine::Node* root = engine::Node::create();
    ClippingRectangleNode* wide = ClippingRectangleNode::create(Rect(-50, 0, 200, 60));
    wide->addChild(fill(sdltest::kGreen, 400, 400));
    root->addChild(wide);

    const engine::Image image = drawFrame(root);
    sdltest::saveArtifact(image, "clip-letter-box");
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 45, 100), sdltest::kGreen));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 20, 100), sdltest::kBlack))
        << "the bar stays black";
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 140, 100), sdltest::kBlack))
        << "the bar stays black";
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 80, 20), sdltest::kBlue)) << "above the clip";

    renderer->beginFrame();
    EXPECT_FALSE(renderer->pushClip(Rect(10, 10, 0, 0)));
    fill(sdltest::kRed)->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    renderer->popClip();
    engine::Image empty;
    ASSERT_TRUE(renderer->readPixels(empty));
    renderer->endFrame();
    EXPECT_TRUE(colorNear(sdltest::pixelAt(empty, 80, 60), sdltest::kBlue)) << "nothing was drawn";
}

}  // namespace
namespace {

TEST_F(SdlClipTest, ACutPictureKeepsItsImageInPlace) {
    // A 40 x 20 quadrants picture doubled to 80 x 40 at (10, 10); the clip cuts off its left
    // 10 points and its top 5: the quadrant borders stay at x = 50 and y = 30.
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(10, 10);
    sprite->setScale(2.0f);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(20, 0, 100, 45));
    clip->addChild(sprite);
    engine::Node* root = engine::Node::create();
    root->addChild(clip);

    const engine::Image image = drawFrame(root);
    sdltest::saveArtifact(image, "clip-picture");
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(21, 40)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(48, 32)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(52, 32)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(48, 28)), sdltest::kBlue));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(52, 28)), sdltest::kWhite));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(15, 20)), sdltest::kBlue)) << "cut off";
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(60, 47)), sdltest::kBlue)) << "cut off";
}

}  // namespace
