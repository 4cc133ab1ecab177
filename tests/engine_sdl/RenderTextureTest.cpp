// Render textures: drawing node trees offscreen, showing the result as a sprite, reading it
// back, the mask blend that scene transitions build on, and the null renderer's refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/NullRenderer.h"
#include "SdlRendererTestSupport.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

// The fixture's renderer is used directly: tests call visit with it to draw between begin and end,
// and drawFrame to see a node on the window.
class RenderTextureTest : public sdltest::SdlRendererTest {
protected:
    // A 40 x 20 quadrants sprite with its bottom-left corner at `origin`.
    Sprite* quadrantsAt(const Vec2& origin) {
        Sprite* sprite = Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
        // With the anchor at zero the position is the lower left corner, so a sprite placed at
        // (10, 10) covers x 10..50 and y 10..30.
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setPosition(origin);
        return sprite;
    }
};

// The same four quadrants are checked twice, first in the texture's own pixels and then on the
// window after the node has been moved, scaled and turned. A picture stored upside down would swap
// red with blue and green with white.
TEST_F(RenderTextureTest, DrawsNodeTreesUprightAndShowsThemThroughItsSprite) {
    RenderTexture* canvas = RenderTexture::create(60, 40);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->beginWithClear(0, 0, 1, 1));
    // No scene is running here. Visiting by hand with the identity transform makes the sprite's
    // position count directly in the texture's space.
    quadrantsAt(Vec2(10, 10))->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();

    const engine::Image image = canvas->newImage();
    sdltest::saveArtifact(image, "render-texture-content");
    ASSERT_EQ(image.width, 60);
    ASSERT_EQ(image.height, 40);
    // Points of the texture's own space, y up from its bottom edge.
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(15, 25)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(45, 25)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(15, 15)), sdltest::kBlue));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(45, 15)), sdltest::kWhite));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(5, 5)), sdltest::kBlue));    // the clear
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(55, 35)), sdltest::kBlue));

    // On the window: the node is anchored in its middle, turned and scaled like any node.
    canvas->setPosition(80, 60);
    // The 60 x 40 texture grows to 90 x 60 and, turned by 90 degrees, covers x 50..110 and y
    // 15..105, so it still fits the 160 x 120 window.
    canvas->setScale(1.5f);
    canvas->setRotation(90.0f);
    const engine::Image window = drawFrame(canvas);
    sdltest::saveArtifact(window, "render-texture-on-window");
    // The node's own transform carries the texture points to the window, so the colours checked
    // above are looked up at the places where they must now appear.
    const engine::AffineTransform toWorld = canvas->getNodeToWorldTransform();
    EXPECT_TRUE(colorNear(pixelUnder(window, toWorld.apply(Vec2(15, 25))), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(window, toWorld.apply(Vec2(45, 15))), sdltest::kWhite));
    EXPECT_TRUE(colorNear(pixelUnder(window, toWorld.apply(Vec2(5, 5))), sdltest::kBlue));
}

// Covers three ways to start from a texture's content: untouched after creation, kept by begin,
// and replaced by clear.
TEST_F(RenderTextureTest, BeginKeepsTheContentAndClearReplacesColourAndAlpha) {
    RenderTexture* canvas = RenderTexture::create(20, 20);
    // Before any drawing the texture is transparent.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(canvas->newImage(), 10, 10), Color4B(0, 0, 0, 0)));

    // clear works on its own here, outside a begin and end pair. The plain begin that follows must
    // leave this red in place, which the right half shows because the green layer covers just x
    // 0..10.
    canvas->clear(1, 0, 0, 1);
    ASSERT_TRUE(canvas->begin());
    engine::LayerColor::create(Color4B(0, 255, 0, 255), 10, 20)
        ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();
    engine::Image image = canvas->newImage();
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(5, 10)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(15, 10)), sdltest::kRed));

    // A clear blended like a drawing would change nothing at alpha 0. Both halves reading back as
    // transparent shows that it overwrites colour and alpha.
    canvas->clear(0, 0, 0, 0);
    image = canvas->newImage();
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(5, 10)), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(15, 10)), Color4B(0, 0, 0, 0)));
}

