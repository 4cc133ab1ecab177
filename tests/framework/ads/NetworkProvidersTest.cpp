#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "framework/ads/APAdMob.h"
#include "framework/ads/APLeadBolt.h"
#include "framework/ads/APUnityAds.h"
#include "tests/framework/ads/FakeAdsPlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using engine::PluginStringMap;
using framework::AdProvider;

constexpr const char* kKey = "Rt5WqZx8LpVn2GyKc7BdHs4MfJe9NuAo";

// One network: how it is made, its plugin, what it sends for one identifier.
struct NetworkCase {
    const char* name;
    const char* pluginName;
    std::function<AdProvider*()> create;
    PluginStringMap developerInfo;
    int adType;
    std::string identifier;
    PluginStringMap preload;
    PluginStringMap present;
    std::vector<PluginStringMap> dismiss;  // the hideAds maps sent
};

std::vector<NetworkCase> networks() {
    return {
        {"AdMob", "PluginAdMob", [] { return framework::APAdMob::create(); },
         {{"stub", "stub"}}, framework::kAdProviderAdTypeInterstitial, "unit-7",
         {{"AdMode", "preload"}, {"AdUnit", "unit-7"}, {"AdType", "interstitial"}},
         {{"AdMode", "present"}, {"AdUnit", "unit-7"}, {"AdType", "interstitial"}},
         {}},
        {"LeadBolt", "PluginLeadBolt", [] { return framework::APLeadBolt::createWithApiKey(kKey); },
         {{"ApiKey", kKey}}, framework::kAdProviderAdTypeRewardedVideo, "video",
         {{"AdMode", "preload"}, {"AdType", "display"}, {"Placement", "video"}},
         {{"AdMode", "present"}, {"AdType", "display"}, {"Placement", "video"}},
         {{}}},
        {"UnityAds", "PluginUnityAds", [] { return framework::APUnityAds::createWithApiKey("1234"); },
         {{"AppID", "1234"}}, framework::kAdProviderAdTypeRewardedVideo, "rewarded_video",
         {{"AdMode", "preload"}, {"AdType", "rewarded_video"}},
         {{"AdMode", "present"}, {"AdType", "rewarded_video"}},
         {{{"AdType", "rewarded_video"}}}},
    };
}

class NetworkProvidersTest : public servicestest::ServicesTest {};

TEST_F(NetworkProvidersTest, EachNetworkSendsItsMapsAndFollowsItsPluginsCodes) {
    for (const NetworkCase& c : networks()) {
        SCOPED_TRACE(c.name);
        auto plugin = servicestest::registerFake<adstest::FakeAdsPlugin>(c.pluginName);
        engine::RefPtr<AdProvider> provider = c.create();
        ASSERT_TRUE(provider);
        EXPECT_EQ(provider->getName(), c.name);
        ASSERT_EQ(plugin->callsOf("configureDeveloperInfo").size(), 1u);
        EXPECT_EQ(plugin->callsOf("configureDeveloperInfo")[0].map(), c.developerInfo);

        ASSERT_TRUE(provider->preloadAd(c.adType, c.identifier, true, 3, {}, {}));
        plugin->post(0, c.identifier);
        frame();
        // The autoshow wish presented the ad when it loaded.
        const auto shows = plugin->callsOf("showAds");
        ASSERT_EQ(shows.size(), 2u);
        EXPECT_EQ(shows[0].map(), c.preload);
        EXPECT_EQ(shows[0].integer(1), c.name == std::string("AdMob") ? 3 : 0);
        EXPECT_EQ(shows[1].map(), c.present);
        EXPECT_EQ(shows[1].integer(1), 0);
        EXPECT_FALSE(provider->isAdLoaded(c.identifier));

        ASSERT_TRUE(provider->dismissAd(c.adType, c.identifier));
        std::vector<PluginStringMap> hidden;
        for (const auto& call : plugin->callsOf("hideAds")) {
            hidden.push_back(call.map());
        }
        EXPECT_EQ(hidden, c.dismiss);
        engine::PluginRegistry::getInstance()->clear();
    }
}

TEST_F(NetworkProvidersTest, WithoutTheirPluginsEveryRequestFails) {
    for (const NetworkCase& c : networks()) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<AdProvider> provider = c.create();
        ASSERT_TRUE(provider) << "made even without the plugin";
        EXPECT_FALSE(provider->preloadAd(c.adType, c.identifier, false, 0, {}, {}));
        EXPECT_FALSE(provider->presentAd(c.adType, c.identifier));
        EXPECT_FALSE(provider->dismissAd(c.adType, c.identifier));
    }
}

