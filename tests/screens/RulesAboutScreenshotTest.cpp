// The rules popup's two pages and the about popup drawn on the SDL software renderer from the
// generated pictures and the game's font, saved for people to look at.

#include <gtest/gtest.h>

#include <string>

#include "PopupScreenshotSupport.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/AboutMenuOwner.h"
#include "screens/RulesMenuOwner.h"

namespace {

using crumbleton::AboutMenuOwner;
using crumbleton::RulesMenuOwner;

class RulesAboutScreenshotTest : public screenstest::PopupScreenshotTest {
protected:
    RulesAboutScreenshotTest() : PopupScreenshotTest("rules and about") {}

    // Saves the frame as `name` and checks that every child of `page` (text or picture)
    // left ink on the panel: its centre's pixel differs from the plain panel beside the page.
    void saveAndCheckPage(const std::string& name, const engine::Node* page,
                          const engine::Node* panel) {
        const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
        sdltest::saveArtifact(image, name);
        const engine::Rect box = panel->getBoundingBox();
        const engine::Color4B plain =
            sdltest::pixelUnder(image, engine::Vec2(box.getMinX() + 45.0f, box.getMidY()));
        int inked = 0;
        for (const engine::Node* child : page->getChildren()) {
            const engine::Rect area = child->getBoundingBox();
            const engine::Vec2 origin = page->convertToWorldSpace(area.origin);
            bool found = false;
            for (float y = 0.0f; y < area.size.height && !found; y += 3.0f) {
                for (float x = 0.0f; x < area.size.width && !found; x += 3.0f) {
                    found = sdltest::pixelUnder(image, origin + engine::Vec2(x, y)) != plain;
                }
            }
            EXPECT_TRUE(found) << name << ": a child of the page left no ink";
            inked += found ? 1 : 0;
        }
        EXPECT_GT(inked, 2) << name;
    }
};

TEST_F(RulesAboutScreenshotTest, BothRulesPagesAreDrawnOnThePanel) {
    engine::RefPtr<RulesMenuOwner> popup(RulesMenuOwner::create());
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    run(1.0f);
    saveAndCheckPage("rules_main_goal", popup->getMainGoalContent(), popup->getInfoBackground());
    popup->actionBottomCandy(popup->getBottomCandy(), engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.5f);
    saveAndCheckPage("rules_line_types", popup->getLineTypesContent(), popup->getInfoBackground());
}

TEST_F(RulesAboutScreenshotTest, TheAboutPageIsDrawnOnThePanel) {
    engine::RefPtr<AboutMenuOwner> popup(AboutMenuOwner::create());
    ASSERT_TRUE(popup);
    popup->present(nullptr, true);
    run(1.0f);
    saveAndCheckPage("about", popup->getVersionLabel()->getParent(), popup->getInfoBackground());
}

}  // namespace
