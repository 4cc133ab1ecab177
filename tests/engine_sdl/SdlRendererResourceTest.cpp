// The SDL renderer's textures and batches: upload, re-upload, lifetimes in both orders, and
// how many geometry calls a frame makes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/SolidRect.h"
#include "engine/renderer/TexturedQuad.h"
#include "SdlRendererTestSupport.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::Texture2D;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

engine::Image filled(int width, int height, Color4B color) {
    return sdltest::makeImage(width, height, [=](int, int) { return color; });
}

// A quad showing the whole of a 16 x 16 texture over (x, 60) .. (x + 16, 76).
engine::TexturedQuad quadAt(const Texture2D* texture, float x,
                            BlendMode blend = BlendMode::ALPHA_PREMULTIPLIED) {
    engine::TexturedQuad quad;
    quad.texture = texture;
    quad.textureRect = Rect(0, 0, 16, 16);
    quad.quad = Rect(x, 60, 16, 16);
    // White at full opacity, so a test sees the texture's own colours.
    quad.color = Color4B(255, 255, 255, 255);
    quad.blend = blend;
    return quad;
}

class SdlRendererResourceTest : public sdltest::SdlRendererTest {
protected:
    // Draws one frame of the given quads and returns the window's pixels.
    engine::Image frameOf(const std::vector<engine::TexturedQuad>& quads) {
        // The pixels are read while the frame is still open, since SDL does not promise to keep
        // the back buffer once a frame has been presented. The check is an EXPECT because
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
        renderer->beginFrame();
        for (const engine::TexturedQuad& quad : quads) {
            renderer->drawTexturedQuad(quad);
        }
        engine::Image image;
        EXPECT_TRUE(renderer->readPixels(image));
        renderer->endFrame();
        return image;
    }
};

// Draws the same texture object before and after each change of its pixels, so an upload kept from
// the earlier picture would show the old colour. The sample (28, 68) is the middle of a quad that
// starts at (20, 60).
TEST_F(SdlRendererResourceTest, NewPixelsAreUploadedAgain) {
    engine::RefPtr<Texture2D> texture(Texture2D::createWithImage("t", filled(16, 16, sdltest::kRed)));
    EXPECT_TRUE(colorNear(pixelUnder(frameOf({quadAt(texture.get(), 20)}), Vec2(28, 68)),
                          sdltest::kRed));

    ASSERT_TRUE(texture->setImage(filled(16, 16, sdltest::kGreen)));
    EXPECT_TRUE(colorNear(pixelUnder(frameOf({quadAt(texture.get(), 20)}), Vec2(28, 68)),
                          sdltest::kGreen));

    // A new size: the left half of a 32-pixel-wide picture is blue, the right half white; the
    // quad shows its 16 x 16 top-left corner.
    ASSERT_TRUE(texture->setImage(sdltest::makeImage(
        32, 16, [](int x, int) { return x < 16 ? sdltest::kBlue : sdltest::kWhite; })));
    // The quad spans x 20 to 36. If the texture rectangle were still divided by the old width of
    // 16, the quad would show the whole 32-pixel picture, and the point at x 35 would fall on
    // column 30, which is white.
    const engine::Image image = frameOf({quadAt(texture.get(), 20)});
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(21, 68)), sdltest::kBlue));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(35, 68)), sdltest::kBlue));
}

TEST_F(SdlRendererResourceTest, ATextureWithoutPixelsDrawsNothingAndLogsOnce) {
    engine::RefPtr<Texture2D> bare(Texture2D::create("bare.png", engine::Size(16, 16)));
    // Three frames draw the same bare texture. Each has to leave the window black, and together
    // they may log one line only, so the warning has to be remembered from frame to frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(colorNear(pixelUnder(frameOf({quadAt(bare.get(), 20)}), Vec2(28, 68)),
                              sdltest::kBlack));
    }
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("bare.png"), std::string::npos) << lines()[0];
}

TEST_F(SdlRendererResourceTest, ATextureReleasedBeforeTheBatchIsSentStillShows) {
    auto* texture = Texture2D::createWithImage("short-lived", filled(16, 16, sdltest::kGreen));
    // This reference has to be taken before the pool is cleared. The pool holds the only other
    // one, so clearing it first would destroy the texture before it is drawn.
    texture->retain();
    engine::AutoreleasePool::getInstance()->clear();  // only this test holds it now

    renderer->beginFrame();
    renderer->drawTexturedQuad(quadAt(texture, 20));
    texture->release();  // gone while its quad waits in the batch
    // The allocator may place this texture at the address of the one just released. A batch that
    // told textures apart by address alone could then take both quads for one run and show them in
    // the same colour.
    engine::RefPtr<Texture2D> other(Texture2D::createWithImage("other", filled(16, 16, sdltest::kRed)));
    renderer->drawTexturedQuad(quadAt(other.get(), 60));
    engine::Image image;
    // Reading back forces the waiting quads out, the one whose texture is already released among
    // them.
    ASSERT_TRUE(renderer->readPixels(image));
    renderer->endFrame();

    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(28, 68)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(68, 68)), sdltest::kRed));
}

