// The main menu drawn on the SDL software renderer from the generated pictures and the game's
// font, alone and with the rate popup of an asking launch over it, saved for people to look at.

#include <gtest/gtest.h>

#include <vector>

#include "PopupScreenshotSupport.h"
#include "content/CRBSettingsManager.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/MainMenuOwner.h"
#include "screens/MenuController.h"
#include "screens/RateMenuOwner.h"
#include "screens/widgets/MoreGamesButton.h"
#include "screens/widgets/OnOffButton.h"

namespace {

using crumbleton::MainMenuOwner;
using screenstest::centreOf;

class MainMenuScreenshotTest : public screenstest::PopupScreenshotTest {
protected:
    MainMenuScreenshotTest() : PopupScreenshotTest("main menu") {}
    void SetUp() override {
        PopupScreenshotTest::SetUp();
        crumbleton::RateMenuOwner::resetShownDuringThisLaunch();
    }
    void TearDown() override {
        crumbleton::MenuController::destroyInstance();
        menu = nullptr;
        run(0.1f);
        crumbleton::RateMenuOwner::resetShownDuringThisLaunch();
        crumbleton::CRBSettingsManager::destroyInstance();
        PopupScreenshotTest::TearDown();
    }
    // Builds and shows the menu, its animations over.
    engine::Image drawnMenu() {
        menu = MainMenuOwner::create();
        EXPECT_TRUE(menu);
        if (!menu) {
            return {};
        }
        crumbleton::MenuController::getInstance()->showMenu(menu.get(), false);
        run(1.5f);
        return sdltest::drawFrame(*target.renderer(), menu->getScene());
    }

    engine::RefPtr<MainMenuOwner> menu;
};

TEST_F(MainMenuScreenshotTest, TheCandiesTheTitleTheSwitchAndTheJarAreDrawn) {
    crumbleton::CRBSettingsManager::getInstance()->setInt(
        crumbleton::kSettingsPropertyLaunchNumber, 0);
    const engine::Image image = drawnMenu();
    ASSERT_TRUE(menu);
    sdltest::saveArtifact(image, "main_menu");
    EXPECT_FALSE(logged("no sprite frame"));
    EXPECT_FALSE(logged("no picture"));

    // Each piece leaves its own colour on the backdrop: compare its centre with the backdrop
    // half way between the title and the candies at the same x.
    const std::vector<const engine::Node*> pieces = {
        menu->getNewGameNode(), menu->getRulesNode(), menu->getAboutNode(),
        menu->getMusicSwitch(), menu->getMoreGamesButton()};
    for (const engine::Node* piece : pieces) {
        const engine::Vec2 centre = centreOf(piece);
        EXPECT_NE(sdltest::pixelUnder(image, centre),
                  sdltest::pixelUnder(image, engine::Vec2(centre.x, 300.0f)))
            << "nothing drawn at " << centre.x << ", " << centre.y;
    }
    // The title's middle letters sit over the middle of the screen.
    const engine::Color4B title = sdltest::pixelUnder(image, engine::Vec2(512.0f, 470.0f));
    const engine::Color4B backdrop = sdltest::pixelUnder(image, engine::Vec2(512.0f, 300.0f));
    EXPECT_NE(title, backdrop);
}

TEST_F(MainMenuScreenshotTest, TheRatePopupOfAnAskingLaunchCoversTheLoweredCandies) {
    crumbleton::CRBSettingsManager::getInstance()->setInt(
        crumbleton::kSettingsPropertyLaunchNumber, 2);
    const engine::Image image = drawnMenu();
    ASSERT_TRUE(menu);
    ASSERT_NE(menu->getRatePopup(), nullptr);
    sdltest::saveArtifact(image, "main_menu_rate");
    // The candies are down below the screen's edge.
    for (const engine::Node* candy :
         {menu->getNewGameNode(), menu->getRulesNode(), menu->getAboutNode()}) {
        EXPECT_LT(candy->getBoundingBox().getMaxY(), 40.0f);
    }
    menu->getRatePopup()->dismiss(false);
}

}  // namespace
