// A label's shadow and outline on the null renderer: the draw order (shadow, outline, text),
// where each goes, their colours and opacity, and that their pictures are made once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LabelEffects.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Label;
using engine::NullRenderer;
using engine::Rect;
using engine::Vec2;

// Renders every text as an opaque white box, 10 pixels per character wide and the font size
// high, and counts the calls.
class BoxRasterizer : public engine::FontRasterizer {
public:
    bool render(const engine::TextStyle& style, const std::string& text, Image& out,
                std::string& /*error*/) override {
        ++calls;
        out = Image::blank(static_cast<int>(text.size()) * 10,
                           static_cast<int>(std::lround(style.fontSize)));
        for (std::size_t i = 0; i < out.pixels.size(); ++i) {
            out.pixels[i] = 255;
        }
        return true;
    }
    int calls = 0;
};

int alphaAt(const Image& image, int x, int y) {
    return image.pixels[image.offsetOf(x, y) + 3];
}

class LabelEffectsTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        director()->reset();
        engine::Platform::setFontRasterizer(&rasterizer);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        // "Score": 50 x 20 points with its bottom-left corner at (100, 200).
        label = Label::createWithTTF("Score", "fonts/ui.ttf", 20);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(100, 200);
        label->setColor(Color3B(255, 243, 214));
        scene->addChild(label);
    }
    void TearDown() override {
        director()->reset();
        engine::Platform::setFontRasterizer(nullptr);
        LogCapture::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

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

    BoxRasterizer rasterizer;
    engine::Scene* scene = nullptr;
    Label* label = nullptr;
};

TEST_F(LabelEffectsTest, DrawsTheShadowThenTheOutlineThenTheText) {
    label->enableOutline(Color4B(74, 44, 29, 255), 2.0f);
    label->enableShadow(Color4B(74, 44, 29, 77), Vec2(3, -4), 2.0f);

    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 3u);
    // The shadow: the outlined text (2 points around) blurred by 2 more, moved by (3, -4).
    EXPECT_EQ(draws[0].textureName, "label-shadow:fonts/ui.ttf");
    expectRect(draws[0].bounds, Rect(100 - 4 + 3, 200 - 4 - 4, 58, 28));
    EXPECT_EQ(draws[0].color, Color3B(74, 44, 29));
    EXPECT_EQ(draws[0].opacity, 77);
    // The outline: 2 points around the text.
    EXPECT_EQ(draws[1].textureName, "label-outline:fonts/ui.ttf");
    expectRect(draws[1].bounds, Rect(98, 198, 54, 24));
    EXPECT_EQ(draws[1].color, Color3B(74, 44, 29));
    EXPECT_EQ(draws[1].opacity, 255);
    // The text itself, tinted by the label's colour, where it always was.
    EXPECT_EQ(draws[2].textureName, "label:fonts/ui.ttf");
    expectRect(draws[2].bounds, Rect(100, 200, 50, 20));
    EXPECT_EQ(draws[2].color, Color3B(255, 243, 214));
    EXPECT_EQ(label->getContentSize(), engine::Size(50, 20)) << "effects overflow the box";
}

TEST_F(LabelEffectsTest, AHardShadowIsTheTextPictureMoved) {
    label->enableShadow(Color4B(0, 0, 0, 128), Vec2(2, -2), 0.0f);
    label->setOpacity(128);
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(label->getShadowTexture(), label->getTextTexture());
    EXPECT_EQ(draws[0].textureName, "label:fonts/ui.ttf");
    expectRect(draws[0].bounds, Rect(102, 198, 50, 20));
    EXPECT_EQ(draws[0].color, Color3B(0, 0, 0));
    EXPECT_EQ(draws[0].opacity, 64) << "the shadow fades with the label";
    EXPECT_EQ(draws[1].opacity, 128);
}

TEST_F(LabelEffectsTest, TheDefaultShadowIsASoftChocolateOneBelowRight) {
    label->enableShadow();
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, Color3B(74, 44, 29));
    EXPECT_EQ(draws[0].opacity, 77);
    EXPECT_GT(draws[0].bounds.getMidX(), draws[1].bounds.getMidX());
    EXPECT_LT(draws[0].bounds.getMidY(), draws[1].bounds.getMidY());
}