// Visits the canvas while it is its own target. The visit must add nothing, so the red left half
// and green right half stay as they were drawn.
TEST_F(RenderTextureTest, ItsOwnSpriteIsNotDrawnIntoItself) {
    RenderTexture* canvas = RenderTexture::create(20, 20);
    ASSERT_TRUE(canvas->beginWithClear(0, 1, 0, 1));
    engine::LayerColor::create(Color4B(255, 0, 0, 255), 10, 20)
        ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    // A mirrored copy of itself would turn the left half's middle green.
    canvas->setPosition(10, 10);
    // Flipped and at half size, the copy would span x 5..15 with green on its left and red on its
    // right. The points x 7 and x 13 would then swap colours, so a copy drawn by mistake cannot go
    // unnoticed.
    canvas->getSprite()->setFlippedX(true);
    canvas->getSprite()->setScale(0.5f);
    canvas->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();
    const engine::Image image = canvas->newImage();
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(7, 10)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(13, 10)), sdltest::kGreen));
}

// Opens one texture inside a window frame and a second one inside the first. Each end must bring
// back the target that was active before it, along with its projection and clipping.
TEST_F(RenderTextureTest, DrawingOffscreenInTheMiddleOfAFrameLeavesTheWindowDrawingIntact) {
    // Letter-boxed, so that the window's projection and clipping must come back after the
    // texture: 160 x 120 showing 80 x 80.
    director()->setDesignResolutionSize(80, 80, engine::ResolutionPolicy::SHOW_ALL);
    RenderTexture* canvas = RenderTexture::create(40, 40);
    RenderTexture* inner = RenderTexture::create(10, 10);
    // The frame is driven by hand because the textures have to be opened between two window
    // drawings. The pixels are read before endFrame, while the frame is still open.
    renderer->beginFrame();
    engine::LayerColor::create(Color4B(255, 0, 0, 255), 40, 80)
        ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    ASSERT_TRUE(canvas->beginWithClear(0, 0, 1, 1));
    ASSERT_TRUE(inner->beginWithClear(1, 1, 1, 1));  // targets nest
    inner->end();
    // Drawn after the inner texture has ended, so it has to land in the outer one: green at x
    // 0..20 over the blue clear, and not on the window.
    engine::LayerColor::create(Color4B(0, 255, 0, 255), 20, 40)
        ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();
    // The first window drawing after both textures. At a scale of 120 / 80 = 1.5 the design area
    // covers window x 20..140, so this right half belongs at x 80..140.
    engine::LayerColor* right = engine::LayerColor::create(Color4B(255, 255, 255, 255), 40, 80);
    right->setPosition(40, 0);
    right->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    engine::Image window;
    ASSERT_TRUE(renderer->readPixels(window));
    renderer->endFrame();

    // Pixels 21 and 138 lie just inside the two edges of the design area, where a wrong offset or
    // scale left behind by the textures would show first.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 21, 60), sdltest::kRed));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 138, 60), sdltest::kWhite));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 5, 60), sdltest::kBlack));  // the bar
    const engine::Image content = canvas->newImage();
    EXPECT_TRUE(colorNear(pixelUnder(content, Vec2(10, 20)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(content, Vec2(30, 20)), sdltest::kBlue));
    EXPECT_TRUE(colorNear(pixelUnder(inner->newImage(), Vec2(5, 5)), sdltest::kWhite));
}

// Sizes stay in points while the pixels double: 30 x 20 points give a 60 x 40 image. The red
// layer, 15 points wide, ends at pixel 30, so pixels 28 and 31 lie on either side of its edge.
TEST_F(RenderTextureTest, TheTextureHasTheContentScaleFactorsPixels) {
    director()->setContentScaleFactor(2.0f);
    RenderTexture* canvas = RenderTexture::create(30, 20);
    ASSERT_EQ(canvas->getContentSize(), engine::Size(30, 20));
    canvas->beginWithClear(0, 0, 0, 1);
    engine::LayerColor::create(Color4B(255, 0, 0, 255), 15, 20)
        ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    canvas->end();
    const engine::Image image = canvas->newImage();
    ASSERT_EQ(image.width, 60);
    ASSERT_EQ(image.height, 40);
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 28, 20), sdltest::kRed));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 31, 20), sdltest::kBlack));
}

