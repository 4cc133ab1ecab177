/*
 * Follows banner places through the manager: loading their settings, preloading, presenting,
 * hiding, and leaving with a scene. A scripted provider records the requests it gets and reports a
 * load directly from `load`, so most tests need no frames. Where AdMob's fake plugin is used
 * instead, its posted codes need a frame to arrive. The order of the recorded requests is the main
 * evidence, because it shows what a place asked of its provider and what it left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "framework/ads/BannerAd.h"
#include "framework/ads/BannerAdSet.h"
#include "tests/framework/ads/AdsTestFixture.h"

namespace {

using adstest::Heard;
using adstest::ScriptedProvider;

class BannerAdSetTest : public adstest::AdsTest {
protected:
    // The base set-up creates the manager, so it has to run before the provider is added.
    void SetUp() override {
        AdsTest::SetUp();
        // `create` returns an autoreleased object, and this member holds a reference so the tests
        // can use it throughout.
        scripted = ScriptedProvider::create("Scripted");
        manager->addProvider(scripted.get());
    }

    bool preload(const std::string& place, bool show) {
        return manager->preloadBanner(place, show, 1, engine::Size(470, 44), engine::Vec4());
    }

    // Makes `scene` the running scene, as a screen switch does.
    static void switchTo(engine::Scene* scene) {
        engine::Director::getInstance()->replaceScene(scene);
        // Runs a frame so that the director carries out the replacement before the test goes on.
        frame();
    }

    engine::RefPtr<ScriptedProvider> scripted;
};

// Either entry may be drawn, and the results must be the same for both. A placeholder needs no
// provider, so it is ready right after the preload.
TEST_F(BannerAdSetTest, ANothingPlaceShowsNothingAndSaysSo) {
    loadSettings(R"({"banners":{"main":{"banners":[{"type":"nothing","ratio":0},{"ratio":0}]}}})");
    const framework::BannerAdSet* set = manager->getBannerSet("main");
    ASSERT_NE(set, nullptr);
    for (const framework::BannerAd* banner : set->getBanners()) {
        EXPECT_EQ(banner->getRatio(), 1) << "weights of 0 everywhere count as 1";
    }
    EXPECT_TRUE(preload("main", false));
    EXPECT_TRUE(manager->isBannerReady("main"));
    EXPECT_TRUE(manager->presentBanner("main"));
    EXPECT_EQ(heard.back(), Heard("banner", framework::kAdResultShown, "main"));
    EXPECT_TRUE(manager->hideBanner("main"));
    EXPECT_FALSE(manager->hideBanner("main")) << "the second hide has nothing to hide";
}

TEST_F(BannerAdSetTest, WithoutBannersEveryOperationFailsSilently) {
    adstest::LogCapture log;
    loadSettings(R"({"banners":[1,2]})");
    EXPECT_FALSE(adstest::LogCapture::contains("Banner ads loaded"));
    EXPECT_FALSE(preload("main", true));
    EXPECT_FALSE(manager->isBannerReady("main"));
    EXPECT_FALSE(manager->presentBanner("main"));
    EXPECT_FALSE(manager->hideBanner("main"));
}

// Presenting fails after a successful load. The exact request list shows that hiding then sends no
// "dismiss", since nothing is visible.
TEST_F(BannerAdSetTest, ABannerThatFailsToShowIsStillTheOneToHide) {
    loadSettings(R"({"banners":{"level":{"banners":[{"type":"ad","provider":"Scripted","ad_id":"b"}]}}})");
    ASSERT_TRUE(preload("level", false));
    scripted->load("b");
    scripted->presentAnswer = false;
    EXPECT_FALSE(manager->presentBanner("level"));
    EXPECT_FALSE(manager->hideBanner("level")) << "it never became visible";
    EXPECT_EQ(scripted->requests, (std::vector<std::string>{"preload b", "present b"}));
}

// The banner has not loaded when it is hidden. Its autoshow is cancelled before the dismissal, so
// a late load cannot bring it up.
TEST_F(BannerAdSetTest, ABannerPreloadedToShowCanBeHidden) {
    loadSettings(R"({"banners":{"main":{"banners":[{"type":"ad","provider":"Scripted","ad_id":"b"}]}}})");
    ASSERT_TRUE(preload("main", true));
    EXPECT_TRUE(manager->hideBanner("main"));
    EXPECT_EQ(scripted->requests,
              (std::vector<std::string>{"preload b show", "cancel b", "dismiss b"}));
}

// The heavier banner is asked for first, 9 before 1, but the first to load wins. Neither preload
// carries "show", because the set itself presents the winner; otherwise the provider could show
// both.
TEST_F(BannerAdSetTest, AConcurrentPlaceShowsTheFirstBannerThatLoads) {
    loadSettings(R"({"banners":{"new_game":{"sel_mode":"con","banners":[
        {"type":"ad","provider":"Scripted","ad_id":"light","ratio":1},
        {"type":"ad","provider":"Scripted","ad_id":"heavy","ratio":9}]}}})");
    ASSERT_TRUE(preload("new_game", true));
    EXPECT_EQ(scripted->requests, (std::vector<std::string>{"preload heavy", "preload light"}));
    scripted->load("light");
    EXPECT_EQ(scripted->requests.back(), "present light");
    // The ratio serves to tell the banners apart: 1 is "light".
    EXPECT_EQ(manager->getBannerSet("new_game")->getCurrentBanner()->getRatio(), 1);
    scripted->load("heavy");
    // The three requests are two preloads and one presentation, so the late load of "heavy" added
    // none.
    EXPECT_EQ(scripted->requests.size(), 3u) << "one banner per place";
}

TEST_F(BannerAdSetTest, ABannerLeavesWithTheSceneThatAskedForItUnlessKept) {
    // A scene must be running before the preloads, since a banner is tied to the scene in which it
    // was asked for.
    switchTo(engine::Scene::create());
    loadSettings(R"({"banners":{
        "level":{"banners":[{"type":"ad","provider":"AdMob","ad_id":"bnr_level"}]},
        "main":{"keep_on_scene_change":true,
                "banners":[{"type":"ad","provider":"Scripted","ad_id":"kept"}]}}})");
    // Asked to show when it loads; the screen goes before it has loaded.
    ASSERT_TRUE(preload("level", true));
    ASSERT_TRUE(preload("main", false));
    scripted->load("kept");
    ASSERT_TRUE(manager->presentBanner("main"));
    switchTo(engine::Scene::create());

    const auto hides = adMobPlugin->callsOf("hideAds");
    // Only "level" is hidden through AdMob; "main" belongs to the scripted provider and is checked
    // at the end.
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_EQ(hides[0].map(), (engine::PluginStringMap{{"AdType", "banner"}, {"AdUnit", "bnr_level"}}));
    EXPECT_EQ(manager->getBannerSet("level")->getCurrentBanner(), nullptr);
    // The load that arrives afterwards shows nothing on the new screen.
    adMobPlugin->post(0, "bnr_level");
    frame();
    // Makes sure there are calls to look at, as the loop below would pass without checking
    // anything on an empty list.
    ASSERT_FALSE(adMobPlugin->callsOf("showAds").empty());
    for (const auto& call : adMobPlugin->callsOf("showAds")) {
        EXPECT_NE(call.map().at("AdMode"), "present");
    }
    // The kept place still shows its banner.
    EXPECT_NE(manager->getBannerSet("main")->getCurrentBanner(), nullptr);
    EXPECT_EQ(scripted->requests.back(), "present kept");
}

}  // namespace
