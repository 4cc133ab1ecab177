// The game screen of the generated skin's first board drawn on the SDL software renderer, and
// the get-hint popup over it, saved for people to look at.

#include <gtest/gtest.h>

#include "PopupScreenshotSupport.h"
#include "board/BoardPiecesTestSupport.h"
#include "content/DataProvider.h"
#include "content/TableOfRecords.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "game/Game.h"
#include "screens/GameLayer.h"
#include "screens/GetHintMenuOwner.h"

namespace {

using crumbleton::GameLayer;
using screenstest::centreOf;

// Keeps one game screen on the scene for each test, built from the first board of the generated
// skin, and draws the whole scene to an image whose pixels can be sampled.
class GameScreenshotTest : public screenstest::PopupScreenshotTest {
protected:
    GameScreenshotTest() : PopupScreenshotTest("game screen") {}

    void SetUp() override {
        PopupScreenshotTest::SetUp();
        // A constant seed gives code that draws from the rand48 generator the same numbers on
        // every run.
        srand48(5);
        crumbleton::DataProvider::destroyInstance();
        crumbleton::TableOfRecords::destroyInstance();
        crumbleton::GameSkin* skin = boardtest::generatedSkin();
        ASSERT_NE(skin, nullptr);
        screen = GameLayer::create(boardtest::field(skin, 0, 0, 0));
        ASSERT_TRUE(screen);
        scene->addChild(screen.get());
        run(1.0f);
    }
    void TearDown() override {
        // The screen is null when an assertion in SetUp failed, because GoogleTest still calls
        // TearDown then.
        if (screen) {
            screen->removeFromParent(true);
        }
        screen = nullptr;
        // The game is a singleton that outlives the screen, so it is paused here rather than left
        // running into the next test.
        crumbleton::Game::getInstance()->pause();
        crumbleton::TableOfRecords::destroyInstance();
        PopupScreenshotTest::TearDown();
        crumbleton::DataProvider::destroyInstance();
    }

    engine::RefPtr<GameLayer> screen;
};

TEST_F(GameScreenshotTest, TheRoundIsDrawnWithItsPanel) {
    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "game_screen");
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the screen is missing";
    // Each panel piece leaves its own picture on the background beside it.
    for (const engine::Node* piece :
         {static_cast<const engine::Node*>(screen->getMusicButton()),
          static_cast<const engine::Node*>(screen->getHintButton()),
          static_cast<const engine::Node*>(screen->getMenuButton())}) {
        // Compares the pixel at the piece's centre with one 70 units lower in y; for a piece
        // centred at y = 200 the second sample is at y = 130. Equal colours would mean the piece
        // was not drawn.
        const engine::Vec2 at = centreOf(piece);
        EXPECT_NE(sdltest::pixelUnder(image, at),
                  sdltest::pixelUnder(image, engine::Vec2(at.x, at.y - 70.0f)));
    }
    EXPECT_EQ(screen->getScoresLabel()->getString(), "0");
}

TEST_F(GameScreenshotTest, TheGetHintPopupIsDrawnOverTheRound) {
    // Takes away as many hints as a game starts with, so that the tap finds none left.
    crumbleton::Game::getInstance()->updateHints(-crumbleton::Game::kInitialHints);
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    EXPECT_FALSE(screen->getHintButton()->isEnabled()) << "no hint and no video to earn one";
    // Offered by hand, as the screen does once a video has loaded.
    screen->getHintButton()->setEnabled(true);
    // With the button enabled again and still no hints, the same tap now opens the popup. The cast
    // below gives null if no popup, or one of another class, is shown.
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    auto* popup = dynamic_cast<crumbleton::GetHintMenuOwner*>(screen->getShownPopup());
    ASSERT_NE(popup, nullptr);
    run(1.0f);
    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "get_hint_popup");
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the popup is missing";
    const engine::Rect panel = popup->getInfoBackground()->getBoundingBox();
    // The reference colour of the bare panel, taken 45 units in from its left edge at mid height.
    // Both candies and the picture in the middle must differ from it, so this spot has to stay
    // free of artwork if the layout changes.
    const engine::Color4B plain =
        sdltest::pixelUnder(image, engine::Vec2(panel.getMinX() + 45.0f, panel.getMidY()));
    for (const engine::Node* candy : {popup->getYesNode(), popup->getBackNode()}) {
        EXPECT_NE(sdltest::pixelUnder(image, centreOf(candy)), plain);
    }
    EXPECT_NE(sdltest::pixelUnder(image, engine::Vec2(panel.getMidX(), panel.getMidY())), plain)
        << "the picture is on the panel";
    popup->dismiss(false);
}

}  // namespace
