// What each blend mode does to the pixels of a render target (colour and alpha both show
// there), on the software renderer that headless runs use.
#include <gtest/gtest.h>

#include <string>

#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/SolidRect.h"
#include "engine/renderer/TexturedQuad.h"
#include "SdlRendererTestSupport.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;

// One row of the blend table. The result of a draw depends on the mode, the old pixels and the
// source, so each row sets these and states the pixel that must come out.
struct BlendCase {
    std::string name;
    BlendMode mode;
    Color4B destination;    ///< what the target holds before the draw
    bool textured;          ///< a textured quad (else a solid rectangle)
    Color4B source;         ///< the texture's pixels (straight alpha) or the rectangle's colour
    Color4B vertex;         ///< tint and opacity of a textured quad
    Color4B expected;
};

class SdlRendererBlendTest : public sdltest::SdlRendererTest,
                             public ::testing::WithParamInterface<BlendCase> {};

// Fills a small target with the row's destination colour, draws the source over it once with the
// mode under test, then reads one pixel back. The source texture is built for solid rows too,
// where it stays unused.
TEST_P(SdlRendererBlendTest, CombinesSourceAndTargetAsTheModeSays) {
    const BlendCase& c = GetParam();
    engine::Texture2D* targetTexture =
        engine::Texture2D::createRenderTarget("target", engine::Size(16, 16));
    engine::RenderTarget* target = engine::RenderTarget::create(targetTexture);
    engine::Texture2D* source =
        texture("source", sdltest::makeImage(16, 16, [&](int, int) { return c.source; }));

    renderer->beginFrame();
    ASSERT_TRUE(renderer->pushRenderTarget(target));
    // NONE writes the destination colour as it is, alpha included. An alpha mode would mix it with
    // what the target held before, and rows with a destination alpha of 0 or 200 would start from
    // the wrong pixel.
    renderer->drawSolidRect(
        engine::SolidRect{Rect(0, 0, 16, 16), engine::AffineTransform::IDENTITY, c.destination,
                          BlendMode::NONE});
    if (c.textured) {
        engine::TexturedQuad quad;
        quad.texture = source;
        quad.textureRect = Rect(0, 0, 16, 16);
        quad.quad = Rect(0, 0, 16, 16);
        quad.color = c.vertex;
        quad.blend = c.mode;
        renderer->drawTexturedQuad(quad);
    } else {
        // A solid rectangle has one colour only, so the row's vertex colour plays no part here.
        renderer->drawSolidRect(engine::SolidRect{
            Rect(0, 0, 16, 16), engine::AffineTransform::IDENTITY, c.source, c.mode});
    }
    engine::Image image;
    // The read has to come while the target is still pushed, because after the pop the window is
    // the current surface again.
    ASSERT_TRUE(renderer->readPixels(image));
    renderer->popRenderTarget();
    renderer->endFrame();

    ASSERT_EQ(image.width, 16);
    // The whole target has one colour, so a single pixel in the middle stands for it. The
    // tolerance of 2 levels absorbs rounding in products such as 200 * 128 / 255.
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(image, 8, 8), c.expected, 2));
}

// White at full alpha multiplies by one, so the texture's own pixels reach the blend unchanged.
const Color4B kOpaque{255, 255, 255, 255};

// Worked values: "alpha-opacity" gives red 255 * 64 / 255 = 64 and leaves blue 255 * 191 / 255 =
// 191. "additive-weighted" adds 200 * 128 / 255, about 100, to a red of 0. "multiply-keeps-alpha"
// gives 200 * 128 / 255, about 100, and 40 * 64 / 255, about 10, while the target's alpha stays
// 200.
INSTANTIATE_TEST_SUITE_P(
    Modes, SdlRendererBlendTest,
    ::testing::Values(
        // Textures hold straight alpha: both alpha modes weight the source by its alpha.
        BlendCase{"premultiplied-texture", BlendMode::ALPHA_PREMULTIPLIED, {0, 0, 255, 255}, true,
                  {255, 0, 0, 128}, kOpaque, {128, 0, 127, 255}},
        BlendCase{"alpha-texture", BlendMode::ALPHA, {0, 0, 255, 255}, true, {255, 0, 0, 128},
                  kOpaque, {128, 0, 127, 255}},
        BlendCase{"alpha-opacity", BlendMode::ALPHA_PREMULTIPLIED, {0, 0, 255, 255}, true,
                  {255, 255, 255, 255}, {255, 0, 0, 64}, {64, 0, 191, 255}},
        BlendCase{"alpha-onto-transparent", BlendMode::ALPHA_PREMULTIPLIED, {0, 0, 0, 0}, true,
                  {255, 0, 0, 128}, kOpaque, {128, 0, 0, 128}},
        BlendCase{"alpha-rect", BlendMode::ALPHA, {255, 0, 0, 255}, false, {0, 255, 0, 64},
                  kOpaque, {191, 64, 0, 255}},
        BlendCase{"additive-texture", BlendMode::ADDITIVE, {0, 50, 100, 255}, true,
                  {100, 50, 0, 255}, kOpaque, {100, 100, 100, 255}},
        BlendCase{"additive-weighted", BlendMode::ADDITIVE, {0, 50, 100, 255}, true,
                  {200, 100, 0, 128}, kOpaque, {100, 100, 100, 255}},
        BlendCase{"additive-saturates", BlendMode::ADDITIVE, {200, 0, 0, 255}, false,
                  {100, 0, 0, 255}, kOpaque, {255, 0, 0, 255}},
        BlendCase{"none-texture", BlendMode::NONE, {0, 0, 255, 255}, true, {255, 0, 0, 128},
                  kOpaque, {255, 0, 0, 128}},
        BlendCase{"none-rect", BlendMode::NONE, {0, 0, 255, 255}, false, {10, 20, 30, 0},
                  kOpaque, {10, 20, 30, 0}},
        BlendCase{"multiply-texture", BlendMode::MULTIPLY, {200, 100, 40, 255}, true,
                  {128, 255, 64, 255}, kOpaque, {100, 100, 10, 255}},
        BlendCase{"multiply-keeps-alpha", BlendMode::MULTIPLY, {200, 100, 40, 200}, true,
                  {128, 255, 64, 255}, kOpaque, {100, 100, 10, 200}},
        BlendCase{"multiply-rect", BlendMode::MULTIPLY, {200, 100, 40, 255}, false,
                  {0, 128, 255, 255}, kOpaque, {0, 50, 40, 255}}),
    sdltest::CaseName());

}  // namespace
