// The sandbox network's test creatives drawn on the SDL software renderer over a game
// background, saved for people to look at: the banner, the interstitial, a video counting
// down, and a rewarded video before and after its reward.

#include <gtest/gtest.h>

#include <string>

#include "DesktopAdNetworkTestSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/textures/TextureCache.h"
#include "plugins/desktop/SandboxAdStyle.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using adtest::kFrame;
using plugins::AdNetworkDialect;
using plugins::DesktopAdNetworkPlugin;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The style colours carry no alpha, so `color` is made opaque before the comparison. The default
// tolerance of 12 allows for small differences in drawing.
bool near(const engine::Color4B& pixel, const engine::Color3B& color, int tolerance = 12) {
    return sdltest::colorNear(pixel, engine::Color4B(color.r, color.g, color.b, 255), tolerance,
                              false);
}

class SandboxAdScreenshotTest : public adtest::AdNetworkTest {
protected:
    // The order matters: the target is opened before it is attached to the director, and the codec
    // and search path are in place before the background sprite loads its PNG. A failed ASSERT
    // here makes GoogleTest skip the test body, so the tests can rely on the background being
    // there.
    void SetUp() override {
        ASSERT_TRUE(target.open(kScreenWidth, kScreenHeight, "sandbox ads"));
        AdNetworkTest::SetUp();
        target.attachToDirector();
        // Starts from a new FileUtils, so no search path set by an earlier test remains when the
        // assets folder is set.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({CRUMBLETON_ASSETS_DIR "/"});
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
        engine::Sprite* background =
            engine::Sprite::create("images/hd/skins/sweetshop/backgrounds/shop.png");
        ASSERT_NE(background, nullptr);
        // Puts a corner of the picture, not its middle, at the scene's origin, so that it spreads
        // over the screen from there.
        background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        scene->addChild(background);
        run(kFrame);
    }
    void TearDown() override {
        AdNetworkTest::TearDown();  // drops nodes and textures while the renderer lives
        // Cached textures belong to the renderer, so the cache is emptied before the target
        // closes.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Platform::setFontRasterizer(nullptr);
        engine::Platform::setImageCodec(nullptr);
        engine::FileUtils::destroyInstance();
        target.close();
    }

    // Loads and presents the ad of `preload` / `present` on a new sandbox plugin.
    DesktopAdNetworkPlugin* show(AdNetworkDialect dialect, const engine::PluginStringMap& preload,
                                 const engine::PluginStringMap& present, int position) {
        DesktopAdNetworkPlugin* plugin = makePlugin(dialect);
        // `position` goes with the preload; the present call passes 0 and names the ad through its
        // map.
        plugin->showAds(preload, position);
        run(0.5f + kFrame);
        plugin->showAds(present, 0);
        run(kFrame);
        return plugin;
    }

