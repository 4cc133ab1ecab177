/*
 * Tests the shared provider base through a minimal subclass and a fake plugin. A request travels
 * from the provider to the plugin's showAds. Codes posted by the plugin come back one frame later,
 * are mapped to results, update the loaded state, may trigger an autoshow, and then reach the
 * listeners. The fake has to be registered before a provider is created, because the provider
 * looks its plugin up by name at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "framework/ads/AdProvider.h"
#include "tests/framework/ads/FakeAdsPlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using framework::AdProvider;
using framework::AdResult;

constexpr const char* kPluginName = "PluginTestAds";

// The smallest provider over the base: a preload records itself and sends "preload", a
// present marks the unit shown and sends "present".
class TestProvider : public AdProvider {
public:
    // The provider is handed to the autorelease pool, so a caller that wants to keep it must hold
    // it in a RefPtr. If no plugin is registered under the name, getPlugin() stays null and the
    // requests return false.
    static TestProvider* create() {
        auto* provider = new TestProvider();
        provider->attachPlugin(kPluginName, {{"key", "value"}});
        provider->autorelease();
        return provider;
    }

    bool preloadAd(int adType, const std::string& identifier, bool autoshow,
                   framework::AdsPosition, const engine::Size&, const engine::Vec4&) override {
        if (getPlugin() == nullptr) {
            return false;
        }
        // The wish to autoshow is recorded before the request goes out, so it is already known
        // when the plugin answers.
        recordPreload(identifier, adType, autoshow);
        getPlugin()->showAds({{"AdMode", "preload"}, {"AdUnit", identifier}}, 0);
        return true;
    }
    bool presentAd(int adType, const std::string& identifier) override {
        if (getPlugin() == nullptr) {
            return false;
        }
        presented.emplace_back(adType, identifier);
        // Clears the loaded state at present time. After an autoshow, isAdLoaded is therefore
        // false even though a loaded code has just arrived.
        setAdLoaded(identifier, false);
        getPlugin()->showAds({{"AdMode", "present"}, {"AdUnit", identifier}}, 0);
        return true;
    }
    bool dismissAd(int, const std::string&) override { return getPlugin() != nullptr; }

    std::vector<std::tuple<int, std::string>> presented;

private:
    TestProvider() : AdProvider("Test", {framework::kAdProviderAdTypeInterstitial}, {}) {}
};

class AdProviderTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Has to precede create(), which attaches the plugin by this name.
        plugin = servicestest::registerFake<adstest::FakeAdsPlugin>(kPluginName);
        provider = TestProvider::create();
        provider->getOnChangeState().add(
            "test", [this](AdProvider* from, AdResult result, const std::string& identifier) {
                EXPECT_EQ(from, provider.get());
                // Storing the number of presentations at this moment lets a case prove the order:
                // 1 means the autoshow ran before the listener was called.
                heard.emplace_back(result, identifier, provider->presented.size());
            });
    }

    engine::RefPtr<adstest::FakeAdsPlugin> plugin;
    engine::RefPtr<TestProvider> provider;
    // (result, identifier, presentations made when it was heard)
    std::vector<std::tuple<AdResult, std::string, std::size_t>> heard;
};

TEST_F(AdProviderTest, SendsTheDeveloperInfoAndMapsAliases) {
    ASSERT_EQ(plugin->callsOf("configureDeveloperInfo").size(), 1u);
    EXPECT_EQ(plugin->callsOf("configureDeveloperInfo")[0].map(),
              (engine::PluginStringMap{{"key", "value"}}));
    EXPECT_EQ(provider->getMappedIdentifier("bnr_level"), "bnr_level");
    provider->setIdentifierMapping("bnr_level", "unit-1");
    // A second mapping for the same alias replaces the first. Once it is removed, the alias maps
    // to itself again.
    provider->setIdentifierMapping("bnr_level", "unit-2");
    EXPECT_EQ(provider->getMappedIdentifier("bnr_level"), "unit-2");
    provider->removeIdentifierMapping("bnr_level");
    EXPECT_EQ(provider->getMappedIdentifier("bnr_level"), "bnr_level");
}

TEST_F(AdProviderTest, MapsEveryPluginCode) {
    // The table also probes the gaps and edges: 99 and 102 sit on either side of the known pair
    // 100 and 101, and -1 lies below the range. These must give unknown, not a neighbour's result.
    const struct {
        int code;
        AdResult result;
    } cases[] = {{0, framework::kAdResultLoaded},      {1, framework::kAdResultShown},
                 {2, framework::kAdResultDismissed},   {3, framework::kAdResultUnknown},
                 {4, framework::kAdResultUnknown},     {5, framework::kAdResultNetworkError},
                 {6, framework::kAdResultFailed},      {7, framework::kAdResultUnknown},
                 {99, framework::kAdResultUnknown},    {100, framework::kAdResultStarted},
                 {101, framework::kAdResultRewarded},  {102, framework::kAdResultUnknown},
                 {-1, framework::kAdResultUnknown}};
    for (const auto& c : cases) {
        EXPECT_EQ(provider->adResultFromPluginResult(c.code), c.result) << c.code;
    }
}

TEST_F(AdProviderTest, ALoadedCodePresentsAnAutoshowUnitOnceBeforeListenersHearIt) {
    ASSERT_TRUE(provider->preloadAd(2, "inter", true, 0, {}, {}));
    EXPECT_FALSE(provider->isAdLoaded("inter"));
    plugin->post(0, "inter");
    EXPECT_TRUE(heard.empty()) << "outcomes arrive a frame later";
    frame();
    ASSERT_EQ(provider->presented.size(), 1u);
    EXPECT_EQ(provider->presented[0], std::make_tuple(2, std::string("inter")));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_tuple(framework::kAdResultLoaded, std::string("inter"), 1u));

    // The first load used up the autoshow wish, so this one only marks the unit loaded. The shown
    // code posted next clears that mark again.
    plugin->post(0, "inter");
    frame();
    EXPECT_EQ(provider->presented.size(), 1u) << "a second load does not present again";
    EXPECT_TRUE(provider->isAdLoaded("inter"));
    plugin->post(1, "inter");
    frame();
    EXPECT_FALSE(provider->isAdLoaded("inter"));
}

TEST_F(AdProviderTest, OnlyThePreloadThatAskedForItAutoshows) {
    // Each row: what happens between an autoshow preload and a late "loaded" for the unit.
    const struct {
        const char* name;
        bool plainPreloadAgain;
        // -2 is a marker of this table, not a plugin code: it makes the loop call cancelAutoshow
        // instead of posting.
        int codeInBetween;  // -1: none
        bool presented;
    } cases[] = {
        {"nothing in between", false, -1, true},
        {"a plain preload clears the wish", true, -1, false},
        {"a network error clears the wish", false, 5, false},
        {"a failure clears the wish", false, 6, false},
        {"a dismissal keeps the wish", false, 2, true},
        {"cancelAutoshow", false, -2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One provider and one unit serve all rows, so the presentations of the previous row have
        // to go before counting.
        provider->presented.clear();
        ASSERT_TRUE(provider->preloadAd(2, "unit", true, 0, {}, {}));
        if (c.plainPreloadAgain) {
            ASSERT_TRUE(provider->preloadAd(2, "unit", false, 0, {}, {}));
        }
        if (c.codeInBetween >= 0) {
            plugin->post(c.codeInBetween, "unit");
            frame();
        } else if (c.codeInBetween == -2) {
            provider->cancelAutoshow("unit");
        }
        // The late load decides the row. After a dismissal (2) the wish is still there, giving one
        // presentation and an unloaded unit; after a network error (5) it is gone, giving none and
        // a unit that stays loaded.
        plugin->post(0, "unit");
        frame();
        EXPECT_EQ(provider->presented.size(), c.presented ? 1u : 0u);
        EXPECT_EQ(provider->isAdLoaded("unit"), !c.presented) << "presenting uses the ad up";
    }
}

TEST_F(AdProviderTest, AnOutcomeForAProviderThatIsGoneIsDropped) {
    ASSERT_TRUE(provider->preloadAd(2, "inter", true, 0, {}, {}));
    plugin->post(0, "inter");
    // The listener dereferences the fixture's `provider`, which is null from the next statement
    // on, so it is removed first.
    provider->getOnChangeState().remove("test");
    provider = nullptr;
    // create() left a reference in the pool. Clearing it releases the provider while the posted
    // code is still waiting for its frame.
    engine::AutoreleasePool::getInstance()->clear();
    frame();  // under the address sanitizer a call into the freed provider would be reported
    // A second call would be the "present" of an autoshow made after the provider was gone.
    EXPECT_EQ(plugin->callsOf("showAds").size(), 1u) << "only the preload was sent";
}

TEST_F(AdProviderTest, WithoutThePluginEveryRequestFails) {
    // The fixture's provider attached its plugin during SetUp, so the case needs a new one created
    // after the registry is emptied.
    engine::PluginRegistry::getInstance()->clear();
    engine::RefPtr<TestProvider> lonely = TestProvider::create();
    EXPECT_EQ(lonely->getPlugin(), nullptr);
    EXPECT_FALSE(lonely->preloadAd(2, "inter", true, 0, {}, {}));
    EXPECT_FALSE(lonely->presentAd(2, "inter"));
    EXPECT_FALSE(lonely->isAdLoaded("inter"));
}

TEST_F(AdProviderTest, ConvertsDesignUnitsWithTheViewScale) {
    auto* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(2048, 1536));
    director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::EXACT_FIT);
    // The scale is 2048/1024 = 2 across and 1536/768 = 2 down, so 600 x 56.4 becomes 1200 x 112.8.
    EXPECT_EQ(framework::convertDesignToOSSize(engine::Size(600, 56.4f)),
              engine::Size(1200, 112.8f));
    // Exact fit scales each axis on its own. The width factor drops to 1024/1024 = 1 while the
    // height factor stays 2, so 100 x 100 becomes 100 x 200.
    director->setFrameSize(engine::Size(1024, 1536));
    EXPECT_EQ(framework::convertDesignToOSSize(engine::Size(100, 100)), engine::Size(100, 200));
}

}  // namespace
