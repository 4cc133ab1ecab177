/*
 * Checks what sprites and colour layers send to the renderer: draw order, world position, colour,
 * opacity, flipping and texture region. The fixture runs a scene in the director, each test adds
 * nodes to it, and one director step fills the null renderer's list of draws, which the test then
 * reads. Other tests look at the sprite's size and inner quad directly, without drawing a frame,
 * or pass bad input to the factories.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::NullRenderer;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::Vec2;

// Runs a scene in the director and reads what one frame drew.
class SpriteDrawTest : public enginetest::EngineTest {
protected:
    // The base fixture comes first, since the scene is handed to the director that it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        texture = Texture2D::create("sheet.png", Size(256, 128));
    }
    void TearDown() override {
        texture.reset();
        EngineTest::TearDown();
    }

    // Returns the renderer's own list, not a copy. It describes the latest frame, so finish
    // reading one result before asking for another.
    const std::vector<NullRenderer::Draw>& drawFrame() {
        director()->step(1.0f / 60.0f);
        return director()->getNullRenderer()->getDraws();
    }

    static void expectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
        EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
        EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<Texture2D> texture;
};

// Each child gets a texture of its own, because the recorded texture name is what identifies a
// draw.
TEST_F(SpriteDrawTest, ChildrenBelowZeroDrawBeforeTheParentAndTheRestAfter) {
    Sprite* parent = Sprite::createWithTexture(texture.get(), Rect(0, 0, 10, 10));
    parent->setName("parent");
    scene->addChild(parent);
    const std::vector<std::pair<const char*, int>> children = {
        {"front", 1}, {"back", -1}, {"zero", 0}, {"farBack", -5}};
    // Added in mixed order, so the expected sequence can come from the z values alone: -5, -1, the
    // parent, 0, 1.
    for (const auto& [name, z] : children) {
        auto* child = Sprite::createWithTexture(Texture2D::create(name, Size(4, 4)));
        parent->addChild(child, z);
    }
    // With z 2 it would be drawn last. Its absence and that of its child show that hiding a node
    // hides everything below it.
    auto* hidden = Sprite::createWithTexture(Texture2D::create("hidden", Size(4, 4)));
    hidden->setVisible(false);
    hidden->addChild(Sprite::createWithTexture(Texture2D::create("underHidden", Size(4, 4))));
    parent->addChild(hidden, 2);

    std::vector<std::string> order;
    for (const auto& draw : drawFrame()) {
        order.push_back(draw.textureName);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"farBack", "back", "sheet.png", "zero", "front"}));
}

TEST_F(SpriteDrawTest, DrawsAtWorldPositionsWithDisplayedColourAndOpacity) {
    auto* layer = engine::LayerColor::create(Color4B(10, 20, 30, 200), 300, 100);
    layer->setPosition(5, 6);
    layer->setCascadeOpacityEnabled(true);
    scene->addChild(layer);
    // A 40 x 20 region at scale 2 covers 80 x 40 points. Centred on (100, 50) in a layer at (5,
    // 6), its left edge is at 5 + 100 - 40 = 65 and its bottom at 6 + 50 - 20 = 36.
    Sprite* sprite = Sprite::createWithTexture(texture.get(), Rect(0, 0, 40, 20));
    sprite->setPosition(100, 50);  // anchor in the middle
    sprite->setScale(2.0f);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(255);
    layer->addChild(sprite);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, NullRenderer::Kind::SOLID_RECT);
    expectRect(draws[0].bounds, Rect(5, 6, 300, 100));
    EXPECT_EQ(draws[0].color, Color3B(10, 20, 30));
    EXPECT_EQ(draws[0].opacity, 200);
    EXPECT_EQ(draws[1].kind, NullRenderer::Kind::TEXTURED_QUAD);
    expectRect(draws[1].bounds, Rect(5 + 100 - 40, 6 + 50 - 20, 80, 40));
    EXPECT_EQ(draws[1].corners[0], Vec2(65, 36)) << "bottom left first";
    // The sprite stays pure red under a layer of another colour: opacity is passed down here,
    // colour is not.
    EXPECT_EQ(draws[1].color, Color3B(255, 0, 0));
    EXPECT_EQ(draws[1].opacity, 200) << "the layer cascades its opacity";

    // A moved node is drawn at its new place in the next frame.
    sprite->setPosition(0, 0);
    expectRect(drawFrame()[1].bounds, Rect(5 - 40, 6 - 20, 80, 40));
    // Moves the parent alone; the sprite's world position must follow without a call on the
    // sprite.
    layer->setPosition(0, 0);
    expectRect(drawFrame()[1].bounds, Rect(-40, -20, 80, 40));
}

// One combination of flips and the place it gives the trimmed part. Unflipped, the left edge is
// (50 - 30) / 2 + 4 = 14 and the bottom (60 - 40) / 2 - 2 = 8. A flip negates the offset on its
// axis: 10 - 4 = 6 for x, 10 + 2 = 12 for y.
struct TrimCase {
    const char* name;
    bool flipX;
    bool flipY;
    Rect quadInNode;  // where the trimmed part sits inside the 50 x 60 box
};

// Joins the scene fixture with the table of cases, so each flip runs as a separate test with a
// fresh scene.
class TrimmedFrameTest : public SpriteDrawTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimmedFrameTest, TrimmedPartSitsInsideTheUntrimmedBox) {
    const TrimCase& c = GetParam();
    // A 30 x 40 part of a 50 x 60 image, its centre 4 right of and 2 below the image's centre.
    SpriteFrame* frame =
        SpriteFrame::create(texture.get(), Rect(10, 20, 30, 40), true, Vec2(4, -2), Size(50, 60));
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);

    // The node's size is the untrimmed one, so the anchor and the position refer to the whole
    // image.
    EXPECT_EQ(sprite->getContentSize(), Size(50, 60));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    expectRect(sprite->getQuadRect(), c.quadInNode);
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // The box's bottom-left corner is at (100 - 25, 100 - 30).
    expectRect(draws[0].bounds,
               Rect(75 + c.quadInNode.origin.x, 70 + c.quadInNode.origin.y, 30, 40));
    // The frame is stored rotated, yet its region keeps the upright 30 x 40; the rotation is
    // passed on as a flag next to it.
    EXPECT_EQ(draws[0].textureRect, Rect(10, 20, 30, 40));
    EXPECT_TRUE(draws[0].textureRotated);
    EXPECT_EQ(draws[0].flippedX, c.flipX);
    EXPECT_EQ(draws[0].flippedY, c.flipY);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimmedFrameTest,
                         ::testing::Values(TrimCase{"Unflipped", false, false, Rect(14, 8, 30, 40)},
                                           TrimCase{"FlippedX", true, false, Rect(6, 8, 30, 40)},
                                           TrimCase{"FlippedY", false, true, Rect(14, 12, 30, 40)}),
                         [](const ::testing::TestParamInfo<TrimCase>& param) {
                             // Becomes the test's name suffix, so case names must be unique and
                             // made of letters, digits or underscores.
                             return param.param.name;
                         });

TEST_F(SpriteDrawTest, SetSpriteFrameAndTextureRectChangeTheContentSize) {
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    EXPECT_EQ(sprite->getContentSize(), Size(256, 128));
    sprite->setSpriteFrame(
        SpriteFrame::create(texture.get(), Rect(0, 0, 8, 8), false, Vec2::ZERO, Size(16, 12)));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
    // An 8 x 8 part with no offset is centred in the 16 x 12 box: (16 - 8) / 2 = 4 and (12 - 8) /
    // 2 = 2.
    expectRect(sprite->getQuadRect(), Rect(4, 2, 8, 8));
    sprite->setSpriteFrame(nullptr);  // logged and ignored
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);
    // An explicit region replaces the frame: the frame is forgotten, and the node's box shrinks to
    // the region with nothing trimmed.
    sprite->setTextureRect(Rect(1, 2, 3, 4));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 4));
    expectRect(sprite->getQuadRect(), Rect(0, 0, 3, 4));
}

TEST_F(SpriteDrawTest, BadInputGivesNullOrNothingDrawn) {
    EXPECT_EQ(Texture2D::create("empty", Size(0, 10)), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    // An original size smaller than the trimmed part is widened to it.
    SpriteFrame* frame =
        SpriteFrame::create(texture.get(), Rect(0, 0, 20, 20), false, Vec2::ZERO, Size(10, 30));
    // The sides are widened separately: the width grows from 10 to 20, while the height of 30
    // already covers the part and stays.
    EXPECT_EQ(frame->getOriginalSize(), Size(20, 30));
    scene->addChild(Sprite::create());  // no texture: draws nothing
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(SpriteDrawTest, TextureSizeInPointsFollowsTheContentScaleFactor) {
    director()->setContentScaleFactor(2.0f);
    // The texture was created before the factor changed, so its size in points is worked out when
    // asked for: 256 / 2 by 128 / 2.
    EXPECT_EQ(texture->getContentSize(), Size(128, 64));
    EXPECT_EQ(Sprite::createWithTexture(texture.get())->getContentSize(), Size(128, 64));
}

}  // namespace
