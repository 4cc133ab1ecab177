// One headless frame of a scene that uses every kind of drawing at once — a colour layer with
// opacity, a sprite turned and scaled, a trimmed sprite frame, a repeated texture rectangle,
// a tinted label and two render textures mixed by a mask — written as a PNG screenshot by the
// application and read back, with pixels checked at known points of the 1024 x 768 design.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SdlApplicationTestSupport.h"
#include "SdlRendererTestSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrame.h"

namespace {

using engine::Color4B;
using engine::Image;
using engine::Vec2;
using sdltest::colorNear;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

const Color4B kBackground(30, 30, 60, 255);
const Color4B kYellow(255, 220, 0, 255);
const Color4B kMagenta(255, 0, 255, 255);
const Color4B kCyan(0, 255, 255, 255);
const Color4B kOutgoing(200, 40, 0, 255);
const Color4B kIncoming(0, 100, 250, 255);

class EngineSceneScreenshotTest : public sdlapptest::SdlAppTest {
protected:
    static engine::Texture2D* texture(const std::string& name, Image image) {
        return engine::Texture2D::createWithImage(name, std::move(image));
    }

    // The pixel under a design point of a 1024 x 768 screenshot (y up).
    static Color4B at(const Image& shot, float x, float y) {
        return sdltest::pixelUnder(shot, Vec2(x, y));
    }

    // A scene filled with `color` and multiplied by a mask that keeps its left half
    // (`keepLeft`) or its right half, drawn into a render texture of 200 x 100 points.
    static engine::RenderTexture* maskedPicture(const Color4B& color, bool keepLeft) {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        engine::RenderTexture* layer = engine::RenderTexture::create(200, 100);
        EXPECT_TRUE(layer->beginWithClear(0, 0, 0, 1));
        engine::LayerColor::create(color, 200, 100)
            ->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        engine::Sprite* mask = engine::Sprite::createWithTexture(
            texture("mask", sdltest::makeImage(2, 1, [=](int x, int) {
                        const bool kept = (x == 0) == keepLeft;
                        return kept ? sdltest::kWhite : sdltest::kBlack;
                    })));
        mask->setAnchorPoint(Vec2::ZERO);
        mask->setScaleX(100.0f);
        mask->setScaleY(100.0f);
        mask->setBlendMode(engine::BlendMode::MULTIPLY);
        mask->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        layer->end();
        return layer;
    }