// The mask technique of scene transitions: the outgoing picture multiplied by a grey mask m,
// the incoming one by 1 - m, the first copied and the second added: out·m + in·(1 − m).
TEST_F(RenderTextureTest, MaskBlendingMixesTwoPicturesByAGreyMask) {
    // Three bands: keep the outgoing picture, half and half, show the incoming one.
    auto mask = [](bool inverted) {
        // The rows are all alike, so y is not needed. The bands are 10 pixels wide with greys 255,
        // 128 and 0.
        return sdltest::makeImage(30, 10, [=](int x, int) {
            const std::uint8_t grey = x < 10 ? 255 : (x < 20 ? 128 : 0);
            // Inverting 128 gives 127, so a mask and its inverse add up to 255 in every band and
            // the two weights sum to exactly one.
            const std::uint8_t value = inverted ? static_cast<std::uint8_t>(255 - grey) : grey;
            return Color4B(value, value, value, 255);
        });
    };
    // Builds one half of the mix: an opaque black texture is filled with the scene colour and then
    // darkened by the mask. The mask must come last, since multiplying needs the scene beneath it.
    auto masked = [&](const Color4B& scene, bool inverted) {
        RenderTexture* layer = RenderTexture::create(120, 40);
        layer->beginWithClear(0, 0, 0, 1);
        engine::LayerColor::create(scene, 120, 40)
            ->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
        Sprite* picture = Sprite::createWithTexture(texture("mask", mask(inverted)));
        picture->setAnchorPoint(Vec2::ZERO);
        // 30 x 10 times 4 gives 120 x 40, so each band becomes 40 wide.
        picture->setScale(4.0f);  // stretched over the whole scene
        picture->setBlendMode(BlendMode::MULTIPLY);
        picture->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
        layer->end();
        return layer;
    };
    const Color4B outgoing(200, 40, 0, 255);
    const Color4B incoming(0, 100, 250, 255);
    RenderTexture* first = masked(outgoing, false);
    RenderTexture* second = masked(incoming, true);
    sdltest::saveArtifact(first->newImage(), "render-texture-mask-outgoing");
    sdltest::saveArtifact(second->newImage(), "render-texture-mask-incoming");

    engine::Node* root = engine::Node::create();
    // Both layers sit at the same place and the order matters: a copy drawn after the sum would
    // wipe it out.
    for (RenderTexture* layer : {first, second}) {
        layer->setPosition(80, 60);
        root->addChild(layer);
    }
    // Copying replaces the window's white before the second layer is added. If the first layer
    // were added too, the sum would start from white and stay white.
    first->getSprite()->setBlendMode(BlendMode::NONE);
    second->getSprite()->setBlendMode(BlendMode::ADDITIVE);
    renderer->setClearColor(engine::Color4F(1, 1, 1, 1));  // must not show through
    const engine::Image window = drawFrame(root);
    sdltest::saveArtifact(window, "render-texture-mask-mixed");

    // The scene spans window x 20..139, y 40..79.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 30, 60), outgoing, 2, false));
    // The middle band: red is 200 * 128 / 255 = 100, green is 40 * 128 / 255 + 100 * 127 / 255 =
    // 20 + 50 = 70, and blue is 250 * 127 / 255, about 125. The wider tolerance leaves room for
    // rounding in both products.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 80, 60), Color4B(100, 70, 125, 255), 3, false));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 130, 60), incoming, 2, false));
    // Outside the scene the white clear remains, which shows that it really was there to shine
    // through.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(window, 10, 60), sdltest::kWhite, 2, false));
}

// Runs without an SDL renderer and captures the log, so that refusals can be checked by their
// lines.
class RenderTextureOnNullRendererTest : public enginetest::EngineTest,
                                        protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Capturing starts after the base set-up and stops before the base tear-down, so the line
        // counts below hold just what the test itself caused.
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        EngineTest::TearDown();
    }
};

// Creation succeeds without offscreen support; it is beginWithClear that reports the refusal, by
// returning false and logging. The calls after it must do no harm, and newImage answers with an
// invalid image.
TEST_F(RenderTextureOnNullRendererTest, RefusesToDrawOffscreenAndStaysHarmless) {
    RenderTexture* canvas = RenderTexture::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->beginWithClear(1, 0, 0, 1));
    ASSERT_FALSE(lines().empty());
    EXPECT_NE(lines().back().find("RenderTexture"), std::string::npos) << lines().back();
    canvas->end();  // nothing to end
    canvas->clear(0, 1, 0, 1);
    EXPECT_FALSE(canvas->newImage().isValid());

    // As a node it still draws its sprite like any other.
    engine::NullRenderer* recorder = director()->getNullRenderer();
    recorder->beginFrame();
    canvas->visit(recorder, engine::AffineTransform::IDENTITY, 0);
    // The recorded draw has the node's full 16 x 16 size although nothing could be drawn into the
    // texture.
    ASSERT_EQ(recorder->getDraws().size(), 1u);
    EXPECT_EQ(recorder->getDraws()[0].bounds.size, engine::Size(16, 16));
}

// Zero and negative sizes give null, whichever side they are on, and log one line per refused
// call.
TEST_F(RenderTextureOnNullRendererTest, AnEmptySizeGivesNoNode) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(lines().size(), 2u);
}

}  // namespace