    // The scene and the overlay above it, as the director draws them, saved as `name`.
    engine::Image capture(const std::string& name) {
        engine::SdlRenderer& renderer = *target.renderer();
        renderer.beginFrame();
        // The scene is drawn first and the overlay second, so the creatives cover the background
        // as they do in the running game.
        scene->visit(&renderer, engine::AffineTransform::IDENTITY, 0);
        director()->getOverlay()->visit(&renderer, engine::AffineTransform::IDENTITY, 0);
        engine::Image image;
        // The pixels are read before endFrame(), while the drawn frame is still current. EXPECT is
        // used because ASSERT cannot return from a function that gives back a value.
        EXPECT_TRUE(renderer.readPixels(image));
        renderer.endFrame();
        // Saved before the caller checks a single pixel, so the picture is there to look at even
        // when a check fails.
        sdltest::saveArtifact(image, name);
        return image;
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(SandboxAdScreenshotTest, TheTestBannerIsALemonStripAtItsPlace) {
    // Taken before the ad is shown, as the reference for which pixels the banner may change.
    const engine::Image before = capture("sandbox_ad_background");
    DesktopAdNetworkPlugin* plugin = show(AdNetworkDialect::kAdMob,
                                          adtest::adMobBannerPreload("bnr_level"),
                                          adtest::adMobMap("present", "banner", "bnr_level"), 1);
    ASSERT_NE(plugin->getBanner("bnr_level"), nullptr);
    const engine::Image image = capture("sandbox_ad_banner");
    const engine::Rect box = plugin->getBanner("bnr_level")->getBoundingBox();
    // Sampled at half height, 70 units in from the left edge, where the plain strip colour is
    // expected.
    EXPECT_TRUE(near(sdltest::pixelUnder(image, engine::Vec2(box.getMinX() + 70.0f, box.getMidY())),
                     plugins::sandbox_ad_style::kLemon))
        << "no lemon strip";
    // The middle only has to differ from the background; no particular colour is asked for there.
    EXPECT_NE(sdltest::pixelUnder(image, engine::Vec2(box.getMidX(), box.getMidY())),
              sdltest::pixelUnder(before, engine::Vec2(box.getMidX(), box.getMidY())));
    // Points 4 units outside the top, left and right edges. They are compared for equality,
    // without the tolerance of near(), because the same background drawn twice must give the same
    // pixels where the banner does not reach.
    for (const engine::Vec2 beside : {engine::Vec2(box.getMidX(), box.getMaxY() + 4.0f),
                                      engine::Vec2(box.getMinX() - 4.0f, box.getMidY()),
                                      engine::Vec2(box.getMaxX() + 4.0f, box.getMidY())}) {
        EXPECT_EQ(sdltest::pixelUnder(image, beside), sdltest::pixelUnder(before, beside))
            << "the banner reaches beyond its place at " << beside.x << ", " << beside.y;
    }
}

TEST_F(SandboxAdScreenshotTest, TheTestInterstitialDimsTheScreenAndShowsItsCloseButton) {
    DesktopAdNetworkPlugin* plugin =
        show(AdNetworkDialect::kAdMob, adtest::adMobMap("preload", "interstitial", "interstitial"),
             adtest::adMobMap("present", "interstitial", "interstitial"), 0);
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    const engine::Image image = capture("sandbox_ad_interstitial");
    const engine::Color4B corner = sdltest::pixelUnder(image, engine::Vec2(6.0f, 6.0f));
    // The sum covers three channels, so 200 means an average below 67 out of 255. A corner such as
    // 60, 50, 40 adds up to 150 and passes, while a light one such as 200, 180, 160 gives 540 and
    // fails.
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the screen around the card is not dimmed";
    // This point is at half height and 342 units left of the middle of the 1024 wide screen, so
    // the card has to reach at least that far.
    EXPECT_TRUE(near(sdltest::pixelUnder(image, engine::Vec2(170.0f, 384.0f)),
                     plugins::sandbox_ad_style::kMilk))
        << "no card";
    const engine::Vec2 button = centreOf(plugin->getFullScreenCreative()->getCloseButton());
    // Sampled 80 units left of the button's centre. The two video tests use the same offset, so
    // the colour there tells whether the button is drawn.
    EXPECT_TRUE(near(sdltest::pixelUnder(image, button + engine::Vec2(-80.0f, 0.0f)),
                     plugins::sandbox_ad_style::kCherry))
        << "no close button";
}

TEST_F(SandboxAdScreenshotTest, TheTestVideoCountsDownWithoutACloseButton) {
    DesktopAdNetworkPlugin* plugin =
        show(AdNetworkDialect::kUnityAds, adtest::unityAdsMap("preload", "video"),
             adtest::unityAdsMap("present", "video"), 0);
    // With the frame that show() ran, slightly more than two seconds have passed, and the creative
    // must report 3 left.
    run(2.0f);
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    EXPECT_EQ(plugin->getFullScreenCreative()->getSecondsLeft(), 3);
    const engine::Image image = capture("sandbox_ad_video_countdown");
    // The button can be asked for its place even while it is hidden. The pixel there must then be
    // the milk of the card, where a visible button would give cherry.
    const engine::Vec2 button = centreOf(plugin->getFullScreenCreative()->getCloseButton());
    EXPECT_TRUE(near(sdltest::pixelUnder(image, button + engine::Vec2(-80.0f, 0.0f)),
                     plugins::sandbox_ad_style::kMilk))
        << "the close button shows during the countdown";
}

TEST_F(SandboxAdScreenshotTest, TheTestRewardedVideoShowsItsRewardAndThenItsCloseButton) {
    DesktopAdNetworkPlugin* plugin =
        show(AdNetworkDialect::kUnityAds, adtest::unityAdsMap("preload", "rewarded_video"),
             adtest::unityAdsMap("present", "rewarded_video"), 0);
    run(1.0f);
    // No check follows this picture; it is saved only to show the state before the reward.
    capture("sandbox_ad_rewarded_video_countdown");
    // One second has already run, so another full countdown ends the video whatever its length.
    run(plugins::SandboxAdFullScreen::kVideoCountdownSeconds);
    // Earning the reward must not close the creative: it stays up until the player closes it.
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    const engine::Image image = capture("sandbox_ad_rewarded_video_earned");
    const engine::Vec2 button = centreOf(plugin->getFullScreenCreative()->getCloseButton());
    EXPECT_TRUE(near(sdltest::pixelUnder(image, button + engine::Vec2(-80.0f, 0.0f)),
                     plugins::sandbox_ad_style::kCherry))
        << "no close button after the countdown";
}

}  // namespace
