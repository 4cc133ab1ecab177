// Where the SDL renderer puts sprites and rectangles: node transforms, frames, trimming,
// repeats, tint and opacity, and the letter-boxed window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/base/Log.h"
#include "SdlRendererTestSupport.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

class SdlRendererDrawTest : public sdltest::SdlRendererTest {};

// --- Node transforms ------------------------------------------------------------------------

struct TransformCase {
    std::string name;
    // Relative to the parent, which stands at (80, 60), the middle of the window. "moved" at (-40,
    // 25) therefore puts the sprite's anchor at (40, 85).
    Vec2 position;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool flipX = false;
    bool flipY = false;
    float parentRotation = 0.0f;
    float parentScale = 1.0f;
    // The point of the sprite that is placed at the position and that it turns and scales around.
    Vec2 anchor = Vec2::ANCHOR_MIDDLE;
};

class SdlRendererTransformTest : public sdltest::SdlRendererTest,
                                 public ::testing::WithParamInterface<TransformCase> {};

// Draws a picture with four differently coloured quadrants under a parent and a sprite transform,
// then checks that known points of the picture show up where the node's own world transform sends
// them. This ties the renderer to the node code. A mistake in the transform itself could pass
// here, which is why the next test uses fixed window pixels.
TEST_P(SdlRendererTransformTest, EveryQuadrantLandsWhereTheNodeTransformPutsIt) {
    const TransformCase& c = GetParam();
    engine::Node* root = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(80, 60);
    parent->setRotation(c.parentRotation);
    parent->setScale(c.parentScale);
    root->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
    sprite->setPosition(c.position);
    sprite->setAnchorPoint(c.anchor);
    sprite->setRotation(c.rotation);
    sprite->setScaleX(c.scaleX);
    sprite->setScaleY(c.scaleY);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    parent->addChild(sprite);

    const engine::Image frame = drawFrame(root);
    sdltest::saveArtifact(frame, "renderer-transform-" + c.name);

    const engine::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    // The first four points are the centres of the quadrants, with y up, so (10, 15) is the
    // top-left one. The last two lie near opposite corners and catch a picture that is slightly
    // too small or out of place.
    const Vec2 samples[] = {{10, 15}, {30, 15}, {10, 5}, {30, 5}, {3, 17}, {37, 2}};
    for (const Vec2& local : samples) {
        // A mirrored sprite shows the picture's mirrored point at this place.
        const float pictureX = c.flipX ? 40.0f - local.x : local.x;
        // Flipping mirrors the picture inside the content box and is not part of toWorld, so the
        // expected colour is looked up at the mirrored point: y 15 becomes 5. A negative scale is
        // part of toWorld and needs no such correction.
        const float pictureY = c.flipY ? 20.0f - local.y : local.y;
        EXPECT_TRUE(colorNear(pixelUnder(frame, toWorld.apply(local)),
                              sdltest::quadrantColor(pictureX, pictureY, 40, 20)))
            << "at local (" << local.x << ", " << local.y << ")";
    }
    // Just outside the sprite's corners the clear colour (black) shows.
    for (const Vec2& local : {Vec2(-2, -2), Vec2(42, 22)}) {
        // Both points lie two units outside the 40 x 20 box, at opposite corners, which leaves
        // room for rounded edges in the turned cases.
        EXPECT_TRUE(colorNear(pixelUnder(frame, toWorld.apply(local)), sdltest::kBlack));
    }
}

// Fields left out of a row keep the defaults of the struct, so each row names its changes up to
// the last one it needs.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SdlRendererTransformTest,
    ::testing::Values(TransformCase{"plain", {0, 0}},
                      TransformCase{"moved", {-40, 25}, 0, 1, 1, false, false, 0, 1, {0, 0}},
                      TransformCase{"scaled", {0, 0}, 0, 2.0f, 1.5f},
                      TransformCase{"rotated", {5, -5}, 30.0f, 1.5f, 1.5f},
                      TransformCase{"quarter-turn", {0, 0}, 90.0f},
                      TransformCase{"flipped-x", {0, 0}, 0, 1.5f, 1.5f, true, false},
                      TransformCase{"flipped-y", {0, 0}, 0, 1.5f, 1.5f, false, true},
                      TransformCase{"flipped-rotated", {0, 0}, -45.0f, 1.5f, 1.5f, true, true},
                      TransformCase{"parent-chain", {12, 0}, 15.0f, 1.0f, 1.0f, false, false,
                                    -60.0f, 1.25f},
                      TransformCase{"mirrored-by-scale", {0, 0}, 0, -1.5f, 1.5f}),
    sdltest::CaseName());

