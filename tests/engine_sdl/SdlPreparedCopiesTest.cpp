// The software renderer's shortcuts: scaled, tinted and faded quads drawn from copies made at
// their output size, opaque pictures copied without blending and translucent fills blended from
// a tile. Each must leave the picture the plain draw gives (within the blenders' rounding), in
// the same place, whatever the frames before drew.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SdlRendererTestSupport.h"
#include "engine/math/Color.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/SdlCopyCache.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

class SdlPreparedCopiesTest : public sdltest::SdlRendererTest {
protected:
    // A 16 x 16 quadrants picture (red, green / blue, white) as a sprite centred at (80, 60).
    Sprite* quadrantsSprite() {
        // The sprite covers x 72 to 88 and y 52 to 68, so its quadrants meet at (80, 60), the
        // middle of the 160 x 120 window. The points in the cases below are derived from this.
        Sprite* sprite = Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(16, 16)));
        sprite->setPosition(80, 60);
        return sprite;
    }
};

// --- Quads drawn from copies ----------------------------------------------------------------

struct CopyCase {
    std::string name;
    std::function<void(Sprite*)> setUp;  ///< changes the quadrants sprite centred at (80, 60)
    bool copied;                         ///< drawn from a prepared copy
    // Points (y up) and the colours expected there over the black window.
    std::vector<std::pair<Vec2, Color4B>> expected;
};

// The fixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SdlPreparedCopyCaseTest : public SdlPreparedCopiesTest,
                                public ::testing::WithParamInterface<CopyCase> {};

TEST_P(SdlPreparedCopyCaseTest, DrawsThePictureThePlainDrawGives) {
    const CopyCase& c = GetParam();
    Sprite* sprite = quadrantsSprite();
    c.setUp(sprite);
    const engine::Image image = drawFrame(sprite);
    // The colours alone cannot tell a copy from a direct draw, so the count for this frame shows
    // which path was taken. The scene has a single quad, hence 1 or 0.
    EXPECT_EQ(renderer->getPreparedCopyDrawCount(), c.copied ? 1u : 0u);
    for (const auto& [at, color] : c.expected) {
        EXPECT_TRUE(colorNear(pixelUnder(image, at), color, 3, false))
            << "at (" << at.x << ", " << at.y << ")";
    }
}

// What the bare window shows, expected at points just outside a sprite.
const Color4B kClear{0, 0, 0, 255};

// Tint and opacity scale each channel out of 255. Under the tint (255, 128, 0) blue turns black,
// white takes the tint itself and green becomes (0, 128, 0); at opacity 128 over black, red 255
// becomes 128. The points beside an edge check the placement to the pixel: at three times the size
// x = 79 is still red and x = 80 already green, while 55 and 104 lie just outside.
INSTANTIATE_TEST_SUITE_P(
    Copies, SdlPreparedCopyCaseTest,
    ::testing::Values(
        // Three times as large: 48 x 48 from (56, 36); each quadrant 24 pixels, edges in place.
        CopyCase{"scaled",
                 [](Sprite* sprite) { sprite->setScale(3.0f); },
                 true,
                 {{Vec2(57, 83), sdltest::kRed},
                  {Vec2(103, 83), sdltest::kGreen},
                  {Vec2(57, 37), sdltest::kBlue},
                  {Vec2(103, 37), sdltest::kWhite},
                  {Vec2(79, 61), sdltest::kRed},
                  {Vec2(80, 61), sdltest::kGreen},
                  {Vec2(55, 60), kClear},
                  {Vec2(104, 60), kClear}}},
        CopyCase{"tinted",
                 [](Sprite* sprite) { sprite->setColor(engine::Color3B(255, 128, 0)); },
                 true,
                 {{Vec2(74, 54), Color4B(0, 0, 0, 255)},
                  {Vec2(86, 54), Color4B(255, 128, 0, 255)},
                  {Vec2(86, 66), Color4B(0, 128, 0, 255)}}},
        CopyCase{"faded",
                 [](Sprite* sprite) { sprite->setOpacity(128); },
                 true,
                 {{Vec2(74, 66), Color4B(128, 0, 0, 255)},
                  {Vec2(86, 54), Color4B(128, 128, 128, 255)}}},
        CopyCase{"scaled-and-faded",
                 [](Sprite* sprite) {
                     // Twice the size covers x 64 to 96, so the point at x = 63 must stay black.
                     // Opacity 64 leaves 64 of each full channel.
                     sprite->setScale(2.0f);
                     sprite->setOpacity(64);
                 },
                 true,
                 {{Vec2(73, 67), Color4B(64, 0, 0, 255)},
                  {Vec2(87, 53), Color4B(64, 64, 64, 255)},
                  {Vec2(63, 60), kClear}}},
        // Mirrored pictures keep the triangles: the copy is made upright.
        CopyCase{"mirrored-and-scaled",
                 [](Sprite* sprite) {
                     // Flipping swaps left and right, so green shows at the upper left and red at
                     // the upper right.
                     sprite->setScale(2.0f);
                     sprite->setFlippedX(true);
                 },
                 false,
                 {{Vec2(73, 67), sdltest::kGreen}, {Vec2(87, 67), sdltest::kRed}}},
        // Drawn as it is: nothing to prepare.
        CopyCase{"plain",
                 [](Sprite*) {},
                 false,
                 {{Vec2(74, 66), sdltest::kRed}, {Vec2(86, 54), sdltest::kWhite}}}),
    sdltest::CaseName());