// Covers both orders of destruction in turn: first the renderer goes while the textures live on,
// then the textures go while the second renderer lives on.
TEST_F(SdlRendererResourceTest, TexturesOutliveTheirRendererAndUploadToTheNextOne) {
    engine::RefPtr<Texture2D> texture(Texture2D::createWithImage("kept", filled(16, 16, sdltest::kBlue)));
    engine::RefPtr<Texture2D> target(Texture2D::createRenderTarget("target", engine::Size(8, 8)));
    engine::RefPtr<engine::RenderTarget> renderTarget(engine::RenderTarget::create(target.get()));
    frameOf({quadAt(texture.get(), 20)});
    // Pushing the target makes the first renderer set up its side of the target as well, so both
    // an ordinary texture and a target have to survive the change of renderer.
    ASSERT_TRUE(renderer->pushRenderTarget(renderTarget.get()));
    renderer->popRenderTarget();
    // Shows that the first renderer really uploaded the texture. Without an upload there would be
    // no handle to clear, and the rest of the test would prove nothing.
    ASSERT_NE(texture->getBackendHandle(), nullptr);

    // The renderer goes first; the textures keep an empty handle.
    renderer = std::make_unique<engine::SdlRenderer>(sdl());
    // The assignment above builds the new renderer before it destroys the old one, so for a moment
    // both exist on the same SDL renderer. The director is given a plain pointer and has to be
    // told of the new one before the next frame.
    director()->setRenderer(renderer.get());

    EXPECT_TRUE(colorNear(pixelUnder(frameOf({quadAt(texture.get(), 20)}), Vec2(28, 68)),
                          sdltest::kBlue));
    // The target's earlier backing went with the first renderer, so this push has to create a new
    // one.
    EXPECT_TRUE(renderer->pushRenderTarget(renderTarget.get()));
    renderer->popRenderTarget();

    // And once more the other way round: the textures go while this renderer lives (the
    // fixture then destroys the renderer).
    texture.reset();
    renderTarget.reset();
    target.reset();
    // The pool may still hold references from the create calls. Clearing it makes the textures die
    // here, while the renderer is alive.
    engine::AutoreleasePool::getInstance()->clear();
    // An empty frame after the textures are gone: the renderer has to get through it without
    // touching what they left behind.
    frameOf({});
}

// Nothing is expected in so many words here. A texture that reached into the destroyed renderer
// would show as a crash or as a report from a memory checker.
TEST_F(SdlRendererResourceTest, ARendererGoingFirstLeavesNoDanglingHandles) {
    engine::RefPtr<Texture2D> texture(Texture2D::createWithImage("kept", filled(16, 16, sdltest::kBlue)));
    frameOf({quadAt(texture.get(), 20)});
    renderer.reset();
    director()->setRenderer(nullptr);
    // The texture dies after its renderer: its handle must not reach back into it.
    texture.reset();
    // Without this a reference left in the pool would keep the texture alive beyond the end of the
    // test body.
    engine::AutoreleasePool::getInstance()->clear();
}

// --- Batches --------------------------------------------------------------------------------

struct BatchCase {
    std::string name;
    // Draws a frame's content through the renderer with textures a and b.
    std::function<void(engine::SdlRenderer&, const Texture2D* a, const Texture2D* b)> draw;
    // Counts geometry calls only. Upright solids go out as fills and add nothing to it.
    std::size_t expectedCalls;
};

class SdlRendererBatchTest : public sdltest::SdlRendererTest,
                             public ::testing::WithParamInterface<BatchCase> {};

TEST_P(SdlRendererBatchTest, RunsOfOneTextureAndBlendModeGoInOneCall) {
    const BatchCase& c = GetParam();
    Texture2D* a = texture("a", filled(16, 16, sdltest::kRed));
    Texture2D* b = texture("b", filled(16, 16, sdltest::kGreen));
    renderer->beginFrame();
    c.draw(*renderer, a, b);
    // The last run waits in the batch until something sends it, so the count is complete only
    // after the frame has ended.
    renderer->endFrame();
    EXPECT_EQ(renderer->getGeometryCallCount(), c.expectedCalls);
}

void solid(engine::SdlRenderer& r, BlendMode blend = BlendMode::ALPHA) {
    r.drawSolidRect(engine::SolidRect{Rect(0, 0, 10, 10), engine::AffineTransform::IDENTITY,
                                      Color4B(1, 2, 3, 255), blend});
}