TEST_F(NetworkProvidersTest, VideoNetworksRefuseIdentifiersOutsideTheirPlacements) {
    for (const NetworkCase& c : networks()) {
        if (c.name == std::string("AdMob")) {
            continue;
        }
        SCOPED_TRACE(c.name);
        auto plugin = servicestest::registerFake<adstest::FakeAdsPlugin>(c.pluginName);
        engine::RefPtr<AdProvider> provider = c.create();
        EXPECT_FALSE(provider->preloadAd(2, "interstitial", false, 0, {}, {}));
        EXPECT_FALSE(provider->presentAd(2, "interstitial"));
        EXPECT_FALSE(provider->dismissAd(2, "interstitial"));
        EXPECT_TRUE(plugin->callsOf("showAds").empty());
        EXPECT_TRUE(plugin->callsOf("hideAds").empty());
        engine::PluginRegistry::getInstance()->clear();
    }
}

class AdMobTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        plugin = servicestest::registerFake<adstest::FakeAdsPlugin>("PluginAdMob");
        provider = framework::APAdMob::create();
    }

    engine::RefPtr<adstest::FakeAdsPlugin> plugin;
    engine::RefPtr<framework::APAdMob> provider;
};

TEST_F(AdMobTest, ABannerAsksForItsSizeAndMarginsInDevicePixels) {
    auto* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(2048, 1536));
    director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::SHOW_ALL);
    ASSERT_TRUE(provider->preloadAd(framework::kAdProviderAdTypeBanner, "bnr", false, 4,
                                    engine::Size(600, 50), engine::Vec4(1, 2, 3, 4)));
    const auto shows = plugin->callsOf("showAds");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].map(), (PluginStringMap{{"AdMode", "preload"},
                                               {"AdUnit", "bnr"},
                                               {"AdType", "banner"},
                                               {"Width", "1200.000000"},
                                               {"Height", "100.000000"},
                                               {"MarginTop", "4.000000"},
                                               {"MarginRight", "2.000000"},
                                               {"MarginBottom", "8.000000"},
                                               {"MarginLeft", "6.000000"}}));
    EXPECT_EQ(shows[0].integer(1), 4);
}

TEST_F(AdMobTest, AnUnsupportedTypeIsRefusedBeforeAnythingChanges) {
    // A loaded unit, and another waiting to be shown when it loads.
    ASSERT_TRUE(provider->preloadAd(2, "loaded", false, 0, {}, {}));
    ASSERT_TRUE(provider->preloadAd(2, "waiting", true, 0, {}, {}));
    plugin->post(0, "loaded");
    frame();
    plugin->clearCalls();

    for (const int unsupported : {framework::kAdProviderAdTypeVideo, 0, 4, 99}) {
        EXPECT_FALSE(provider->preloadAd(unsupported, "loaded", false, 0, {}, {}));
        EXPECT_FALSE(provider->preloadAd(unsupported, "waiting", false, 0, {}, {}));
        EXPECT_FALSE(provider->presentAd(unsupported, "loaded"));
    }
    EXPECT_TRUE(plugin->calls().empty());
    EXPECT_TRUE(provider->isAdLoaded("loaded"));
    plugin->post(0, "waiting");
    frame();
    ASSERT_EQ(plugin->callsOf("showAds").size(), 1u) << "the earlier wish still presents";
    EXPECT_EQ(plugin->callsOf("showAds")[0].map().at("AdMode"), "present");
}

TEST_F(AdMobTest, DismissingAnInterstitialSendsNothing) {
    EXPECT_TRUE(provider->dismissAd(framework::kAdProviderAdTypeInterstitial, "inter"));
    EXPECT_TRUE(plugin->callsOf("hideAds").empty());
    EXPECT_TRUE(provider->dismissAd(framework::kAdProviderAdTypeBanner, "bnr"));
    ASSERT_EQ(plugin->callsOf("hideAds").size(), 1u);
    EXPECT_EQ(plugin->callsOf("hideAds")[0].map(),
              (PluginStringMap{{"AdType", "banner"}, {"AdUnit", "bnr"}}));
}

}  // namespace