// A fixed sample so that a mistake shared by the projection and the check still shows: the
// top-left quadrant of a sprite centred on (80, 60) covers window pixels x 60..79, y 40..59.
TEST_F(SdlRendererDrawTest, DesignSpaceHasItsOriginAtTheBottomLeftOfTheWindow) {
    Sprite* sprite = Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
    sprite->setPosition(80, 60);
    const engine::Image frame = drawFrame(sprite);
    // The 40 x 20 sprite covers window columns 60 to 99 and rows 50 to 69. The four coloured
    // samples lie one pixel in from its corner pixels, so a shift of two pixels would already miss
    // one of them. Rows count from the top here, so red, the top-left quadrant, has the smaller y.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 61, 51), sdltest::kRed));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 98, 51), sdltest::kGreen));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 61, 68), sdltest::kBlue));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 98, 68), sdltest::kWhite));
    // Two columns left of the sprite and, on the next line, two rows below it: a picture that is
    // too large or shifted that way would show here.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 58, 51), sdltest::kBlack));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(frame, 61, 71), sdltest::kBlack));
}

// --- Frames, texture rectangles and trimming ------------------------------------------------

// A 64 x 64 sheet: the quadrants picture (40 x 20) at (0, 0), and the same picture stored
// turned 90° clockwise (20 wide, 40 high) at (40, 0); grey elsewhere.
engine::Image sheet() {
    // The turned copy is made from the same picture as the upright one, so both frames can be
    // checked against the same quadrant colours.
    const engine::Image picture = sdltest::quadrants(40, 20);
    return sdltest::makeImage(64, 64, [&](int x, int y) {
        if (x < 40 && y < 20) {
            return sdltest::pixelAt(picture, x, y);
        }
        // Turned clockwise, the picture's top-left pixel (0, 0) ends up in the top-right corner of
        // the stored area, at sheet pixel (59, 0): i is 19 and j is 0, which gives column 0, row
        // 19 - 19 = 0.
        if (x >= 40 && x < 60 && y < 40) {
            // Stored column i, row j shows picture column j, row 19 - i.
            return sdltest::pixelAt(picture, y, 19 - (x - 40));
        }
        // Grey is none of the quadrant colours, so a frame that reads beyond its region is
        // noticed.
        return Color4B(128, 128, 128, 255);
    });
}

struct FrameCase {
    std::string name;
    // The size is that of the upright picture even for a turned frame: {40, 0, 40, 20} names an
    // area that is stored 20 wide and 40 high.
    Rect rect;
    bool rotated = false;
    // From the centre of the content box to the centre of the visible part, with y up.
    Vec2 offset;
    Size originalSize;
    // Half the trimmed space plus the offset. For "trimmed" that is (60 - 40) / 2 + 5 = 15 and (40
    // - 20) / 2 - 3 = 7.
    Vec2 visibleOrigin;  ///< where the 40 x 20 picture sits in the content box
    bool flipX = false;
};

class SdlRendererFrameTest : public sdltest::SdlRendererTest,
                             public ::testing::WithParamInterface<FrameCase> {};

