// The new-game menu drawn on the SDL software renderer from the generated skin, pictures and
// font, browsing shapes and then backgrounds, saved for people to look at.

#include <gtest/gtest.h>

#include "NewGameTestSupport.h"
#include "PopupScreenshotSupport.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using crumbleton::StartGameMenuOwner;
using screenstest::centreOf;

class NewGameScreenshotTest : public screenstest::NewGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.open(1024, 768, "new game"));
        NewGameTest::SetUp();
        target.attachToDirector();
        engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
    }
    void TearDown() override {
        NewGameTest::TearDown();
        engine::Platform::setFontRasterizer(nullptr);
        target.close();
    }

    engine::Image draw(StartGameMenuOwner* menu, const char* name) {
        const engine::Image image = sdltest::drawFrame(*target.renderer(), menu->getScene());
        sdltest::saveArtifact(image, name);
        return image;
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(NewGameScreenshotTest, ShapesOverTheChosenBackgroundThenBackgroundsUnderTheCandies) {
    // A record for the first candy set and shape, so the record cakes carry numbers.
    crumbleton::TableOfRecords::getInstance()->updateRecordRow(
        crumbleton::TableOfRecordsRow::create("sweets", "small", 1250, 83.0));
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    run(0.5f);
    const engine::Image shapes = draw(menu, "new_game_shapes");

    // The candies of the shape preview lie inside the carousel; the backdrop shows around it.
    const engine::Color4B backdrop = sdltest::pixelUnder(shapes, engine::Vec2(6.0f, 300.0f));
    const engine::Rect carousel = menu->getScrollNode()->getBoundingBox();
    EXPECT_NE(sdltest::pixelUnder(shapes, engine::Vec2(carousel.getMidX(), carousel.getMidY())),
              backdrop);
    for (const engine::Node* control :
         {menu->getStartNode(), menu->getBackNode(), static_cast<engine::Node*>(menu->getNextButton())}) {
        EXPECT_NE(sdltest::pixelUnder(shapes, centreOf(control)), backdrop);
    }
    EXPECT_TRUE(menu->getScoresLabel()->isVisible());

    menu->actionBackground(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(2.5f);
    menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(1.0f);
    const engine::Image backgrounds = draw(menu, "new_game_backgrounds");
    EXPECT_EQ(menu->getBackgroundIndex(), 1u);
    EXPECT_NE(sdltest::pixelUnder(backgrounds, engine::Vec2(carousel.getMidX(), carousel.getMidY())),
              backdrop);
}

}  // namespace
