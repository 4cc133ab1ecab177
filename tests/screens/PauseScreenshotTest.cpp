// The pause popup drawn on the SDL software renderer over a stand-in for the board, from the
// generated pictures and the game's font, saved for people to look at.

#include <gtest/gtest.h>

#include "PopupScreenshotSupport.h"
#include "engine/nodes/LayerColor.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/PauseMenuOwner.h"

namespace {

using screenstest::centreOf;

using crumbleton::PauseMenuOwner;

class PauseScreenshotTest : public screenstest::PopupScreenshotTest {
protected:
    PauseScreenshotTest() : PopupScreenshotTest("pause") {}
};

TEST_F(PauseScreenshotTest, ThePopupIsDrawnOverTheRound) {
    // The paused round underneath, a plain field of the board's colour.
    scene->addChild(engine::LayerColor::create(engine::Color4B(90, 170, 120, 255)));
    engine::RefPtr<PauseMenuOwner> popup(PauseMenuOwner::create());
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    run(1.0f);
    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "pause_menu");

    // Every candy leaves its own picture on the panel: its centre differs from the plain
    // panel just inside its left edge, half way up.
    const engine::Rect panel = popup->getInfoBackground()->getBoundingBox();
    const engine::Color4B plain =
        sdltest::pixelUnder(image, engine::Vec2(panel.getMinX() + 45.0f, panel.getMidY()));
    for (const engine::Node* candy : {popup->getQuitNode(), popup->getRestartNode(),
                                      popup->getHelpNode(), popup->getBackNode()}) {
        EXPECT_NE(sdltest::pixelUnder(image, centreOf(candy)), plain);
    }
    // The round shows, dimmed, around the panel.
    const engine::Color4B around = sdltest::pixelUnder(image, engine::Vec2(20.0f, 20.0f));
    EXPECT_LT(around.g, 170);
    EXPECT_GT(around.g, 20);
    popup->dismiss(false);
}

}  // namespace
