// The rate popup drawn on the SDL software renderer, before and after a rating that asks for
// a review, saved for people to look at.

#include <gtest/gtest.h>

#include "PopupScreenshotSupport.h"
#include "content/CRBSettingsManager.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/RateMenuOwner.h"

namespace {

using crumbleton::RateMenuOwner;

class RateScreenshotTest : public screenstest::PopupScreenshotTest {
protected:
    RateScreenshotTest() : PopupScreenshotTest("rate") {}
    void TearDown() override {
        RateMenuOwner::resetShownDuringThisLaunch();
        crumbleton::CRBSettingsManager::destroyInstance();
        PopupScreenshotTest::TearDown();
    }
};

TEST_F(RateScreenshotTest, TheStarsAndTheReviewRequestAreDrawn) {
    engine::RefPtr<RateMenuOwner> popup(RateMenuOwner::create());
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    run(1.0f);
    const engine::Image before = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(before, "rate_stars");
    engine::Node* fifth = popup->getStar(5);
    const engine::Vec2 fifthCentre = fifth->convertToWorldSpace(
        engine::Vec2(fifth->getContentSize().width / 2.0f, fifth->getContentSize().height / 2.0f));
    const engine::Color4B unlit = sdltest::pixelUnder(before, fifthCentre);

    popup->getStar(5)->sendActionsForControlEvents(engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.6f);
    const engine::Image after = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(after, "rate_ask_review");
    // The stars faded away for the request, and the yes candy rose onto the screen.
    EXPECT_NE(sdltest::pixelUnder(after, fifthCentre), unlit);
    engine::Node* yes = popup->getYesNode();
    const engine::Vec2 yesCentre = yes->convertToWorldSpace(
        engine::Vec2(yes->getContentSize().width / 2.0f, yes->getContentSize().height / 2.0f));
    EXPECT_NE(sdltest::pixelUnder(after, yesCentre), sdltest::pixelUnder(before, yesCentre));
    popup->dismiss(false);
}

}  // namespace
