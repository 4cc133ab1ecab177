// The two-candy popup drawn on the SDL software renderer from its generated pictures, saved for
// people to look at: the dimmed screen around the panel, the panel, both candies with their
// labels and the back candy at the panel's corner.

#include <gtest/gtest.h>

#include <memory>

#include "PopupTestSupport.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "screens/PopupWith2CandysMenuOwner.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using crumbleton::PopupWith2CandysMenuOwner;

// The game's design resolution, one point per pixel.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

int brightness(const engine::Color4B& colour) {
    return colour.r + colour.g + colour.b;
}

class PopupWith2CandysScreenshotTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.open(kScreenWidth, kScreenHeight, "popup"));
        PopupTest::SetUp();
        target.attachToDirector();
    }
    void TearDown() override {
        PopupTest::TearDown();  // drops nodes and textures while the renderer lives
        target.close();
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(PopupWith2CandysScreenshotTest, ThePopupShowsItsPanelCandiesAndLabels) {
    engine::RefPtr<PopupWith2CandysMenuOwner> popup(PopupWith2CandysMenuOwner::create());
    ASSERT_TRUE(popup);
    auto* cache = engine::SpriteFrameCache::getInstance();
    popup->setTopCandyLabel(cache->getSpriteFrameByName("label_main_goal.png"));
    popup->setBottomCandyLabel(cache->getSpriteFrameByName("label_line_types.png"));
    popup->present(nullptr, true);
    run(1.0f);
    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "popup_with_2_candys");

    const auto centre = [](const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    };
    const engine::Color4B dimmed = sdltest::pixelUnder(image, engine::Vec2(10.0f, 10.0f));
    EXPECT_LT(brightness(dimmed), 150) << "the screen around the panel is dimmed";
    const engine::Rect panel = popup->getInfoBackground()->getBoundingBox();
    const engine::Color4B panelLeft =
        sdltest::pixelUnder(image, engine::Vec2(panel.getMinX() + 120.0f, panel.getMidY()));
    EXPECT_NE(panelLeft, dimmed) << "the panel is drawn";
    // Each candy shows its own picture (with the label across its middle) on the panel.
    for (const engine::Node* candy : {popup->getTopCandy(), popup->getBottomCandy()}) {
        const engine::Vec2 at = centre(candy);
        const engine::Vec2 beside(at.x + 90.0f, at.y + 40.0f);
        EXPECT_NE(sdltest::pixelUnder(image, beside), panelLeft) << "no candy at " << at.x;
        EXPECT_NE(sdltest::pixelUnder(image, at), panelLeft) << "no label at " << at.x;
    }
    EXPECT_NE(sdltest::pixelUnder(image, centre(popup->getBackNode())), dimmed)
        << "the back candy is drawn";
}

}  // namespace
