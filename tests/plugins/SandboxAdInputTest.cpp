// What touches and the back key do while the sandbox network's test creatives show: a
// full-screen creative keeps them from the screen below, a banner only the touches on itself.

#include <gtest/gtest.h>

#include "DesktopAdNetworkTestSupport.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Layer.h"
#include "framework/ui/BackButtonRegistration.h"

namespace {

using adtest::kFrame;
using adtest::Outcomes;
using plugins::AdNetworkDialect;
using plugins::DesktopAdNetworkPlugin;

// A screen that counts the touches and back keys that reach it.
class SandboxAdInputTest : public adtest::AdNetworkTest {
protected:
    // Builds the screen below the ads: a layer whose listener claims each touch it gets, and a
    // back key handler, each with its own counter. A counter that stays at 0 therefore means the
    // creative kept the input.
    void SetUp() override {
        AdNetworkTest::SetUp();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++screenTouches;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        screenBackKey.add("screen", [this]() { ++screenBackKeys; });
        director()->step(kFrame);
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken off before the rest is torn down.
        screenBackKey.remove();
        AdNetworkTest::TearDown();
    }

    // A plugin of `dialect` with the ad of `preload` loaded and then presented.
    DesktopAdNetworkPlugin* showAd(AdNetworkDialect dialect, const engine::PluginStringMap& preload,
                                   const engine::PluginStringMap& present, int position = 1) {
        DesktopAdNetworkPlugin* plugin = makePlugin(dialect);
        plugin->showAds(preload, position);
        // Gives the preload half a second and one frame before the present call asks for the same
        // ad.
        run(0.5f + kFrame);
        plugin->showAds(present, 0);
        run(kFrame);
        // Discards the outcomes reported so far, so that a later take() in a test holds only what
        // followed the presentation.
        take();
        return plugin;
    }

    // Sends the press and the release, so a handler on either one sees a whole keystroke.
    void backKey() {
        director()->getEventDispatcher()->dispatchKeyPressed(engine::KeyCode::KEY_BACK);
        director()->getEventDispatcher()->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    }

    int screenTouches = 0;
    int screenBackKeys = 0;
    framework::BackButtonRegistration screenBackKey;
};

TEST_F(SandboxAdInputTest, AFullScreenCreativeSwallowsEveryTouchBelowIt) {
    DesktopAdNetworkPlugin* plugin =
        showAd(AdNetworkDialect::kAdMob, adtest::adMobMap("preload", "interstitial", "i"),
               adtest::adMobMap("present", "interstitial", "i"));
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    // Two points near opposite corners and one in the middle. None may lie on the close button, as
    // the creative has to survive all three.
    for (const engine::Vec2 at : {engine::Vec2(5.0f, 5.0f), engine::Vec2(512.0f, 384.0f),
                                  engine::Vec2(1000.0f, 760.0f)}) {
        tap(at);
    }
    EXPECT_EQ(screenTouches, 0);
    EXPECT_NE(plugin->getFullScreenCreative(), nullptr) << "a tap beside the button closed it";

    tap(centreOf(plugin->getFullScreenCreative()->getCloseButton()));
    EXPECT_EQ(plugin->getFullScreenCreative(), nullptr);
    // Repeats the middle point that was swallowed above. A count of exactly 1 also proves that the
    // tap on the close button did not leak through.
    tap(engine::Vec2(512.0f, 384.0f));
    EXPECT_EQ(screenTouches, 1) << "the screen stays untouchable after the close";
}

TEST_F(SandboxAdInputTest, ABannerSwallowsOnlyTheTouchesOnItself) {
    DesktopAdNetworkPlugin* plugin =
        showAd(AdNetworkDialect::kAdMob, adtest::adMobBannerPreload("b"),
               adtest::adMobMap("present", "banner", "b"));
    plugins::SandboxAdBanner* banner = plugin->getBanner("b");
    ASSERT_NE(banner, nullptr);
    tap(engine::Vec2(512.0f, 400.0f));
    EXPECT_EQ(screenTouches, 1) << "a touch beside the banner did not reach the screen";
    // The count stays at the 1 from the tap beside the banner, while the banner's own count of 1
    // shows that it took this tap and not the earlier one.
    tap(centreOf(banner));
    EXPECT_EQ(screenTouches, 1) << "a touch on the banner reached the screen";
    EXPECT_EQ(banner->getTapCount(), 1);
}

TEST_F(SandboxAdInputTest, TheBackKeyClosesAnInterstitialAndNothingBelow) {
    DesktopAdNetworkPlugin* plugin =
        showAd(AdNetworkDialect::kLeadBolt, adtest::leadBoltMap("preload", "inapp"),
               adtest::leadBoltMap("present", "inapp"));
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    backKey();
    EXPECT_EQ(plugin->getFullScreenCreative(), nullptr);
    // The creative closes while the key is being handled, yet the same keystroke must not go on to
    // the screen as well.
    EXPECT_EQ(screenBackKeys, 0);
    // The dismissal is read one frame after the close.
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{DesktopAdNetworkPlugin::kCodeDismissed, "inapp"}}));
    backKey();
    EXPECT_EQ(screenBackKeys, 1) << "the creative kept the back key after its close";
}

TEST_F(SandboxAdInputTest, TheBackKeyIsIgnoredDuringAVideoCountdown) {
    DesktopAdNetworkPlugin* plugin =
        showAd(AdNetworkDialect::kUnityAds, adtest::unityAdsMap("preload", "rewarded_video"),
               adtest::unityAdsMap("present", "rewarded_video"));
    // Kept to compare by address: the same video must still be up after the early back key, not a
    // new one in its place.
    plugins::SandboxAdFullScreen* video = plugin->getFullScreenCreative();
    ASSERT_NE(video, nullptr);
    backKey();
    EXPECT_EQ(plugin->getFullScreenCreative(), video);
    EXPECT_EQ(screenBackKeys, 0) << "the back key went past the video";
    // showAd() has already run a frame of the video, so a further full countdown takes it past the
    // end, where the back key may close it.
    run(plugins::SandboxAdFullScreen::kVideoCountdownSeconds);
    backKey();
    EXPECT_EQ(plugin->getFullScreenCreative(), nullptr);
    EXPECT_EQ(screenBackKeys, 0);
    run(kFrame);
    // Both outcomes are expected: closing by the back key after the countdown does not cost the
    // player the reward.
    EXPECT_EQ(take(), (Outcomes{{DesktopAdNetworkPlugin::kCodeRewardEarned, "rewarded_video"},
                                {DesktopAdNetworkPlugin::kCodeDismissed, "rewarded_video"}}));
}

// The test creatives live in the overlay, so a scene switch leaves them showing.
TEST_F(SandboxAdInputTest, TheCreativesStayAcrossASceneSwitch) {
    DesktopAdNetworkPlugin* plugin =
        showAd(AdNetworkDialect::kAdMob, adtest::adMobBannerPreload("b"),
               adtest::adMobMap("present", "banner", "b"));
    director()->replaceScene(engine::Scene::create());
    // Runs a frame on the new scene before looking at the banner.
    run(kFrame);
    ASSERT_NE(plugin->getBanner("b"), nullptr);
    // A pointer from getBanner() shows only that the plugin still knows the banner; isRunning()
    // shows that it is still part of the live node tree.
    EXPECT_TRUE(plugin->getBanner("b")->isRunning());
}

}  // namespace