TEST_F(LabelEffectsTest, EffectPicturesAreMadeOnceAndAgainOnlyWhenTheTextOrEffectChanges) {
    label->enableOutline(Color4B(0, 0, 0, 255), 1.0f);
    label->enableShadow(Color4B(0, 0, 0, 80), Vec2(2, -2), 1.5f);
    engine::Texture2D* outline = label->getOutlineTexture();
    engine::Texture2D* shadow = label->getShadowTexture();
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(shadow, nullptr);
    const auto outlineRevision = outline->getRevision();
    const auto shadowRevision = shadow->getRevision();
    const int calls = rasterizer.calls;
    for (int frame = 0; frame < 5; ++frame) {
        label->setColor(Color3B(static_cast<std::uint8_t>(frame * 40), 0, 0));
        label->setOpacity(static_cast<std::uint8_t>(200 + frame));
        label->enableShadow(Color4B(0, 0, static_cast<std::uint8_t>(frame), 80),
                            Vec2(static_cast<float>(frame), -2), 1.5f);
        label->enableOutline(Color4B(static_cast<std::uint8_t>(frame), 0, 0, 255), 1.0f);
        ASSERT_EQ(drawFrame().size(), 3u);
    }
    EXPECT_EQ(rasterizer.calls, calls);
    EXPECT_EQ(outline->getRevision(), outlineRevision) << "colours and offsets make nothing";
    EXPECT_EQ(shadow->getRevision(), shadowRevision);

    label->setString("Scores");
    EXPECT_EQ(label->getOutlineTexture(), outline) << "the same texture, new pixels";
    EXPECT_NE(outline->getRevision(), outlineRevision);
    EXPECT_NE(shadow->getRevision(), shadowRevision);
    EXPECT_EQ(outline->getPixelsWide(), 62.0f) << "60 pixels of text, 1 around";

    const auto before = shadow->getRevision();
    label->enableShadow(Color4B(0, 0, 0, 80), Vec2(2, -2), 3.0f);
    EXPECT_NE(shadow->getRevision(), before) << "a new blur makes the shadow again";
}

TEST_F(LabelEffectsTest, DisablingDropsTheDrawsAndThePictures) {
    label->enableOutline(Color4B(0, 0, 0, 255), 2.0f);
    label->enableShadow();
    ASSERT_EQ(drawFrame().size(), 3u);
    label->disableOutline();
    EXPECT_EQ(label->getOutlineTexture(), nullptr);
    const auto& shadowOnly = drawFrame();
    ASSERT_EQ(shadowOnly.size(), 2u);
    // Without the outline the shadow falls from the glyphs: 50 wide plus 2 blur around.
    expectRect(shadowOnly[0].bounds, Rect(100, 196, 54, 24));
    label->disableShadow();
    EXPECT_EQ(label->getShadowTexture(), nullptr);
    ASSERT_EQ(drawFrame().size(), 1u);

    label->enableOutline(Color4B(0, 0, 0, 255), 0.0f);
    EXPECT_TRUE(logged("outline width 0 is not positive"));
    EXPECT_FALSE(label->isOutlineEnabled());
    label->enableShadow(Color4B(0, 0, 0, 80), Vec2(1, -1), -5.0f);
    EXPECT_EQ(label->getShadowBlurRadius(), 0.0f);
    label->setString("");
    EXPECT_EQ(label->getShadowTexture(), nullptr) << "no text, no shadow";
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(LabelEffectsTest, OutlinePicturesGrowTheGlyphsAndShadowsSoftenThem) {
    Image box = Image::blank(10, 10);
    for (int y = 3; y < 7; ++y) {
        for (int x = 3; x < 7; ++x) {
            box.pixels[box.offsetOf(x, y) + 3] = 255;
        }
    }
    const Image grown = engine::labeleffects::dilate(box, 2.0f);
    ASSERT_EQ(grown.width, 14);
    ASSERT_EQ(grown.height, 14);
    // The box lies at 5 to 8 of the grown picture.
    EXPECT_EQ(alphaAt(grown, 7, 7), 255);
    EXPECT_EQ(alphaAt(grown, 4, 7), 255) << "one pixel left of the box";
    EXPECT_NEAR(alphaAt(grown, 3, 7), 128, 1) << "two pixels left: the soft edge";
    EXPECT_EQ(alphaAt(grown, 2, 7), 0) << "beyond the width";
    EXPECT_EQ(alphaAt(grown, 3, 3), 0) << "the corners are round";
    EXPECT_EQ(grown.pixels[grown.offsetOf(4, 7)], 255) << "white, to be tinted";

    const Image soft = engine::labeleffects::blur(box, 3.0f);
    ASSERT_EQ(soft.width, 16);
    const int centre = alphaAt(soft, 8, 8);
    const int edge = alphaAt(soft, 6, 8);
    const int outside = alphaAt(soft, 4, 8);
    EXPECT_GT(centre, edge);
    EXPECT_GT(edge, outside);
    EXPECT_GT(outside, 0) << "the blur reaches beyond the glyph";
    EXPECT_LT(centre, 255);
}

}  // namespace
