// The panel widgets drawn on the SDL software renderer from their generated pictures, saved for
// people to look at: the top row as a round starts (buttons enabled, music on, icons at rest),
// the bottom row in their other looks (hint button pressed and disabled with its smoke, music
// off, icons mid-animation).

#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "engine/nodes/LayerColor.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/widgets/KrekerButton.h"
#include "screens/widgets/OnOffButton.h"
#include "screens/widgets/ScoresIcon.h"
#include "screens/widgets/TimeIcon.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using namespace crumbleton;

// Builds two rows of panel widgets on a scene, draws the scene once into an offscreen SDL target,
// saves the picture and samples a few of its pixels. The fixture ties the target to the director
// around the base fixture's own set-up and tear-down, and its helpers create a widget and put it
// on the scene. The test brings the bottom row into its other looks and lets time run before the
// single draw, because the colour checks all read that one image.
constexpr int kWidth = 640;
constexpr int kHeight = 260;
const engine::Color4B kMilk(247, 230, 207, 255);

class PanelWidgetsScreenshotTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.open(kWidth, kHeight, "widgets"));
        WidgetsTest::SetUp();
        target.attachToDirector();
    }
    // Undoes the set-up in reverse: the base fixture lets go of its scene first, since the nodes
    // and textures drawn through the renderer must be gone before the target closes it.
    void TearDown() override {
        WidgetsTest::TearDown();
        target.close();
    }

    KrekerButton* hintButton(float x, float y) {
        KrekerButton* button = KrekerButton::create(uiFrame("question_mark.png"),
                                                    uiFrame("question_mark_bad.png"),
                                                    uiFrame("question_mark_bad.png"));
        put(button, x, y);
        return button;
    }
    OnOffButton* musicButton(float x, float y, bool on) {
        OnOffButton* button = OnOffButton::create();
        button->setSprites(menusFrame("kreker.png"), menusFrame("kreker_bad.png"),
                           menusFrame("music_icon.png"), menusFrame("music_icon_bad.png"));
        button->setOn(on, false);
        put(button, x, y);
        return button;
    }
    template <typename Icon>
    Icon* icon(const char* frame, float x, float y) {
        Icon* made = Icon::create(uiFrame(frame));
        made->setScale(0.6f);  // as the game screen shows them
        put(made, x, y);
        return made;
    }
    // Widgets go in at order 1 and the milk backdrop at 0, so the backdrop stays beneath them.
    void put(engine::Node* node, float x, float y) {
        node->setPosition(x, y);
        scene->addChild(node, 1);
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(PanelWidgetsScreenshotTest, TheWidgetsShowBothOfTheirLooks) {
    scene->addChild(engine::LayerColor::create(kMilk, kWidth, kHeight), 0);
    const float top = 190.0f;
    const float bottom = 70.0f;
    KrekerButton* hint = hintButton(70.0f, top);
    KrekerButton* pause = KrekerButton::create(uiFrame("pause_icon.png"), nullptr, nullptr);
    put(pause, 190.0f, top);
    OnOffButton* musicOn = musicButton(310.0f, top, true);
    icon<ScoresIcon>("scores_icon.png", 430.0f, top);
    icon<TimeIcon>("time_icon.png", 550.0f, top);

    KrekerButton* pressed = hintButton(70.0f, bottom);
    pressed->setHighlighted(true);
    KrekerButton* disabled = hintButton(190.0f, bottom);
    disabled->setEnabled(false);
    disabled->showSmoke();
    OnOffButton* musicOff = musicButton(310.0f, bottom, false);
    auto* scores = icon<ScoresIcon>("scores_icon.png", 430.0f, bottom);
    auto* time = icon<TimeIcon>("time_icon.png", 550.0f, bottom);
    scores->animateIncrease();
    time->animateTimePassed();
    // The animations must already be started here, so that this short run leaves them partway when
    // the frame is drawn.
    run(0.15f);

    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "panel_widgets");

    // Samples relative to a widget's position, so checks follow a widget that is moved: `at(hint,
    // -36, 0)` reads the point (34, 190).
    const auto at = [&](const engine::Node* node, float dx = 0.0f, float dy = 0.0f) {
        return sdltest::pixelUnder(image, node->getPosition() + engine::Vec2(dx, dy));
    };
    // Height 130 is midway between the rows at 190 and 70, and x = 10 is left of the first column,
    // so only the backdrop is expected there.
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelUnder(image, engine::Vec2(10.0f, 130.0f)), kMilk))
        << "the panel between the rows";
    // The cracker's rim, away from the icon: golden when enabled, grey when disabled.
    const engine::Color4B golden = at(hint, -36.0f, 0.0f);
    const engine::Color4B grey = at(disabled, -36.0f, -20.0f);
    // Red minus blue measures how warm a colour is. The backdrop itself gives 247 - 207 = 40, so a
    // missing cracker could not pass as golden.
    EXPECT_GT(golden.r - golden.b, 80) << "a golden cracker";
    EXPECT_LT(std::abs(grey.r - grey.b), 50) << "a greyed cracker";
    EXPECT_NE(at(hint, 0.0f, 10.0f), kMilk) << "the icon on the cracker";
    EXPECT_NE(at(pause), at(pause, -30.0f, 0.0f)) << "the pause icon on its cracker";
    EXPECT_NE(at(musicOn, -36.0f, 0.0f), at(musicOff, -36.0f, 0.0f)) << "on and off differ";
    EXPECT_NE(at(pressed, -36.0f, 0.0f), kMilk);
}

}  // namespace
