// A label's shadow drawn by the SDL renderer with the real font rasterizer: it shows below
// right of the text by its offset, and the text still draws over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "SdlRendererTestSupport.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// The centre of the pixels that `inked` picks, in points (y up), and how many there are.
struct Ink {
    double x = 0.0;
    double y = 0.0;
    int count = 0;
};

template <class Pick>
Ink inkOf(const engine::Image& image, Pick inked) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (inked(sdltest::pixelAt(image, x, y))) {
                ink.x += x + 0.5;
                ink.y += image.height - y - 0.5;
                ++ink.count;
            }
        }
    }
    if (ink.count > 0) {
        ink.x /= ink.count;
        ink.y /= ink.count;
    }
    return ink;
}

class LabelShadowOnSdlTest : public sdltest::SdlRendererTest {
protected:
    void SetUp() override {
        SdlRendererTest::SetUp();
        if (!std::filesystem::exists(kFont)) {
            GTEST_SKIP() << "the font " << kFont << " is missing (install fonts-quicksand)";
        }
        engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
        renderer->setClearColor(engine::Color4F(1, 1, 1, 1));  // white
    }
    void TearDown() override {
        engine::Platform::setFontRasterizer(nullptr);
        SdlRendererTest::TearDown();
    }
};

TEST_F(LabelShadowOnSdlTest, TheShadowShowsBelowRightOfTheText) {
    engine::Node* root = engine::Node::create();
    engine::Label* label = engine::Label::createWithTTF("Hi", kFont, 40);
    label->setPosition(80, 60);
    label->setColor(engine::Color3B(255, 0, 0));
    root->addChild(label);
    const engine::Image plain = drawFrame(root);
    const Ink text = inkOf(plain, [](const Color4B& p) { return p.g < 128; });
    ASSERT_GT(text.count, 100);

    // Red text with a black shadow 5 points right and 5 down.
    label->enableShadow(Color4B(0, 0, 0, 255), Vec2(5, -5), 1.0f);
    const engine::Image shadowed = drawFrame(root);
    sdltest::saveArtifact(shadowed, "label-shadow");
    const Ink red = inkOf(shadowed, [](const Color4B& p) { return p.r > 200 && p.g < 60; });
    EXPECT_GT(red.count, text.count / 2) << "the text draws over its shadow";

    // White text over white: only the shadow is left to see.
    label->setColor(engine::Color3B(255, 255, 255));
    const engine::Image shadowOnly = drawFrame(root);
    const Ink shadow = inkOf(shadowOnly, [](const Color4B& p) { return p.r < 128; });
    ASSERT_GT(shadow.count, 50);
    EXPECT_NEAR(shadow.x - text.x, 5.0, 1.5) << "right of the text";
    EXPECT_NEAR(shadow.y - text.y, -5.0, 1.5) << "below the text";
    // Above left of the text the background stays white.
    const engine::Rect box = label->getBoundingBox();
    EXPECT_TRUE(sdltest::colorNear(
        sdltest::pixelUnder(shadowOnly, Vec2(box.getMinX() - 2, box.getMaxY() + 2)),
        sdltest::kWhite));
}

}  // namespace