// The sprite spans x 56 to 104 and the clip x 70 to 90. Columns 70 and 89 are the first and last
// to show, 69 and 90 stay black, and the count of 1 shows that clipping does not rule out a copy.
TEST_F(SdlPreparedCopiesTest, AClipCutsACopyToItsRectangle) {
    Sprite* sprite = quadrantsSprite();
    sprite->setScale(3.0f);
    engine::ClippingRectangleNode* clip =
        engine::ClippingRectangleNode::create(Rect(70.0f, 0.0f, 20.0f, 120.0f));
    clip->addChild(sprite);
    const engine::Image image = drawFrame(clip);
    EXPECT_EQ(renderer->getPreparedCopyDrawCount(), 1u);
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(69, 80)), kClear));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(70, 80)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(89, 80)), sdltest::kGreen));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(90, 80)), kClear));
}

// The first frame has no earlier copy to draw from, while the second follows a frame that drew the
// same quad. The pixels are compared exactly, without a margin, so a reused copy may not differ
// from a new one even by rounding.
TEST_F(SdlPreparedCopiesTest, AFrameLooksTheSameWhateverTheFramesBeforeDrew) {
    Sprite* sprite = quadrantsSprite();
    sprite->setScale(2.5f);
    sprite->setOpacity(200);
    const engine::Image first = drawFrame(sprite);
    const engine::Image again = drawFrame(sprite);
    EXPECT_TRUE(first.pixels == again.pixels);
}

TEST_F(SdlPreparedCopiesTest, ACopyShowsTheTexturesNewPixels) {
    engine::Texture2D* picture =
        texture("changing", sdltest::makeImage(8, 8, [](int, int) { return sdltest::kRed; }));
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(80, 60);
    sprite->setScale(4.0f);
    EXPECT_TRUE(colorNear(pixelUnder(drawFrame(sprite), Vec2(80, 60)), sdltest::kRed));
    // The texture object stays the same and only its pixels change, so a copy recognised by its
    // texture and size alone would still show red. The count of 1 below shows that the green frame
    // also came from a copy.
    picture->setImage(sdltest::makeImage(8, 8, [](int, int) { return sdltest::kGreen; }));
    const engine::Image image = drawFrame(sprite);
    EXPECT_EQ(renderer->getPreparedCopyDrawCount(), 1u);
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(80, 60)), sdltest::kGreen));
}

// A copy outlives the frame that drew it by one frame. Opacity 100 drawn twice uses one copy;
// changing to 90 adds a second while the first is still kept, and the next frame drops the first.
TEST_F(SdlPreparedCopiesTest, ACopyGoesWhenAFrameDoesNotDrawIt) {
    Sprite* sprite = quadrantsSprite();
    sprite->setOpacity(100);
    drawFrame(sprite);
    drawFrame(sprite);
    EXPECT_EQ(renderer->getPreparedCopyCount(), 1u) << "one copy, drawn again";
    sprite->setOpacity(90);
    drawFrame(sprite);
    EXPECT_EQ(renderer->getPreparedCopyCount(), 2u) << "the previous frame's copy is kept";
    drawFrame(sprite);
    EXPECT_EQ(renderer->getPreparedCopyCount(), 1u) << "not drawn in the frame before";
    // Two empty frames are needed: the first still keeps the copy drawn just before it, and the
    // second lets it go.
    drawFrame(nullptr);
    drawFrame(nullptr);
    EXPECT_EQ(renderer->getPreparedCopyCount(), 0u);
}

TEST_F(SdlPreparedCopiesTest, AQuadTooLargeForTheBudgetIsDrawnDirectly) {
    // 16 pixels stretched to 2100: more pixels than all copies may hold.
    static_assert(2100u * 2100u > engine::SdlCopyCache::kMaxPixels);
    Sprite* sprite = quadrantsSprite();
    // A scale of 131.25 makes the quad 2100 pixels wide and high, 4,410,000 in all. It reaches far
    // beyond the window on every side, so the two points checked below lie inside its upper left
    // and lower right quadrants.
    sprite->setScale(2100.0f / 16.0f);
    const engine::Image image = drawFrame(sprite);
    EXPECT_EQ(renderer->getPreparedCopyDrawCount(), 0u);
    EXPECT_EQ(renderer->getPreparedCopyCount(), 0u);
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(40, 90)), sdltest::kRed));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(120, 30)), sdltest::kWhite));
}