// Draws one frame of the sheet and samples the centre of each quadrant through the node transform.
// Whether the picture is stored turned or trimmed must make no difference to what shows, only to
// where it is read from.
TEST_P(SdlRendererFrameTest, ThePictureShowsUprightAtItsPlaceInTheContentBox) {
    const FrameCase& c = GetParam();
    engine::Texture2D* sheetTexture = texture("sheet", sheet());
    engine::SpriteFrame* frame = engine::SpriteFrame::create(sheetTexture, c.rect, c.rotated,
                                                             c.offset, c.originalSize);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(80, 60);
    sprite->setScale(1.5f);
    sprite->setFlippedX(c.flipX);
    // The content box has the untrimmed size. The anchor, and with it every sample below, is
    // measured in that box, so a wrong size would move them all.
    ASSERT_EQ(sprite->getContentSize(), c.originalSize);

    const engine::Image image = drawFrame(sprite);
    sdltest::saveArtifact(image, "renderer-frame-" + c.name);

    const engine::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    // The flipped row is untrimmed, so mirroring within the picture and mirroring within the
    // content box come to the same thing and visibleOrigin holds for it too.
    for (const Vec2& inPicture : {Vec2(10, 15), Vec2(30, 15), Vec2(10, 5), Vec2(30, 5)}) {
        EXPECT_TRUE(colorNear(pixelUnder(image, toWorld.apply(c.visibleOrigin + inPicture)),
                              sdltest::quadrantColor(c.flipX ? 40.0f - inPicture.x : inPicture.x,
                                                     inPicture.y, 40, 20)))
            << "at (" << inPicture.x << ", " << inPicture.y << ") of the picture";
    }
    // The trimmed-away border of the content box shows nothing (neither grey sheet nor
    // picture).
    if (c.visibleOrigin.x >= 4.0f) {
        // The point (2, 10) lies in the border only if the picture starts further right than 2.
        // The narrowest border in the table is 4 wide, and rows without one are left out because
        // the point would fall on the picture.
        EXPECT_TRUE(colorNear(pixelUnder(image, toWorld.apply(Vec2(2, 10))), sdltest::kBlack));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SdlRendererFrameTest,
    ::testing::Values(
        FrameCase{"region", {0, 0, 40, 20}, false, {0, 0}, {40, 20}, {0, 0}},
        FrameCase{"rotated", {40, 0, 40, 20}, true, {0, 0}, {40, 20}, {0, 0}},
        // Untrimmed 60 x 40; the visible part's centre lies 5 right, 3 down of the box's.
        FrameCase{"trimmed", {0, 0, 40, 20}, false, {5, -3}, {60, 40}, {15, 7}},
        FrameCase{"rotated-flipped", {40, 0, 40, 20}, true, {0, 0}, {40, 20}, {0, 0}, true},
        FrameCase{"trimmed-rotated", {40, 0, 40, 20}, true, {-4, 6}, {56, 36}, {4, 14}}),
    sdltest::CaseName());

// --- Repeats --------------------------------------------------------------------------------

struct RepeatCase {
    std::string name;
    Rect rect;  ///< texture rectangle over an 8 x 8 quadrants picture
};

class SdlRendererRepeatTest : public sdltest::SdlRendererTest,
                              public ::testing::WithParamInterface<RepeatCase> {};

// Draws a texture rectangle larger than its texture, or starting outside it, and checks that the
// picture repeats in both directions without a gap or a logged complaint.
TEST_P(SdlRendererRepeatTest, ARectangleBeyondThePictureRepeatsIt) {
    const RepeatCase& c = GetParam();
    Sprite* sprite =
        Sprite::createWithTexture(texture("tile", sdltest::quadrants(8, 8)), c.rect);
    // With the anchor at the bottom-left, local (0, 0) lands at (4, 4). The tallest row is 48
    // units at scale 2, so it ends at 4 + 96 = 100 and stays within the 120-pixel window.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(4, 4);
    sprite->setScale(2.0f);
    const engine::Image image = drawFrame(sprite);
    sdltest::saveArtifact(image, "renderer-repeat-" + c.name);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(lines().empty()) << lines().front();

    // Every picture pixel of the rectangle: texture point (tx, ty), y from the top, wraps to
    // (tx mod 8, ty mod 8); sample at the centre of each 4 x 4 block.
    const engine::AffineTransform toWorld = sprite->getNodeToWorldTransform();
    // Each quadrant of the 8 x 8 picture is a 4 x 4 block, so starting at 2 and stepping by 4
    // lands on the block centres. This needs rectangle origins that are multiples of 4, as all
    // rows have; others would put samples near the colour edges.
    for (float ty = c.rect.getMinY() + 2.0f; ty < c.rect.getMaxY(); ty += 4.0f) {
        for (float tx = c.rect.getMinX() + 2.0f; tx < c.rect.getMaxX(); tx += 4.0f) {
            // Texture y runs down and node y runs up, so the first row of samples, 2 below the
            // rectangle's top, becomes local height - 2.
            const Vec2 local(tx - c.rect.getMinX(), c.rect.getMaxY() - ty);
            // fmod keeps the sign of its first argument, so a negative coordinate needs the added
            // 8 and a second fmod. For tx = -2 that gives -2, then 6, then 6; for tx = 10 it gives
            // 2, then 10, then 2.
            const float wrappedX = std::fmod(std::fmod(tx, 8.0f) + 8.0f, 8.0f);
            const float wrappedY = std::fmod(std::fmod(ty, 8.0f) + 8.0f, 8.0f);
            // The colour lookup counts y from the bottom: a wrapped y of 2, in the top half of the
            // picture, becomes 6.
            EXPECT_TRUE(colorNear(pixelUnder(image, toWorld.apply(local)),
                                  sdltest::quadrantColor(wrappedX, 8.0f - wrappedY, 8, 8)))
                << "at texture point (" << tx << ", " << ty << ")";
        }
    }
}

// "both" ends in the middle of a picture, with 36 / 8 = 4.5 copies across and 20 / 8 = 2.5 down.
// "shifted" starts in the middle of one, and "negative-origin" starts left of and above the first.
INSTANTIATE_TEST_SUITE_P(Repeats, SdlRendererRepeatTest,
                         ::testing::Values(RepeatCase{"across", {0, 0, 40, 8}},
                                           RepeatCase{"down", {0, 0, 8, 48}},
                                           RepeatCase{"both", {0, 0, 36, 20}},
                                           RepeatCase{"shifted", {4, 4, 28, 12}},
                                           RepeatCase{"negative-origin", {-4, -8, 24, 16}}),
                         sdltest::CaseName());

// --- Colour and opacity ---------------------------------------------------------------------

struct ColorCase {
    std::string name;
    std::function<engine::Node*(engine::Texture2D* white)> build;  ///< covers (80, 60)
    // The colour behind the node. Rows with partial opacity blend with it, so it is part of the
    // expected result.
    engine::Color4F clear;
    Color4B expected;
};

class SdlRendererColorTest : public sdltest::SdlRendererTest,
                             public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SdlRendererColorTest, TintAndOpacityReachThePixels) {
    const ColorCase& c = GetParam();
    engine::Texture2D* white = texture(
        "white", sdltest::makeImage(16, 16, [](int, int) { return sdltest::kWhite; }));
    // Set before drawFrame, because the clear belongs to the frame it draws.
    renderer->setClearColor(c.clear);
    const engine::Image image = drawFrame(c.build(white));
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(80, 60)), c.expected, 3));
}