INSTANTIATE_TEST_SUITE_P(
    Batches, SdlRendererBatchTest,
    ::testing::Values(
        BatchCase{"one-texture",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D*) {
                      for (int i = 0; i < 200; ++i) {
                          // The modulo keeps all quads inside the 160-pixel window: the largest x
                          // is 139, and 139 + 16 = 155. So 200 visible quads have to fit in one
                          // call.
                          r.drawTexturedQuad(quadAt(a, static_cast<float>(i % 140)));
                      }
                  },
                  1},
        BatchCase{"alternating-textures",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D* b) {
                      // The runs are a a, b, a. The last quad cannot join the first run, because
                      // that would draw it before b, so there are three calls.
                      r.drawTexturedQuad(quadAt(a, 0));
                      r.drawTexturedQuad(quadAt(a, 10));
                      r.drawTexturedQuad(quadAt(b, 20));
                      r.drawTexturedQuad(quadAt(a, 30));
                  },
                  3},
        // Both alpha modes blend the same way on SDL, so they share a call.
        BatchCase{"blend-modes",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D*) {
                      // The runs are two alpha quads, two additive quads and one multiply quad,
                      // which makes three calls from a single texture.
                      r.drawTexturedQuad(quadAt(a, 0, BlendMode::ALPHA_PREMULTIPLIED));
                      r.drawTexturedQuad(quadAt(a, 10, BlendMode::ALPHA));
                      r.drawTexturedQuad(quadAt(a, 20, BlendMode::ADDITIVE));
                      r.drawTexturedQuad(quadAt(a, 30, BlendMode::ADDITIVE));
                      r.drawTexturedQuad(quadAt(a, 40, BlendMode::MULTIPLY));
                  },
                  3},
        // Upright solids are SDL fills of their own, which end the run of sprites before them.
        BatchCase{"solids-and-sprites",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D*) {
                      // The first solid has no sprites before it to send. The next two sprites
                      // form call one, which the solids after them end, and the last sprite is
                      // call two.
                      solid(r);
                      r.drawTexturedQuad(quadAt(a, 0));
                      r.drawTexturedQuad(quadAt(a, 10));
                      solid(r);
                      solid(r, BlendMode::NONE);
                      r.drawTexturedQuad(quadAt(a, 20));
                  },
                  2},
        // Turned solids are triangles from the white pixel, one run per blend mode.
        BatchCase{"turned-solids",
                  [](engine::SdlRenderer& r, const Texture2D*, const Texture2D*) {
                      // A turn of 45 degrees at a scale of about 0.99. The edges no longer run
                      // along the pixel rows, so an SDL fill cannot draw the rectangle.
                      const engine::AffineTransform turned{0.7f, 0.7f, -0.7f, 0.7f, 50.0f, 50.0f};
                      // The two ALPHA rectangles share a run and the NONE one starts another,
                      // hence two calls.
                      for (BlendMode blend : {BlendMode::ALPHA, BlendMode::ALPHA, BlendMode::NONE}) {
                          r.drawSolidRect(engine::SolidRect{Rect(0, 0, 10, 10), turned,
                                                            Color4B(1, 2, 3, 255), blend});
                      }
                  },
                  2},
        BatchCase{"target-switch",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D*) {
                      Texture2D* texture =
                          Texture2D::createRenderTarget("target", engine::Size(32, 32));
                      engine::RenderTarget* target = engine::RenderTarget::create(texture);
                      // All three quads share a texture and a blend mode, but they go to the
                      // window, the target and the window again. Each switch has to send the
                      // waiting quads to the surface they were drawn for.
                      r.drawTexturedQuad(quadAt(a, 0));
                      ASSERT_TRUE(r.pushRenderTarget(target));
                      r.drawTexturedQuad(quadAt(a, 0));
                      r.popRenderTarget();
                      r.drawTexturedQuad(quadAt(a, 10));
                  },
                  3},
        BatchCase{"read-back",
                  [](engine::SdlRenderer& r, const Texture2D* a, const Texture2D*) {
                      r.drawTexturedQuad(quadAt(a, 0));
                      engine::Image image;
                      // The read has to include the quad drawn just before it, so that quad is
                      // sent at once as call one and the next quad starts call two. A failed
                      // ASSERT leaves only this lambda, and the test goes on to end the frame.
                      ASSERT_TRUE(r.readPixels(image));
                      r.drawTexturedQuad(quadAt(a, 10));
                  },
                  2},
        BatchCase{"empty-frame", [](engine::SdlRenderer&, const Texture2D*, const Texture2D*) {},
                  0}),
    sdltest::CaseName());

}  // namespace