    // Reads a PNG back through the installed picture codec.
    static Image readPng(const std::string& path) {
        const std::vector<std::uint8_t> bytes =
            engine::FileUtils::getInstance()->getDataFromFile(path);
        Image image;
        std::string error;
        EXPECT_TRUE(engine::Platform::getImageCodec()->decode(bytes, image, error)) << error;
        return image;
    }
};

TEST_F(EngineSceneScreenshotTest, EveryKindOfDrawingLandsWhereTheSceneSays) {
    if (!std::filesystem::exists(kFontFile)) {
        GTEST_SKIP() << "the Quicksand font is not installed; scripts/setup.sh installs it "
                        "(package fonts-quicksand)";
    }
    ASSERT_TRUE(app.init(config()));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBackground, 1024, 768));

    // Half-transparent red over the background.
    engine::LayerColor* veil = engine::LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    veil->setPosition(100, 100);
    veil->setOpacity(128);
    scene->addChild(veil);

    // Quadrants (red, green / blue, white) turned a quarter clockwise and doubled: 40 x 80
    // around (150, 600).
    engine::Sprite* turned =
        engine::Sprite::createWithTexture(texture("quadrants", sdltest::quadrants(40, 20)));
    turned->setPosition(150, 600);
    turned->setRotation(90.0f);
    turned->setScale(2.0f);
    scene->addChild(turned);

    // A 16 x 16 yellow part of a magenta sheet, trimmed from a 64 x 64 picture whose visible
    // part sits in its top-right area: the box spans 368..432 x 568..632, the yellow
    // 408..424 x 608..624.
    engine::Texture2D* sheet =
        texture("sheet", sdltest::makeImage(64, 64, [](int x, int y) {
                    return x >= 40 && x < 56 && y >= 8 && y < 24 ? kYellow : kMagenta;
                }));
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        sheet, engine::Rect(40, 8, 16, 16), false, Vec2(16, 16), engine::Size(64, 64));
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrame(frame);
    trimmed->setPosition(400, 600);
    scene->addChild(trimmed);

    // An 8 x 8 picture (magenta left, cyan right) repeated four times across 32 x 8 points,
    // scaled by 4 from (600, 600).
    engine::Sprite* tiled = engine::Sprite::createWithTexture(
        texture("stripes",
                sdltest::makeImage(8, 8, [](int x, int) { return x < 4 ? kMagenta : kCyan; })),
        engine::Rect(0, 0, 32, 8));
    tiled->setAnchorPoint(Vec2::ZERO);
    tiled->setPosition(600, 600);
    tiled->setScale(4.0f);
    scene->addChild(tiled);

    engine::Label* title = engine::Label::createWithTTF("Crumbleton", kFontFile, 64);
    ASSERT_NE(title, nullptr);
    title->setPosition(512, 420);
    title->setColor(engine::Color3B(kYellow.r, kYellow.g, kYellow.b));
    scene->addChild(title);

    // The outgoing picture kept on the left, the incoming one on the right, centred on
    // (800, 200): copied, then added.
    engine::RenderTexture* outgoing = maskedPicture(kOutgoing, true);
    engine::RenderTexture* incoming = maskedPicture(kIncoming, false);
    outgoing->getSprite()->setBlendMode(engine::BlendMode::NONE);
    incoming->getSprite()->setBlendMode(engine::BlendMode::ADDITIVE);
    for (engine::RenderTexture* layer : {outgoing, incoming}) {
        layer->setPosition(800, 200);
        scene->addChild(layer);
    }

    engine::Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(app.stepFrames(2));
    const std::string path = sdlapptest::artifactPath("engine-scene.png");
    ASSERT_TRUE(app.saveScreenshot(path));
    const Image shot = readPng(path);
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);

    EXPECT_TRUE(colorNear(at(shot, 5, 5), kBackground));
    EXPECT_TRUE(colorNear(at(shot, 200, 200), Color4B(143, 15, 30, 255), 3)) << "veil";
    EXPECT_TRUE(colorNear(at(shot, 310, 200), kBackground)) << "beside the veil";

    EXPECT_TRUE(colorNear(at(shot, 160, 620), sdltest::kRed)) << "top right of the turn";
    EXPECT_TRUE(colorNear(at(shot, 160, 580), sdltest::kGreen)) << "bottom right";
    EXPECT_TRUE(colorNear(at(shot, 140, 580), sdltest::kWhite)) << "bottom left";
    EXPECT_TRUE(colorNear(at(shot, 140, 620), sdltest::kBlue)) << "top left";
    EXPECT_TRUE(colorNear(at(shot, 150, 650), kBackground)) << "above the turned sprite";

    EXPECT_EQ(trimmed->getContentSize(), engine::Size(64, 64));
    EXPECT_TRUE(colorNear(at(shot, 416, 616), kYellow)) << "the trimmed part";
    EXPECT_TRUE(colorNear(at(shot, 376, 576), kBackground)) << "the trimmed-away bottom left";
    EXPECT_TRUE(colorNear(at(shot, 390, 616), kBackground)) << "left of the trimmed part";

    for (int repeat = 0; repeat < 4; ++repeat) {
        const float left = 600.0f + 32.0f * static_cast<float>(repeat);
        EXPECT_TRUE(colorNear(at(shot, left + 8, 616), kMagenta)) << "repeat " << repeat;
        EXPECT_TRUE(colorNear(at(shot, left + 24, 616), kCyan)) << "repeat " << repeat;
    }
    EXPECT_TRUE(colorNear(at(shot, 740, 616), kBackground)) << "after the last repeat";

    // The label: yellow glyphs inside its box, never white (the tint applies), nothing
    // around it.
    const engine::Rect box = title->getBoundingBox();
    ASSERT_GT(box.size.width, 200.0f);
    int glyphPixels = 0;
    int untinted = 0;
    for (float y = box.getMinY() + 1; y < box.getMaxY() - 1; y += 1.0f) {
        for (float x = box.getMinX() + 1; x < box.getMaxX() - 1; x += 1.0f) {
            const Color4B pixel = at(shot, x, y);
            glyphPixels += colorNear(pixel, kYellow, 8) ? 1 : 0;
            untinted += pixel.b > kBackground.b + 2 ? 1 : 0;
        }
    }
    EXPECT_GT(glyphPixels, 1000);
    EXPECT_EQ(untinted, 0);
    EXPECT_TRUE(colorNear(at(shot, box.getMinX() - 10, box.getMidY()), kBackground));
    EXPECT_TRUE(colorNear(at(shot, box.getMaxX() + 10, box.getMidY()), kBackground));

    EXPECT_TRUE(colorNear(at(shot, 750, 200), kOutgoing, 2, false)) << "outgoing kept";
    EXPECT_TRUE(colorNear(at(shot, 850, 200), kIncoming, 2, false)) << "incoming shown";
}

}  // namespace