// The 16 x 16 texture then covers x 72 to 88 and y 52 to 68, well around the point that is
// sampled.
Sprite* centred(engine::Texture2D* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(80, 60);
    return sprite;
}

INSTANTIATE_TEST_SUITE_P(
    Colors, SdlRendererColorTest,
    ::testing::Values(
        ColorCase{"tint",
                  [](engine::Texture2D* white) {
                      Sprite* sprite = centred(white);
                      sprite->setColor(engine::Color3B(255, 128, 0));
                      return sprite;
                  },
                  engine::Color4F::BLACK, Color4B(255, 128, 0, 255)},
        ColorCase{"opacity",
                  [](engine::Texture2D* white) {
                      Sprite* sprite = centred(white);
                      sprite->setColor(engine::Color3B(0, 0, 255));
                      // Blue keeps 255 * 64 / 255 = 64, and the red behind it keeps 255 * 191 /
                      // 255 = 191.
                      sprite->setOpacity(64);
                      return sprite;
                  },
                  engine::Color4F(1, 0, 0, 1), Color4B(191, 0, 64, 255)},
        ColorCase{"cascaded-opacity",
                  [](engine::Texture2D* white) {
                      engine::Node* parent = engine::Node::create();
                      // The opacity is set on the parent alone, and cascading carries it down to
                      // the sprite: white at 128 over black gives 128.
                      parent->setCascadeOpacityEnabled(true);
                      parent->setOpacity(128);
                      parent->addChild(centred(white));
                      return parent;
                  },
                  engine::Color4F::BLACK, Color4B(128, 128, 128, 255)},
        ColorCase{"colour-layer",
                  [](engine::Texture2D*) -> engine::Node* {
                      // Over white, red and green fall to 255 * 127 / 255 = 127, while blue gets
                      // 128 from the layer and 127 from behind, 255 in all.
                      return engine::LayerColor::create(Color4B(0, 0, 255, 128));
                  },
                  engine::Color4F::WHITE, Color4B(127, 127, 255, 255)},
        ColorCase{"layer-over-sprite",
                  [](engine::Texture2D* white) -> engine::Node* {
                      engine::Node* root = engine::Node::create();
                      root->addChild(centred(white));
                      // Added after the sprite, so it is drawn over it. Black at 192 leaves 255 *
                      // 63 / 255 = 63 of the white.
                      root->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 192)));
                      return root;
                  },
                  engine::Color4F::BLACK, Color4B(63, 63, 63, 255)}),
    sdltest::CaseName());

TEST_F(SdlRendererDrawTest, OpacityGroupsFadeEverythingDrawnInside) {
    engine::Texture2D* white = texture(
        "white", sdltest::makeImage(16, 16, [](int, int) { return sdltest::kWhite; }));
    Sprite* sprite = centred(white);
    // The test runs the frame itself instead of using drawFrame, because the opacity has to be
    // pushed after the frame begins and popped before it ends. The sprite's own opacity is not
    // changed, so the fading can only come from the group.
    renderer->beginFrame();
    renderer->pushOpacity(128);
    sprite->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    renderer->popOpacity();
    engine::Image image;
    ASSERT_TRUE(renderer->readPixels(image));
    renderer->endFrame();
    EXPECT_TRUE(colorNear(pixelUnder(image, Vec2(80, 60)), Color4B(128, 128, 128, 255), 3));
}

