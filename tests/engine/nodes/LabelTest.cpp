/*
 * Runs labels through the real director with a counting fake rasterizer and a null renderer, so
 * each test can compare how often text was rendered with what a frame drew. The fixture puts the
 * rasterizer in place before any label exists, because creating a label already renders its text.
 * Tests then change the label, step one frame through drawFrame and read the recorded draws, the
 * rasterizer's call count or the captured log. The fake's simple sizes make every expected
 * rectangle computable by hand: "abcd" at size 20 is 40 wide and 20 high.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Color3B;
using engine::Label;
using engine::NullRenderer;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

// Renders every character as a box half the font size wide and each line the font size high;
// a font file whose name contains "broken" fails. Counts and records every call.
class CountingRasterizer : public engine::FontRasterizer {
public:
    // Failures return false with a message and leave the output image untouched. The wrap width in
    // the style is recorded but does not affect the size, so lines break only at new-line
    // characters.
    bool render(const engine::TextStyle& style, const std::string& text, engine::Image& out,
                std::string& error) override {
        // Recorded before the failure checks, so failed attempts count as calls too. The tests for
        // failing fonts and empty text depend on this.
        ++calls;
        styles.push_back(style);
        texts.push_back(text);
        if (style.fontFile.find("broken") != std::string::npos) {
            error = "unreadable font";
            return false;
        }
        if (text.empty()) {
            error = "empty text";
            return false;
        }
        int lines = 1;
        std::size_t longest = 0;
        std::size_t current = 0;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                current = 0;
            } else {
                // The longest line sets the width, and the length is counted in bytes. For "a\nbc"
                // this gives 2 with two lines, so size 24 yields an image 24 wide and 48 high.
                longest = std::max(longest, ++current);
            }
        }
        const int width = static_cast<int>(std::lround(static_cast<double>(longest) *
                                                       style.fontSize / 2.0));
        // The lower bound of 1 keeps the image from having zero width when the text holds nothing
        // but new lines.
        out = engine::Image::blank(std::max(width, 1),
                                   static_cast<int>(std::lround(style.fontSize)) * lines);
        return true;
    }

    int calls = 0;
    std::vector<engine::TextStyle> styles;
    std::vector<std::string> texts;
};

class LabelTest : public testsupport::LogCapture {
protected:
    // The reset comes first so that nothing from an earlier test remains in the shared director.
    // The rasterizer must be set before the tests create labels, since they render on creation.
    void SetUp() override {
        LogCapture::SetUp();
        director()->reset();
        engine::Platform::setFontRasterizer(&rasterizer);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    // The director lets go of its nodes while the rasterizer is still in place. The platform
    // pointer is then cleared because the rasterizer is a member of this fixture and dies with it.
    void TearDown() override {
        director()->reset();
        engine::Platform::setFontRasterizer(nullptr);
        LogCapture::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Returns a reference into the renderer, so it describes the latest frame only. Read it, or
    // copy it, before stepping again.
    const std::vector<NullRenderer::Draw>& drawFrame() {
        director()->step(1.0f / 60.0f);
        return director()->getNullRenderer()->getDraws();
    }

    // A label at the origin anchored at its bottom-left corner, so world = node space.
    Label* placedLabel(const std::string& text, const Size& dimensions = Size::ZERO,
                       TextHAlignment h = TextHAlignment::LEFT,
                       TextVAlignment v = TextVAlignment::TOP) {
        Label* label = Label::createWithTTF(text, "fonts/sans.ttf", 20, dimensions, h, v);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label->setPosition(0, 0);
        scene->addChild(label);
        return label;
    }

    // Compares with a small tolerance because the bounds come out of float transforms.
    static void expectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
        EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
        EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
    }

    CountingRasterizer rasterizer;
    // A plain pointer without ownership, meant for use while the director runs the scene.
    engine::Scene* scene = nullptr;
};

// Colour, opacity and transform apply when the finished texture is drawn, so ten frames of changes
// must leave the count at the one render from creation. The loop's values stay within a byte:
// colour reaches 180 and opacity falls to 165.
TEST_F(LabelTest, RendersOnceAcrossFramesColourOpacityAndMovement) {
    Label* label = placedLabel("Score");
    for (int frame = 0; frame < 10; ++frame) {
        label->setColor(Color3B(static_cast<std::uint8_t>(frame * 20), 10, 200));
        label->setOpacity(static_cast<std::uint8_t>(255 - frame * 10));
        label->setPosition(static_cast<float>(frame), 0);
        label->setScale(1.0f + static_cast<float>(frame) / 10.0f);
        label->setRotation(static_cast<float>(frame) * 5.0f);
        ASSERT_EQ(drawFrame().size(), 1u);
    }
    EXPECT_EQ(rasterizer.calls, 1);
}

TEST_F(LabelTest, RendersAgainOnlyWhenWhatTheTextureShowsChanges) {
    struct Case {
        const char* change;
        std::function<void(Label*)> apply;
        bool rendersAgain;
    };
    // The cases run in order on one label and build on each other: "same dimensions" is only a
    // repeat because the case before it set 200 x 50. Horizontal alignment goes to the rasterizer
    // in the style and so needs a new texture, while vertical alignment only moves the finished
    // texture inside the box. A size of zero leads to no render.
    const std::vector<Case> cases = {
        {"same text", [](Label* l) { l->setString("Score"); }, false},
        {"new text", [](Label* l) { l->setString("Best"); }, true},
        {"same font", [](Label* l) { l->setFontFile("fonts/sans.ttf"); }, false},
        {"new font", [](Label* l) { l->setFontFile("fonts/serif.ttf"); }, true},
        {"same size", [](Label* l) { l->setFontSize(20); }, false},
        {"new size", [](Label* l) { l->setFontSize(30); }, true},
        {"non-positive size", [](Label* l) { l->setFontSize(0); }, false},
        {"dimensions", [](Label* l) { l->setDimensions(Size(200, 50)); }, true},
        {"same dimensions", [](Label* l) { l->setDimensions(Size(200, 50)); }, false},
        {"horizontal alignment",
         [](Label* l) { l->setHorizontalAlignment(TextHAlignment::RIGHT); }, true},
        {"vertical alignment", [](Label* l) { l->setVerticalAlignment(TextVAlignment::BOTTOM); },
         false},
        {"colour", [](Label* l) { l->setColor(Color3B::RED); }, false},
    };
    Label* label = placedLabel("Score");
    drawFrame();
    for (const Case& c : cases) {
        const int before = rasterizer.calls;
        c.apply(label);
        drawFrame();
        // The second frame shows that one change causes one render, not one in each following
        // frame.
        drawFrame();
        EXPECT_EQ(rasterizer.calls - before, c.rendersAgain ? 1 : 0) << c.change;
    }
}

TEST_F(LabelTest, PassesTheStyleToTheRasterizer) {
    Label* label = placedLabel("a\nbc", Size(150, 0), TextHAlignment::CENTER);
    label->setFontSize(24);
    // One render from creation and one from setFontSize, with no frame stepped in between: the
    // setter itself brings the texture up to date.
    ASSERT_EQ(rasterizer.styles.size(), 2u);
    // Refers to an element of a growing vector, so it must not be read after the next label below
    // is rendered and another style is pushed.
    const engine::TextStyle& style = rasterizer.styles.back();
    EXPECT_EQ(style.fontSize, 24.0f);
    EXPECT_EQ(style.wrapWidth, 150);
    EXPECT_EQ(style.alignment, TextHAlignment::CENTER);
    // Searches for the name as a part, so a path with a directory in front of it passes as well.
    EXPECT_NE(style.fontFile.find("fonts/sans.ttf"), std::string::npos);
    EXPECT_EQ(rasterizer.texts.back(), "a\nbc");
    // One character at size 20 is 20 / 2 = 10 wide and 20 high.
    EXPECT_EQ(placedLabel("x")->getContentSize(), Size(10, 20));
    EXPECT_EQ(rasterizer.styles.back().wrapWidth, 0) << "no dimensions wrap only at new lines";
}

TEST_F(LabelTest, PlacesTheTextInsideItsBoxByTheAlignments) {
    // "abcd" at size 20 renders 40 x 20.
    struct Case {
        Size dimensions;
        TextHAlignment h;
        TextVAlignment v;
        Size contentSize;
        Rect textRect;
    };
    // Offsets come from the free space with y pointing up. In a 100 x 60 box the centred text
    // starts at ((100 - 40) / 2, (60 - 20) / 2) = (30, 20), and top alignment puts its lower edge
    // at 60 - 20 = 40. A zero dimension takes the text's own extent, which leaves no room to align
    // along that axis. In the 20 x 10 box the same formula gives (-10, -5).
    const std::vector<Case> cases = {
        {Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP, Size(40, 20), Rect(0, 0, 40, 20)},
        {Size::ZERO, TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Size(40, 20),
         Rect(0, 0, 40, 20)},
        {Size(100, 60), TextHAlignment::LEFT, TextVAlignment::TOP, Size(100, 60),
         Rect(0, 40, 40, 20)},
        {Size(100, 60), TextHAlignment::CENTER, TextVAlignment::CENTER, Size(100, 60),
         Rect(30, 20, 40, 20)},
        {Size(100, 60), TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Size(100, 60),
         Rect(60, 0, 40, 20)},
        {Size(100, 0), TextHAlignment::RIGHT, TextVAlignment::TOP, Size(100, 20),
         Rect(60, 0, 40, 20)},
        // A box smaller than the text: the text overflows by the same rules.
        {Size(20, 10), TextHAlignment::CENTER, TextVAlignment::CENTER, Size(20, 10),
         Rect(-10, -5, 40, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dimensions.width << " x " << c.dimensions.height
                                        << " h" << static_cast<int>(c.h) << " v"
                                        << static_cast<int>(c.v));
        // Takes away the label of the previous case, otherwise the frame would hold more than one
        // draw.
        scene->removeAllChildren();
        Label* label = placedLabel("abcd", c.dimensions, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), c.contentSize);
        const auto& draws = drawFrame();
        ASSERT_EQ(draws.size(), 1u);
        expectRect(draws[0].bounds, c.textRect);
        // The whole texture is drawn even when the text is larger than its box, so overflow is not
        // clipped.
        expectRect(draws[0].textureRect, Rect(0, 0, 40, 20));
    }
}

TEST_F(LabelTest, IsAnchoredInTheMiddleAndTintedByItsDisplayedColourAndOpacity) {
    auto* parent = engine::Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(Color3B(255, 0, 255));
    parent->setOpacity(128);
    scene->addChild(parent);
    Label* label = Label::createWithTTF("abcd", "fonts/sans.ttf", 20);
    label->setColor(Color3B(100, 200, 50));
    label->setOpacity(255);
    label->setPosition(200, 100);
    parent->addChild(label);

    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 1u);
    // The middle of the 40 x 20 text sits at (200, 100), so its corner is at (200 - 20, 100 - 10).
    expectRect(draws[0].bounds, Rect(180, 90, 40, 20));
    // Each channel is own * parent / 255: 200 * 0 gives 0 for green, while red and blue pass
    // through a parent value of 255. Opacity is 255 * 128 / 255 = 128.
    EXPECT_EQ(draws[0].color, Color3B(100, 0, 50));
    EXPECT_EQ(draws[0].opacity, 128);
    EXPECT_EQ(draws[0].textureName, label->getTextTexture()->getName());
}

TEST_F(LabelTest, EmptyTextDrawsNothingAndHasTheSizeOfItsBox) {
    Label* plain = placedLabel("");
    Label* boxed = placedLabel("", Size(80, 30));
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
    EXPECT_EQ(boxed->getContentSize(), Size(80, 30));
    EXPECT_TRUE(drawFrame().empty());
    // Empty text never reaches the rasterizer. The fake would report it as an error, so the
    // missing log line confirms the same.
    EXPECT_EQ(rasterizer.calls, 0);
    EXPECT_FALSE(logged("Label"));

    plain->setString("hi");
    EXPECT_EQ(plain->getContentSize(), Size(20, 20));
    // Going back to empty text has to drop the texture of "hi" as well as the size, or the old
    // word would still be drawn.
    plain->setString("");
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
    EXPECT_EQ(plain->getTextTexture(), nullptr);
    EXPECT_TRUE(drawFrame().empty());
}

TEST_F(LabelTest, AFontThatFailsLogsOncePerChangeAndDrawsNothing) {
    Label* label = Label::createWithTTF("Level 1", "fonts/broken.ttf", 20);
    scene->addChild(label);
    // Five frames with the same broken font must not bring a retry in each frame, which the count
    // of one failure below checks.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_TRUE(drawFrame().empty());
    }
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    // Counts log lines that carry the fake's error text, so other messages do not disturb the
    // result.
    const auto failures = [] {
        int count = 0;
        for (const std::string& line : lines()) {
            count += line.find("unreadable font") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(failures(), 1);
    EXPECT_TRUE(logged("fonts/broken.ttf"));
    // A new text is a new attempt with the same broken font, hence exactly one more failure.
    label->setString("Level 2");
    drawFrame();
    EXPECT_EQ(failures(), 2);

    label->setFontFile("fonts/sans.ttf");
    EXPECT_EQ(drawFrame().size(), 1u);
    label->setFontFile("fonts/broken.ttf");
    EXPECT_TRUE(drawFrame().empty()) << "the old text texture must not stay on screen";
}

TEST_F(LabelTest, WithoutARasterizerLogsAndDrawsNothing) {
    // Removed before the label is created, because creation is when the label first asks for it.
    engine::Platform::setFontRasterizer(nullptr);
    Label* label = placedLabel("Hello");
    EXPECT_TRUE(drawFrame().empty());
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_TRUE(logged("no font rasterizer"));
}

}  // namespace
