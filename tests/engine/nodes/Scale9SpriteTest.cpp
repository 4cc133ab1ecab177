/*
 * Checks how a nine-slice sprite cuts a picture into pieces and stretches them over a requested
 * size. The tests build sprites from a 30 x 60 frame of a 128 x 128 sheet, set a preferred size
 * and compare the resulting pieces with hand-computed edges, both in the node and in the texture.
 * A shared table of sizes drives the grid check for upright and rotated frames. Further tests
 * cover fallback insets, trimmed frames, drawing through the director, and factories that find no
 * picture. The fixture clears the director and both texture caches, so that no test sees what
 * another left behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/LogCapture.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::TexturedQuad;
using engine::Vec2;

// Compares within a thousandth, since edges such as 10/3 have no exact float value. The label
// names the piece, because a failure is reported at these lines whichever piece was being checked.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << what;
}

// The texture position (y down) that the point (u, v) of a picture shows, the picture being
// `region` of the texture, v measured down from the picture's top. A rotated region is stored
// turned 90° clockwise: the picture's top-left corner sits at the stored block's top-right.
Vec2 texel(const Rect& region, bool rotated, float u, float v) {
    // For the region (20, 10, 30, 60), the picture's top-left point (0, 0) is at (20, 10) upright
    // and at (80, 10) rotated. The region keeps the picture's own width and height when rotated,
    // so the stored block is 60 wide and 30 high.
    if (!rotated) {
        return Vec2(region.origin.x + u, region.origin.y + v);
    }
    return Vec2(region.origin.x + (region.size.height - v), region.origin.y + u);
}

class Scale9SpriteTest : public testsupport::LogCapture {
protected:
    // The director is reset before the texture is made, so each test starts from the director's
    // default state.
    void SetUp() override {
        LogCapture::SetUp();
        engine::Director::getInstance()->reset();
        texture = Texture2D::create("panel.png", Size(128, 128));
    }
    // Undoes the setup in reverse: the fixture's own texture reference goes first, then the caches
    // and the director are emptied, and the log capture ends last.
    void TearDown() override {
        texture.reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->reset();
        LogCapture::TearDown();
    }

    // A 30 x 60 picture at (20, 10) of the sheet.
    SpriteFrame* frame(bool rotated = false) {
        // The offset is zero and the original size equals the region, so nothing is trimmed and
        // the node's box is the picture itself.
        return SpriteFrame::create(texture.get(), Rect(20, 10, 30, 60), rotated, Vec2::ZERO,
                                   Size(30, 60));
    }

    // Held by the fixture for the whole test, while frames and sprites are passed around as raw
    // pointers that the tests don't delete.
    engine::RefPtr<Texture2D> texture;
};

// Insets: left 5, top 10, right 10, bottom 20 of the 30 x 60 picture.
const Rect kInsets(5, 10, 15, 30);
// Column edges of the picture (from the left) and row edges (from the bottom) by those insets.
const std::array<float, 4> kSourceColumns = {0, 5, 20, 30};
// Rows count from the bottom, as node coordinates do, while the insets count from the top: the top
// inset of 10 gives the edge 60 - 10 = 50, and the bottom edge is 60 - 10 - 30 = 20.
const std::array<float, 4> kSourceRows = {0, 20, 50, 60};

// One preferred size with the grid it must produce. Two equal neighbouring edges describe an empty
// row or column, for which no piece is expected.
struct SizeCase {
    Size size;
    std::array<float, 4> columns;  ///< expected edges in the node, left to right
    std::array<float, 4> rows;     ///< expected edges in the node, bottom up
};

// Caps keep their size while there is room: at 100 wide, the left 5 and right 10 stay and the
// middle takes 85. At 10 wide, the 15 of caps shrink by 2/3, so the left one ends at 10/3. The
// last case shows that the two axes are handled apart: its columns stretch while its rows shrink.
const std::vector<SizeCase> kSizeCases = {
    {Size(100, 200), {0, 5, 90, 100}, {0, 20, 190, 200}},
    {Size(30, 60), {0, 5, 20, 30}, {0, 20, 50, 60}},
    {Size(15, 30), {0, 5, 5, 15}, {0, 20, 20, 30}},  // caps exactly fill the size
    // Smaller than the caps: they shrink in proportion (15 → 10 wide, 30 → 15 high).
    {Size(10, 15), {0, 10.0f / 3.0f, 10.0f / 3.0f, 10}, {0, 10, 10, 15}},
    {Size(100, 15), {0, 5, 90, 100}, {0, 10, 10, 15}},
};

// Checks the pieces against the grid: one piece per non-empty cell, bottom row first, each
// covering its cell of the node and showing its cell of the picture.
void expectGrid(const std::vector<TexturedQuad>& pieces, const SizeCase& c, const Rect& region,
                bool rotated) {
    // Index of the next piece to check. It advances for non-empty cells alone, so a missing or
    // extra piece shifts the comparison or fails the final count.
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = c.columns[column + 1] - c.columns[column];
            const float height = c.rows[row + 1] - c.rows[row];
            // The size 15 x 30 has no middle column and no middle row, leaving 4 pieces; 100 x 15
            // loses just the middle row and leaves 6.
            if (!(width > 1e-4f && height > 1e-4f)) {
                continue;
            }
            const std::string cell = "cell " + std::to_string(row) + "," + std::to_string(column);
            // Guards the index below. A fatal assertion returns from this helper, not from the
            // calling test, which goes on with its next case.
            ASSERT_LT(next, pieces.size()) << cell;
            const TexturedQuad& piece = pieces[next++];
            expectRect(piece.quad, Rect(c.columns[column], c.rows[row], width, height), cell);
            EXPECT_EQ(piece.textureRotated, rotated) << cell;

            // Every corner of the piece's picture cell must show the same texel through the
            // piece's region as through the whole frame's region.
            const float u0 = kSourceColumns[column];
            const float u1 = kSourceColumns[column + 1];
            // Turns bottom-up row edges into distances from the picture's top: the top row has the
            // edges 50 and 60, giving 60 - 60 = 0 and 60 - 50 = 10.
            const float top = region.size.height - kSourceRows[row + 1];  // v down from the top
            const float bottom = region.size.height - kSourceRows[row];
            expectRect(Rect(0, 0, piece.textureRect.size.width, piece.textureRect.size.height),
                       Rect(0, 0, u1 - u0, bottom - top), cell + " region size");
            for (const auto& [du, dv] :
                 {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
                const float u = du * (u1 - u0);
                const float v = dv * (bottom - top);
                // Comparing texels avoids writing down rotated regions by hand. For the rotated
                // top-left cell the frame gives (80, 10); a piece 10 high gives the same point
                // when its region starts at x = 70, as 70 + 10 = 80.
                const Vec2 throughPiece = texel(piece.textureRect, rotated, u, v);
                const Vec2 throughFrame = texel(region, rotated, u0 + u, top + v);
                EXPECT_NEAR(throughPiece.x, throughFrame.x, 1e-3f) << cell;
                EXPECT_NEAR(throughPiece.y, throughFrame.y, 1e-3f) << cell;
            }
        }
    }
    // Catches surplus pieces, which the loop above would not visit.
    EXPECT_EQ(next, pieces.size()) << "pieces of zero area must be left out";
}

TEST_F(Scale9SpriteTest, CutsThePictureIntoNinePiecesForEachSize) {
    for (bool rotated : {false, true}) {
        for (const SizeCase& c : kSizeCases) {
            SCOPED_TRACE(testing::Message()
                         << (rotated ? "rotated " : "") << c.size.width << " x " << c.size.height);
            // A new sprite per case keeps one preferred size from influencing the next.
            Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame(rotated), kInsets);
            sprite->setPreferredSize(c.size);
            expectGrid(sprite->pieces(), c, Rect(20, 10, 30, 60), rotated);
        }
    }
}

TEST_F(Scale9SpriteTest, UnrotatedPiecesShowTheirPartOfTheSheet) {
    // Pinned values for the plain case: the top-left corner and the bottom-right corner.
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame(), kInsets);
    // Both caps fit at this size, so all nine cells have an area and the index of a piece is row *
    // 3 + column, with row 0 at the bottom.
    sprite->setPreferredSize(Size(100, 200));
    const std::vector<TexturedQuad> pieces = sprite->pieces();
    ASSERT_EQ(pieces.size(), 9u);
    expectRect(pieces[6].textureRect, Rect(20, 10, 5, 10), "top left");
    expectRect(pieces[6].quad, Rect(0, 190, 5, 10), "top left");
    // Column 2 starts 20 into the picture and the bottom row starts 40 below its top, hence (20 +
    // 20, 10 + 40) in the sheet.
    expectRect(pieces[2].textureRect, Rect(40, 50, 10, 20), "bottom right");
    expectRect(pieces[2].quad, Rect(90, 0, 10, 20), "bottom right");
    expectRect(pieces[4].textureRect, Rect(25, 20, 15, 30), "centre");
}

TEST_F(Scale9SpriteTest, ZeroOrUnfittingInsetsTakeTheMiddleThird) {
    // A third of 30 x 60 is 10 x 20, so this rectangle spells out the fallback, and the sprite
    // made with it serves as the yardstick.
    const Rect middleThird(10, 20, 10, 20);
    Scale9Sprite* reference = Scale9Sprite::createWithSpriteFrame(frame(), middleThird);
    reference->setPreferredSize(Size(90, 90));
    const std::vector<TexturedQuad> expected = reference->pieces();
    ASSERT_EQ(expected.size(), 9u);

    // Zero insets, insets reaching to 10 + 40 = 50 in a picture 30 wide, and insets with a
    // negative origin all end in the same grid.
    for (const Rect& insets : {Rect::ZERO, Rect(10, 20, 40, 5), Rect(-1, 0, 5, 5)}) {
        Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame(), insets);
        sprite->setPreferredSize(Size(90, 90));
        const std::vector<TexturedQuad> pieces = sprite->pieces();
        ASSERT_EQ(pieces.size(), expected.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            expectRect(pieces[i].quad, expected[i].quad, "piece " + std::to_string(i));
            expectRect(pieces[i].textureRect, expected[i].textureRect,
                       "piece " + std::to_string(i));
        }
    }
    // Checked once after the loop, so it proves that a misfit was logged, not which of the insets
    // caused it.
    EXPECT_TRUE(logged("do not fit"));
}

// The original 50 x 90 box and the offset (3, -4) must have no effect: size, insets and pieces all
// refer to the visible 30 x 60 part.
TEST_F(Scale9SpriteTest, ATrimmedFrameIsCutByItsVisibleRectangle) {
    SpriteFrame* trimmed =
        SpriteFrame::create(texture.get(), Rect(20, 10, 30, 60), false, Vec2(3, -4), Size(50, 90));
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(trimmed, kInsets);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 60)) << "the default size is the visible one";
    sprite->setPreferredSize(Size(100, 200));
    expectGrid(sprite->pieces(), kSizeCases[0], Rect(20, 10, 30, 60), false);
}

TEST_F(Scale9SpriteTest, DrawsThePiecesWhereTheNodeIsWithItsColour) {
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame(), kInsets);
    sprite->setPreferredSize(Size(100, 200));
    sprite->setPosition(300, 400);
    sprite->setColor(engine::Color3B(10, 20, 30));
    sprite->setOpacity(90);
    scene->addChild(sprite);
    // The expected bounds below depend on this anchor: a 100 x 200 node centred on (300, 400) has
    // its bottom-left corner at (250, 300).
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    engine::Director::getInstance()->step(1.0f / 60.0f);
    const auto& draws = engine::Director::getInstance()->getNullRenderer()->getDraws();
    ASSERT_EQ(draws.size(), 9u);
    // Starts from a real piece, because a union begun with an empty rectangle at the origin could
    // stretch to include the origin.
    Rect covered = draws[0].bounds;
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.textureName, "panel.png");
        EXPECT_EQ(draw.color, engine::Color3B(10, 20, 30));
        EXPECT_EQ(draw.opacity, 90);
        covered = covered.unionWithRect(draw.bounds);
    }
    expectRect(covered, Rect(250, 300, 100, 200), "all pieces");
}

// No picture asked for gives a usable sprite without pieces, whereas a picture or frame that can't
// be found gives null and a log line with its name.
TEST_F(Scale9SpriteTest, FactoriesWithoutAPictureGiveNullOrAnEmptySprite) {
    Scale9Sprite* empty = Scale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    empty->setPreferredSize(Size(50, 50));
    EXPECT_TRUE(empty->pieces().empty());
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_TRUE(logged("no_such_frame.png"));
    EXPECT_EQ(Scale9Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(logged("no/such/picture.png"));

    Scale9Sprite* whole = Scale9Sprite::createWithTexture(texture.get());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(128, 128));
    whole->setSpriteFrame(frame());
    EXPECT_EQ(whole->getContentSize(), Size(30, 60)) << "no preferred size was set yet";
    whole->setPreferredSize(Size(70, 70));
    // Once a preferred size is set, a new frame changes the picture but not the size: the 12 x 12
    // frame leaves the node at 70 x 70.
    whole->setSpriteFrame(SpriteFrame::create(texture.get(), Rect(0, 0, 12, 12)));
    EXPECT_EQ(whole->getContentSize(), Size(70, 70));
}

}  // namespace