// --- Opaque pictures -------------------------------------------------------------------------

TEST_F(SdlPreparedCopiesTest, OnlyTransparentPixelsLetTheBackgroundThrough) {
    // A blue background makes the hole tell: the transparent pixel is stored as black, so a copy
    // made without regard to alpha would show black there instead of blue.
    renderer->setClearColor(engine::Color4F(0, 0, 1, 1));
    // White with one transparent column at x = 2 (drawn at 4x: pixels 8..11 of the 32).
    const auto holed = [](int x, int) { return x == 2 ? Color4B(0, 0, 0, 0) : sdltest::kWhite; };
    engine::Texture2D* opaque = texture(
        "opaque", sdltest::makeImage(8, 8, [](int, int) { return sdltest::kWhite; }));
    engine::Texture2D* hole = texture("hole", sdltest::makeImage(8, 8, holed));
    engine::Node* root = engine::Node::create();
    for (auto [picture, x] : {std::pair{opaque, 40.0f}, std::pair{hole, 100.0f}}) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        // With the anchor at the bottom left, the position is the picture's corner. Column 2 of
        // the picture placed at x = 100 therefore lands on window column 102, and column 4 on 104,
        // past the hole.
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, 40);
        root->addChild(sprite);
    }
    const engine::Image image = drawFrame(root);
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(42, 44)), sdltest::kWhite));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(102, 44)), sdltest::kBlue)) << "the hole";
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(104, 44)), sdltest::kWhite));
}

// --- Translucent fills -----------------------------------------------------------------------

struct FillCase {
    std::string name;
    Rect rect;     ///< design points, y up
    Rect clip;     ///< Rect::ZERO for none
    // The covered pixels (x right, y down): [left, right) x [top, bottom).
    int left, top, right, bottom;
};

// Takes its parameter through the interface for the same reason as the copy cases above.
class SdlTranslucentFillTest : public SdlPreparedCopiesTest,
                               public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlTranslucentFillTest, BlendsEveryCoveredPixelAndNoOther) {
    const FillCase& c = GetParam();
    renderer->setClearColor(engine::Color4F(1, 0, 0, 1));
    engine::LayerColor* shade = engine::LayerColor::create(Color4B(0, 0, 255, 128));
    shade->setPosition(c.rect.origin);
    shade->setContentSize(c.rect.size);
    engine::Node* root = shade;
    // With a clip, the clipping node becomes the root and the fill its child; without one, the
    // fill is drawn on its own.
    if (!(c.clip == Rect::ZERO)) {
        engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(c.clip);
        clip->addChild(shade);
        root = clip;
    }
    const engine::Image image = drawFrame(root);
    // Blue at alpha 128 over red: the red left is 255 * 127 / 255 = 127 and the blue added is 128.
    const Color4B blended(127, 0, 128, 255);
    // Every pixel of the window is checked, so a seam, a gap or a pixel blended twice between
    // tiles would show, as would a fill that runs past its edge. The assertion stops at the first
    // wrong pixel instead of reporting thousands.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool covered = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            const engine::Color4B at = sdltest::pixelAt(image, x, y);
            ASSERT_TRUE(colorNear(at, covered ? blended : sdltest::kRed, 2, false))
                << "pixel (" << x << ", " << y << ")" << (covered ? " covered" : " outside");
        }
    }
}

// The rectangles count y upwards and the covered pixels count it downwards, so top = 120 - (y +
// height) and bottom = 120 - y. For "inner" that gives 120 - 84 = 36 and 120 - 7 = 113, with right
// = 13 + 101 = 114. For "clipped" the clip alone sets the bounds: 120 - 70 = 50 and 120 - 30 = 90.
INSTANTIATE_TEST_SUITE_P(
    Fills, SdlTranslucentFillTest,
    ::testing::Values(FillCase{"whole-window", Rect(0, 0, 160, 120), Rect::ZERO, 0, 0, 160, 120},
                      // Rows and columns that end inside a tile.
                      FillCase{"inner", Rect(13, 7, 101, 77), Rect::ZERO, 13, 36, 114, 113},
                      FillCase{"clipped", Rect(0, 0, 160, 120), Rect(20, 30, 50, 40), 20, 50, 70,
                               90}),
    sdltest::CaseName());

}  // namespace
