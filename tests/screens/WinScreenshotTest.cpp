// The win popup drawn on the SDL software renderer over a stand-in for the cleared board, after
// its counting, with both records and without any, saved for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PopupScreenshotSupport.h"
#include "engine/nodes/LayerColor.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/WinMenuOwner.h"

namespace {

using crumbleton::WinMenuOwner;
using screenstest::centreOf;

// What a screenshot shows: the records of the round and the artifact's name.
struct Shot {
    const char* artifact;
    bool records;
};

class WinScreenshotTest : public screenstest::PopupScreenshotTest,
                          public ::testing::WithParamInterface<Shot> {
protected:
    WinScreenshotTest() : PopupScreenshotTest("win") {}
};

TEST_P(WinScreenshotTest, ThePopupIsDrawnOverTheClearedRoundAfterItsCounting) {
    const Shot& shot = GetParam();
    // The same particles on every run.
    srand48(7);
    scene->addChild(engine::LayerColor::create(engine::Color4B(90, 170, 120, 255)));
    engine::RefPtr<WinMenuOwner> popup(
        WinMenuOwner::create(12840, 201.0f, shot.records, shot.records));
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    run(6.5f);
    ASSERT_TRUE(popup->areCountersFinished());
    EXPECT_EQ(popup->getScoresLabel()->getString(), "12840");
    EXPECT_EQ(popup->getTimeLabel()->getString(), "03:21");
    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, shot.artifact);

    // The candies, the icons and, for records, the badges leave their pictures on the panel:
    // their centres differ from the plain panel just inside its left edge, half way up.
    const engine::Rect panel = popup->getInfoBackground()->getBoundingBox();
    const engine::Color4B plain =
        sdltest::pixelUnder(image, engine::Vec2(panel.getMinX() + 40.0f, panel.getMidY()));
    for (const engine::Node* candy : {popup->getReplayNode(), popup->getMenuNode()}) {
        EXPECT_NE(sdltest::pixelUnder(image, centreOf(candy)), plain);
    }
    // The panel's fill runs from light at the top to darker at the bottom: a badge is compared
    // with the plain panel at its own height.
    for (const engine::Node* badge : {popup->getBestTimeBadge(), popup->getHighScoreBadge()}) {
        const engine::Vec2 centre = centreOf(badge);
        const engine::Color4B plainBeside =
            sdltest::pixelUnder(image, engine::Vec2(panel.getMinX() + 40.0f, centre.y));
        EXPECT_EQ(badge->isVisible(), shot.records);
        EXPECT_EQ(sdltest::pixelUnder(image, centre) != plainBeside, shot.records);
    }
    // The round shows, dimmed, around the panel.
    const engine::Color4B around = sdltest::pixelUnder(image, engine::Vec2(512.0f, 20.0f));
    EXPECT_LT(around.g, 170);
    EXPECT_GT(around.g, 20);
    popup->dismiss(false);
}

INSTANTIATE_TEST_SUITE_P(RecordsOrNot, WinScreenshotTest,
                         ::testing::Values(Shot{"win_menu_records", true},
                                           Shot{"win_menu_plain", false}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             return std::string(param.param.records ? "Records" : "NoRecords");
                         });

}  // namespace
