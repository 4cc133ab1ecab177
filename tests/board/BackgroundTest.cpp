// The background node: whole picture, opacity from a float at once or as a 0.3-second fade, and
// a missing picture.

#include <gtest/gtest.h>

#include <string>

#include "BoardPiecesTestSupport.h"
#include "board/Background.h"

namespace boardtest {
namespace {

using crumbleton::Background;

// Creates Background nodes from a generated picture and checks their texture area and opacity. An
// opacity comes in as a float, is cut to a whole number from 0 to 255, and is then set at once or
// reached by a fade that runs as an action on the virtual clock. A picture that cannot be loaded
// gives a null node and a log line.
const std::string kPicture = "skins/sweetshop/backgrounds/night.png";

class BackgroundTest : public BoardPiecesTest {};

TEST_F(BackgroundTest, ShowsTheWholePicture) {
    Background* background = Background::create(kPicture);
    ASSERT_NE(background, nullptr);
    const engine::Size picture = background->getTexture()->getContentSize();
    EXPECT_GT(picture.width, 0.0f);
    EXPECT_EQ(background->getTextureRect(), engine::Rect(engine::Vec2::ZERO, picture));
    EXPECT_EQ(background->getContentSize(), picture);
}

TEST_F(BackgroundTest, RefusesAMissingPicture) {
    EXPECT_EQ(Background::create("skins/sweetshop/backgrounds/none.png"), nullptr);
    // The overload that takes a rectangle has to refuse a missing picture too.
    EXPECT_EQ(
        Background::create("skins/sweetshop/backgrounds/none.png", engine::Rect(0, 0, 10, 10)),
        nullptr);
    EXPECT_TRUE(logged("Background: cannot load the picture"));
}

TEST_F(BackgroundTest, SetsAWholeOpacityAtOnce) {
    struct OpacityCase {
        float value;
        std::uint8_t expected;
    };
    // Fractions are dropped, not rounded, so 127.9 gives 127 and 0.99 gives 0. Values beyond
    // either end are clamped: 300 would not fit the byte and becomes 255.
    const OpacityCase cases[] = {
        {127.9f, 127}, {0.99f, 0}, {255.0f, 255}, {300.0f, 255}, {-5.0f, 0},
    };
    Background* background = Background::create(kPicture);
    ASSERT_NE(background, nullptr);
    scene->addChild(background);
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.value);
        background->setOpacity(c.value, false);
        EXPECT_EQ(background->getOpacity(), c.expected);
        // Setting at once must leave no fade running that could change the value later.
        EXPECT_EQ(background->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(BackgroundTest, FadesToAnOpacityOverAThirdOfASecond) {
    Background* background = Background::create(kPicture);
    ASSERT_NE(background, nullptr);
    scene->addChild(background);
    background->setOpacity(0.0f, true);
    EXPECT_EQ(background->getOpacity(), 255) << "the fade starts from the current opacity";
    run(0.15f);
    // Halfway through the 0.3 seconds a fade from 255 to 0 stands near 127; the wide bounds leave
    // room for whole-frame steps.
    EXPECT_GT(background->getOpacity(), 96);
    EXPECT_LT(background->getOpacity(), 160);
    // The extra frame makes sure the fade's end is passed even when the steps do not add up to
    // exactly 0.3 seconds.
    run(0.15f + kFrame);
    EXPECT_EQ(background->getOpacity(), 0);
    background->setOpacity(200.5f, true);
    run(0.3f + kFrame);
    // The target of a fade loses its fraction too: 200.5 ends at 200.
    EXPECT_EQ(background->getOpacity(), 200);
}

}  // namespace
}  // namespace boardtest
