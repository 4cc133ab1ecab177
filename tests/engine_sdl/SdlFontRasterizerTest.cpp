/*
 * Renders text with the SDL font rasterizer and judges the pictures by their size and by where the
 * ink lies, not against stored images, so small differences in glyph shapes do not matter. The
 * tests share one process-wide rasterizer, which keeps fonts open between calls; the fixture
 * therefore closes them after each test. The last test connects the same rasterizer to the
 * platform layer and checks that a label takes its size from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Image.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"

namespace {

using engine::Image;
using engine::SdlFontRasterizer;
using engine::TextHAlignment;
using engine::TextStyle;

// An absolute system path, so the tests need this font installed; the fixture skips them where it
// is absent.
const char* const kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// The horizontal centre of the ink (alpha-weighted) in rows [top, bottom) of an image.
double inkCentreX(const Image& image, int top, int bottom) {
    double weighted = 0.0;
    double total = 0.0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Alpha is the fourth byte of a pixel.
            const double alpha = image.pixels[image.offsetOf(x, y) + 3];
            weighted += alpha * x;
            total += alpha;
        }
    }
    // Equal ink in columns 10 and 20 gives 15. Rows without ink give -1, which is no valid column,
    // instead of a division by zero.
    return total > 0.0 ? weighted / total : -1.0;
}

class SdlFontRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) {
            GTEST_SKIP() << "the font " << kFont
                         << " is missing (install the package fonts-quicksand)";
        }
    }
    // Fonts left open would otherwise be counted by the test that checks how many are open.
    void TearDown() override { SdlFontRasterizer::shared().closeFonts(); }

    static Image render(const std::string& text, float size, int wrapWidth = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT) {
        TextStyle style;
        style.fontFile = kFont;
        style.fontSize = size;
        style.wrapWidth = wrapWidth;
        style.alignment = alignment;
        Image image;
        std::string error;
        // A failure is recorded but does not stop the caller, which then goes on with whatever the
        // image holds. A wrap width of 0 leaves lines unwrapped.
        EXPECT_TRUE(SdlFontRasterizer::shared().render(style, text, image, error)) << error;
        return image;
    }
};

TEST_F(SdlFontRasterizerTest, RendersWhiteTextWhoseAlphaIsTheCoverage) {
    const Image image = render("Crumble", 32);
    ASSERT_TRUE(image.isValid());
    EXPECT_GE(image.height, 32);
    // Less than twice the font size, so the text was set on one line.
    EXPECT_LT(image.height, 64);
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = image.offsetOf(x, y);
            // The colour is only checked where something is visible; fully clear pixels may hold
            // any.
            if (image.pixels[at + 3] > 0) {
                ASSERT_EQ(image.pixels[at], 255);
                ASSERT_EQ(image.pixels[at + 1], 255);
                ASSERT_EQ(image.pixels[at + 2], 255);
            }
            opaque += image.pixels[at + 3] == 255 ? 1 : 0;
            clear += image.pixels[at + 3] == 0 ? 1 : 0;
        }
    }
    // Both counts are needed: a blank picture fails the first, a solid block the second.
    EXPECT_GT(opaque, 50);
    EXPECT_GT(clear, 50);

    // "g" reaches below the baseline: its ink lies lower (rows from the top) than that of "o".
    const Image descender = render("g", 32);
    const Image round = render("o", 32);
    int lowestG = 0;
    int lowestO = 0;
    for (int y = 0; y < descender.height; ++y) {
        for (int x = 0; x < descender.width; ++x) {
            // Rows run downwards, so the last match is the lowest row. The threshold of 128 leaves
            // out faint edge pixels.
            if (descender.pixels[descender.offsetOf(x, y) + 3] > 128)
                lowestG = y;
        }
    }
    for (int y = 0; y < round.height; ++y) {
        for (int x = 0; x < round.width; ++x) {
            if (round.pixels[round.offsetOf(x, y) + 3] > 128)
                lowestO = y;
        }
    }
    EXPECT_GT(lowestG, lowestO + 3);
}

TEST_F(SdlFontRasterizerTest, SizeLinesWrappingAndAlignmentShapeThePicture) {
    const Image small = render("Score", 16);
    const Image large = render("Score", 48);
    // 48 / 16 = 3; the tolerance allows for glyph widths being rounded to whole pixels at each
    // size.
    EXPECT_NEAR(static_cast<double>(large.width) / small.width, 3.0, 0.4);

    const Image oneLine = render("Score", 24);
    const Image twoLines = render("Score\nScore", 24);
    EXPECT_EQ(twoLines.width, oneLine.width);
    EXPECT_GE(twoLines.height, oneLine.height * 2 - 4);

    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    const Image unwrapped = render(sentence, 24);
    const Image wrapped = render(sentence, 24, 120);
    // Shows that the sentence really is too wide, or the wrapped width below would prove nothing.
    EXPECT_GT(unwrapped.width, 120);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, oneLine.height * 3);

    // The short second line sits left, centred or right inside the width of the long first.
    const Image left = render("WWWWWW\ni", 24, 0, TextHAlignment::LEFT);
    const Image centre = render("WWWWWW\ni", 24, 0, TextHAlignment::CENTER);
    const Image right = render("WWWWWW\ni", 24, 0, TextHAlignment::RIGHT);
    // Splits the picture between its two lines, so only the ink of the "i" is measured: at a
    // height of 60, rows 30 to 59.
    const int half = left.height / 2;
    EXPECT_LT(inkCentreX(left, half, left.height), left.width * 0.2);
    EXPECT_NEAR(inkCentreX(centre, half, centre.height), centre.width / 2.0, centre.width * 0.1);
    EXPECT_GT(inkCentreX(right, half, right.height), right.width * 0.8);
}

TEST_F(SdlFontRasterizerTest, FailsForEmptyTextAndUnreadableFonts) {
    TextStyle style;
    style.fontFile = kFont;
    style.fontSize = 20;
    Image image;
    std::string error;
    EXPECT_FALSE(SdlFontRasterizer::shared().render(style, "", image, error));
    EXPECT_FALSE(error.empty());

    style.fontFile = "/no/such/font.ttf";
    // Cleared so that the message checked next can only come from this call.
    error.clear();
    EXPECT_FALSE(SdlFontRasterizer::shared().render(style, "text", image, error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;

    // The font is valid again, so the negative size alone must cause the failure.
    style.fontFile = kFont;
    style.fontSize = -3;
    EXPECT_FALSE(SdlFontRasterizer::shared().render(style, "text", image, error));
}

TEST_F(SdlFontRasterizerTest, KeepsOneOpenFontPerFileAndSize) {
    render("a", 20);
    render("b", 20);
    render("c", 30);
    render("d", 20.2f);  // rounds to the open 20 pixel font
    // Four renders, two fonts: the text plays no part, and sizes 20, 20 and 20.2 share one entry
    // beside size 30.
    EXPECT_EQ(SdlFontRasterizer::shared().openFontCount(), 2u);
    SdlFontRasterizer::shared().closeFonts();
    EXPECT_EQ(SdlFontRasterizer::shared().openFontCount(), 0u);
    EXPECT_TRUE(render("e", 20).isValid()) << "fonts open again after closing";
}

TEST_F(SdlFontRasterizerTest, ALabelTakesTheSizeOfTheRenderedText) {
    engine::Director::getInstance()->reset();
    // Installed before the label is created, because the label is measured through it.
    engine::Platform::setFontRasterizer(&SdlFontRasterizer::shared());
    {
        engine::Label* label = engine::Label::createWithTTF("Level 12", kFont, 27);
        // The same text, font and size rendered directly; the label's size must match it one point
        // per pixel.
        const Image expected = render("Level 12", 27);
        EXPECT_EQ(label->getContentSize(), engine::Size(static_cast<float>(expected.width),
                                                        static_cast<float>(expected.height)));
    }
    // Removed again, so that later tests do not pick up this rasterizer through the platform.
    engine::Platform::setFontRasterizer(nullptr);
    engine::Director::getInstance()->reset();
}

}  // namespace