// --- The window -----------------------------------------------------------------------------

TEST_F(SdlRendererDrawTest, ShowAllLetterBoxesTheDesignAreaAndClipsToIt) {
    // A 160 x 120 window showing an 80 x 80 design area: scale 1.5, bars 20 pixels wide.
    director()->setDesignResolutionSize(80, 80, engine::ResolutionPolicy::SHOW_ALL);
    // Green tells the cleared design area apart from the bars, which have to stay black whatever
    // the clear colour is.
    renderer->setClearColor(engine::Color4F(0, 1, 0, 1));
    engine::LayerColor* wide = engine::LayerColor::create(Color4B(255, 0, 0, 255), 120, 10);
    wide->setPosition(-20, 0);  // reaches 20 points beyond both sides of the design area
    const engine::Image image = drawFrame(wide);
    sdltest::saveArtifact(image, "renderer-letterbox");

    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Bars: black, even where the rectangle reaches into them.
    for (int x : {0, 19, 140, 159}) {
        // The bars take up columns 0 to 19 and 140 to 159, and each is sampled at both its edges.
        // Row 118 is level with the rectangle, so it tests the clip; row 30 is above it and tests
        // that the green clear stays out of the bars.
        EXPECT_TRUE(colorNear(sdltest::pixelAt(image, x, 118), sdltest::kBlack)) << "x " << x;
        EXPECT_TRUE(colorNear(sdltest::pixelAt(image, x, 30), sdltest::kBlack)) << "x " << x;
    }
    // The design area: cleared to green; the rectangle covers its bottom 15 pixel rows.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 20, 118), sdltest::kRed));
    // Column 139 is the last one of the design area. The rectangle is 10 points high, 15 pixels at
    // scale 1.5, so it fills rows 105 to 119; row 106 is inside it and row 103 just above.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 139, 106), sdltest::kRed));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 80, 103), sdltest::kGreen));
    // Near the very top of the window: 80 points at scale 1.5 fill all 120 rows, so there are no
    // bars above or below.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 21, 1), sdltest::kGreen));
}

// A back end that lets SDL letter-box a logical size gets the same picture.
TEST_F(SdlRendererDrawTest, ALogicalSizeSetOnSdlShowsTheDesignAreaOnce) {
    director()->setDesignResolutionSize(80, 80, engine::ResolutionPolicy::SHOW_ALL);
    // SDL now scales and letter-boxes by itself. If the engine's own scale of 1.5 were applied on
    // top, the sprite would come out 90 x 45 pixels instead of 60 x 30.
    ASSERT_EQ(SDL_RenderSetLogicalSize(sdl(), 80, 80), 0) << SDL_GetError();
    Sprite* sprite = Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(0, 0);
    renderer->beginFrame();
    sprite->visit(renderer.get(), engine::AffineTransform::IDENTITY, 0);
    engine::Image area;
    ASSERT_TRUE(renderer->readPixels(area));
    renderer->endFrame();
    sdltest::saveArtifact(area, "renderer-logical-size");

    // The 80 x 80 area read back at 1.5 pixels per point: the sprite fills 60 x 30 pixels in
    // its bottom-left corner.
    ASSERT_EQ(area.width, 120);
    // A square of 80 * 1.5 = 120 pixels a side: the read covers the design area without the bars,
    // so the pixel positions below count from its corner and not from the window's.
    ASSERT_EQ(area.height, 120);
    // The sprite fills columns 0 to 59 and rows 90 to 119, with its quadrants meeting at column 30
    // and row 105. The last two samples, at column 62 and row 87, lie just outside it and have to
    // stay black.
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 2, 92), sdltest::kRed));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 57, 92), sdltest::kGreen));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 2, 117), sdltest::kBlue));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 57, 117), sdltest::kWhite));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 62, 117), sdltest::kBlack));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(area, 2, 87), sdltest::kBlack));
}

// A frame without any nodes shows the clear colour alone, so the two opposite corner pixels prove
// that the read reaches both ends of the window.
TEST_F(SdlRendererDrawTest, ReadPixelsGivesTheWholeWindow) {
    renderer->setClearColor(engine::Color4F(0, 0, 1, 1));
    const engine::Image image = drawFrame(nullptr);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, 0, 0), sdltest::kBlue));
    EXPECT_TRUE(colorNear(sdltest::pixelAt(image, kWidth - 1, kHeight - 1), sdltest::kBlue));
}

}  // namespace
