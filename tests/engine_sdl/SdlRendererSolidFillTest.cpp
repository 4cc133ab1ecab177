// Upright solid rectangles go to SDL as fills: they cover exactly the pixels the rectangle's
// rounded edges enclose, inside the clip, in their place among the sprites drawn around them.
#include <gtest/gtest.h>

#include <string>

#include "SdlRendererTestSupport.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/renderer/SolidRect.h"
#include "engine/renderer/TexturedQuad.h"

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color4B;
using engine::Rect;

constexpr int kSize = 32;

struct FillCase {
    std::string name;
    Rect rect;                  // in node space
    AffineTransform transform;  // node space to the target's space (y up)
    bool clipped;               // under a clip of the target's left half
    // The pixels (x right, y down) expected to be covered: [left, right) x [top, bottom).
    int left, top, right, bottom;
};

class SdlRendererSolidFillTest : public sdltest::SdlRendererTest,
                                 public ::testing::WithParamInterface<FillCase> {
protected:
    // Draws `draw` into a cleared 32 x 32 target and reads it back.
    template <class Draw>
    engine::Image drawIntoTarget(Draw draw) {
        engine::RenderTarget* target = engine::RenderTarget::create(
            engine::Texture2D::createRenderTarget("target", engine::Size(kSize, kSize)));
        engine::Image image;
        renderer->beginFrame();
        EXPECT_TRUE(renderer->pushRenderTarget(target));
        renderer->drawSolidRect(engine::SolidRect{Rect(0, 0, kSize, kSize), AffineTransform{},
                                                  sdltest::kBlack, BlendMode::NONE});
        draw();
        EXPECT_TRUE(renderer->readPixels(image));
        renderer->popRenderTarget();
        renderer->endFrame();
        return image;
    }
};

TEST_P(SdlRendererSolidFillTest, CoversTheRoundedRectangleWithinTheClip) {
    const FillCase& c = GetParam();
    const engine::Image image = drawIntoTarget([&] {
        if (c.clipped) {
            renderer->pushClip(Rect(0.0f, 0.0f, kSize / 2.0f, kSize));
        }
        renderer->drawSolidRect(
            engine::SolidRect{c.rect, c.transform, Color4B(255, 0, 0, 128), BlendMode::ALPHA});
        if (c.clipped) {
            renderer->popClip();
        }
    });
    ASSERT_EQ(image.width, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            const Color4B expected = inside ? Color4B(128, 0, 0, 255) : sdltest::kBlack;
            ASSERT_TRUE(sdltest::colorNear(sdltest::pixelAt(image, x, y), expected, 2))
                << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, SdlRendererSolidFillTest,
    ::testing::Values(
        // y up in the target: node rows 4..12 are pixel rows 20..28.
        FillCase{"whole-points", Rect(2, 4, 10, 8), AffineTransform{}, false, 2, 20, 12, 28},
        FillCase{"fractional-edges-round", Rect(2.4f, 3.6f, 10.2f, 8.0f), AffineTransform{},
                 false, 2, 20, 13, 28},
        FillCase{"scaled-and-mirrored", Rect(0, 0, 5, 4),
                 AffineTransform{-2.0f, 0.0f, 0.0f, 2.0f, 30.0f, 10.0f}, false, 20, 14, 30, 22},
        FillCase{"cut-by-the-clip", Rect(8, 0, 20, 32), AffineTransform{}, true, 8, 0, 16, 32},
        FillCase{"outside-the-clip", Rect(20, 0, 10, 32), AffineTransform{}, true, 0, 0, 0, 0},
        FillCase{"past-the-edges", Rect(-100, -100, 1000, 1000), AffineTransform{}, false, 0, 0,
                 kSize, kSize}),
    sdltest::CaseName());

// A fill lands over the sprites drawn before it and under those drawn after it, though they
// share one texture and blend mode.
TEST_F(SdlRendererSolidFillTest, KeepsItsPlaceAmongTheSprites) {
    engine::Texture2D* green = texture("green", sdltest::makeImage(8, 8, [](int, int) {
                                           return sdltest::kGreen;
                                       }));
    const auto sprite = [&](float x) {
        engine::TexturedQuad quad;
        quad.texture = green;
        quad.textureRect = Rect(0, 0, 8, 8);
        quad.quad = Rect(x, 0, 8, 8);
        renderer->drawTexturedQuad(quad);
    };
    const engine::Image image = drawIntoTarget([&] {
        sprite(0.0f);
        renderer->drawSolidRect(engine::SolidRect{Rect(0, 0, 24, 8), AffineTransform{},
                                                  sdltest::kBlue, BlendMode::ALPHA});
        sprite(16.0f);
    });
    const int row = kSize - 4;
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(image, 4, row), sdltest::kBlue, 0));
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(image, 12, row), sdltest::kBlue, 0));
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(image, 20, row), sdltest::kGreen, 0));
}

}  // namespace
