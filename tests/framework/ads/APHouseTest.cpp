/*
 * Runs a house-ad provider end to end. Settings maps enter through reloadData, preloadAd fetches a
 * picture from the fixture's server unless it is cached, and presentAd hands the link and texture
 * to a presenter callback. A state listener and that callback append to vectors in the fixture,
 * which the cases read. A case has to reload before it preloads, then step until an outcome
 * arrives, because a download is never answered inside the preload call. Most cases finish by
 * settling, so that a surplus outcome has time to appear before the counts are compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HouseAdTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/Device.h"
#include "framework/ads/APHouse.h"
#include "framework/ads/AdTypes.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsManager.h"

namespace {

using engine::RefPtr;
using engine::Value;
using engine::ValueMap;
using framework::AdResult;
using framework::APHouse;
using framework::HouseAd;
using houseadtest::HouseAdFixture;

constexpr int kInter = framework::kAdProviderAdTypeInterstitial;

// Text whose top level is not a map gives an empty map, so callers can pass any JSON without
// checking its type first.
ValueMap mapOf(const std::string& json) {
    const Value parsed = framework::OJson::parseString(json);
    return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : ValueMap{};
}

// One house-ad map: picture template `imageUrl`, link `link`, `extra` JSON members.
std::string adJson(const std::string& imageUrl,
                   const std::string& link = "https://example.org/game",
                   const std::string& extra = "") {
    // The parts are joined without escaping, so they must not contain quotes or backslashes.
    // `extra` follows the sizes list directly and has to start with its own comma.
    return R"({"image_url":")" + imageUrl + R"(","url":")" + link +
           R"(","sizes":["320x480","480x320"])" + extra + "}";
}

// Ad settings with one set "promo" whose "en" list is `ads` (JSON objects joined by commas).
ValueMap settingsWith(const std::string& ads) {
    // "en" matches the language code that SetUp selects; ads under another language would not test
    // the same path.
    return mapOf(R"({"house":{"promo":{"en":[)" + ads + "]}}}");
}

// What the provider reported, and what the game was asked to show.
struct Outcome {
    AdResult result;
    std::string identifier;
};

class APHouseTest : public HouseAdFixture {
protected:
    void SetUp() override {
        HouseAdFixture::SetUp();
        // A landscape frame is the default for all cases: with the two sizes from adJson it
        // selects 480x320. A case that wants the portrait picture sets its own frame size before
        // reloading.
        engine::Director::getInstance()->setFrameSize(engine::Size(1024, 768));
        engine::Device::setCurrentLanguageCode("en");
        provider = APHouse::create();
        ASSERT_TRUE(provider);
        provider->getOnChangeState().add(
            "test", [this](framework::AdProvider* from, AdResult result, const std::string& id) {
                EXPECT_EQ(from, provider.get());
                outcomes.push_back({result, id});
            });
        provider->setOnPresentHouseAd([this](const std::string& url, engine::Texture2D* texture) {
            shownUrls.push_back(url);
            // Keeps a reference to the texture, so a case can still measure it after presentAd has
            // returned.
            shownTextures.emplace_back(texture);
            return true;
        });
    }
    void TearDown() override {
        // Textures and provider are released before the base fixture takes down what they were
        // built on.
        shownTextures.clear();
        provider = nullptr;
        HouseAdFixture::TearDown();
    }

    // The returned bool only says whether the preload was accepted. Whether the picture loaded is
    // reported separately, through `outcomes`.
    bool preload(const std::string& set = "promo", bool autoshow = false) {
        return provider->preloadAd(kInter, set, autoshow, 1, engine::Size(), engine::Vec4());
    }
    int count(AdResult result) const {
        int n = 0;
        for (const Outcome& outcome : outcomes) {
            // The comparison adds 1 for a match and 0 otherwise.
            n += outcome.result == result;
        }
        return n;
    }
    // The shared checks at the end of a case: nothing downloading, no preload left waiting,
    // nothing undecodable cached, and as many panels as "shown" outcomes.
    void expectSettled(const std::string& why, int presentedTrue) {
        EXPECT_EQ(pendingRequests(), 0u) << why;
        EXPECT_TRUE(undecodableCachedFiles().empty()) << why;
        // Both counts cover only what was recorded since the vectors were last cleared. A case
        // that clears one of them midway has to pass a number that fits both.
        EXPECT_EQ(count(framework::kAdResultShown), presentedTrue) << why;
        EXPECT_EQ(static_cast<int>(shownUrls.size()), presentedTrue) << why;
    }

    RefPtr<APHouse> provider;
    std::vector<Outcome> outcomes;
    // The presenter fills this and shownTextures together, so equal indexes belong to the same
    // present until one of them is cleared alone.
    std::vector<std::string> shownUrls;
    std::vector<RefPtr<engine::Texture2D>> shownTextures;
};

TEST_F(APHouseTest, IsTheHouseProviderOfInterstitials) {
    EXPECT_EQ(provider->getName(), "House");
    EXPECT_TRUE(provider->isAdTypeSupported(kInter));
    EXPECT_FALSE(provider->isAdTypeSupported(framework::kAdProviderAdTypeBanner));
    EXPECT_EQ(provider->getPlugin(), nullptr);
    // No ad is on screen here, so the dismissal is refused and leaves a log line.
    EXPECT_FALSE(provider->dismissAd(kInter, "promo"));
    EXPECT_TRUE(logged("Can not dismiss house ad"));
}

// Each way a picture download can end, through the provider: exactly one outcome per preload,
// a panel exactly for each successful present, nothing left over.
TEST_F(APHouseTest, EachPreloadEndsInOneOutcomeAndOnlyPicturesAreShown) {
    struct Case {
        const char* path;
        bool loads;
    };
    // Only the first row can load. It also runs first, so its picture is not cached yet and the
    // check for an early answer holds for it too.
    const Case cases[] = {
        {"/pic/<size>.png", true}, {"/html", false},  {"/missing", false}, {"/error", false},
        {"/to-file", false},       {"/loop", false},  {"/cut", false},     {"/huge", false},
        {"/bomb", false},          {"/stall", false},
    };
    // Limits each request to 1.5 seconds, so that a reply which is held back still ends in a
    // failure while stepUntil is waiting.
    engine::HttpClient::getInstance()->setTotalTimeout(std::chrono::milliseconds(1500));
    // A peak does not fall again, so one reading before the loop and one after it cover the growth
    // caused by all the cases together.
    const long peakBefore = houseadtest::peakRssKiB();
    int presentedTrue = 0;
    for (const Case& c : cases) {
        outcomes.clear();
        provider->reloadData(settingsWith(adJson(server.url(c.path))));
        ASSERT_TRUE(preload()) << c.path;
        EXPECT_TRUE(outcomes.empty()) << c.path << ": answered before the download";
        ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); })) << c.path;
        // Waiting stops at the first outcome. The extra settling gives a wrong second one time to
        // arrive before the size is checked.
        settle();
        ASSERT_EQ(outcomes.size(), 1u) << c.path;
        EXPECT_EQ(outcomes[0].result,
                  c.loads ? framework::kAdResultLoaded : framework::kAdResultFailed)
            << c.path;
        EXPECT_EQ(outcomes[0].identifier, "promo") << c.path;
        EXPECT_EQ(provider->isAdLoaded("promo"), c.loads) << c.path;
        // Called for failed pictures as well: present must then return false. After a successful
        // present the ad is used up, so both paths end with isAdLoaded false and no preload entry.
        const bool presented = provider->presentAd(kInter, "promo");
        EXPECT_EQ(presented, c.loads) << c.path;
        presentedTrue += presented;
        EXPECT_FALSE(provider->isAdLoaded("promo")) << c.path;
        EXPECT_TRUE(provider->getHouseAdPreloadInfo().empty()) << c.path;
        expectSettled(c.path, c.loads ? 1 : 0);
        // `outcomes` is cleared at the top of the loop but the URLs are not. Without this, the one
        // shown panel would be counted again in every later row.
        shownUrls.clear();
    }
    const long peakAfter = houseadtest::peakRssKiB();
    std::printf("[ house ads ] provider: peak RSS %ld KiB before, %ld KiB after (+%ld KiB)\n",
                peakBefore, peakAfter, peakAfter - peakBefore);
    if (houseadtest::kPeakMemoryIsMeaningful) {
        // The limit is 32 * 1024 KiB, which is 32 MiB, for all rows together. A reply that was
        // buffered or decoded without a bound would exceed it.
        EXPECT_LT(peakAfter - peakBefore, 32 * 1024);
    }
    EXPECT_EQ(presentedTrue, 1);
    // Shows how `<size>` is filled in: the 1024x768 frame picks 480x320, and that text replaces
    // the placeholder in the URL.
    EXPECT_TRUE(logged("PRESENTING HOUSE AD WITH URL " + server.url("/pic/480x320.png")));
}

TEST_F(APHouseTest, PresentsTheLinkAndPictureOfTheBestSize) {
    // Taller than wide, so 320x480 wins over 480x320. The texture's pixel size below proves which
    // file was fetched.
    engine::Director::getInstance()->setFrameSize(engine::Size(768, 1024));
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    ASSERT_TRUE(provider->presentAd(kInter, "promo"));
    ASSERT_EQ(shownUrls.size(), 1u);
    EXPECT_EQ(shownUrls[0], "https://example.org/game");
    ASSERT_TRUE(shownTextures[0]);
    EXPECT_EQ(shownTextures[0]->getPixelsWide(), 320);
    EXPECT_EQ(shownTextures[0]->getPixelsHigh(), 480);
    // Nothing left loaded: presenting again needs a new preload.
    EXPECT_FALSE(provider->presentAd(kInter, "promo"));
    expectSettled("best size", 1);
}

TEST_F(APHouseTest, ACachedPictureLoadsDuringThePreload) {
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    ASSERT_TRUE(provider->presentAd(kInter, "promo"));
    // Presenting used up the loaded ad but left its file in the cache. Clearing here makes the
    // next outcome belong to the second preload alone.
    outcomes.clear();

    ASSERT_TRUE(preload());
    // No frame has been stepped since preload, so an outcome can only have come from inside that
    // call. The request count of 1 below confirms that the file was not fetched again.
    ASSERT_EQ(outcomes.size(), 1u) << "no synchronous answer";
    EXPECT_EQ(outcomes[0].result, framework::kAdResultLoaded);
    EXPECT_TRUE(provider->isAdLoaded("promo"));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(APHouseTest, AutoshowPresentsOnceLoaded) {
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload("promo", true));
    // Waits for both outcomes, since the present follows from the load without a call from the
    // test. The order matters: loaded first, then shown.
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() >= 2; }));
    settle();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].result, framework::kAdResultLoaded);
    EXPECT_EQ(outcomes[1].result, framework::kAdResultShown);
    expectSettled("autoshow", 1);
}

TEST_F(APHouseTest, ASecondPreloadWhileDownloadingIsRefused) {
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    // The refusal is only the return value. It adds no outcome and no second request, which the
    // two counts at the end check.
    EXPECT_FALSE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, framework::kAdResultLoaded);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(APHouseTest, AnAnswerForAReplacedPreloadIsIgnored) {
    const ValueMap settings = settingsWith(adJson(server.url("/pic/<size>.png")));
    provider->reloadData(settings);
    ASSERT_TRUE(preload());
    // New settings while the picture downloads: the old preload is gone.
    provider->reloadData(settings);
    // Requires that the server saw the request and that nothing is pending any more. An empty
    // `outcomes` then means the answer was dropped, not that it is still on its way.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount() == 1 && pendingRequests() == 0; }));
    settle();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(provider->isAdLoaded("promo"));

    // A reload and a new preload in between: only the new preload's answer counts.
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png?first"))));
    ASSERT_TRUE(preload());
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png?second"))));
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return pendingRequests() == 0 && !outcomes.empty(); }));
    settle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, framework::kAdResultLoaded);
    ASSERT_EQ(provider->getHouseAdPreloadInfo().count("promo"), 1u);
    EXPECT_EQ(provider->getHouseAdPreloadInfo().at("promo").ad->getImageUrl(),
              server.url("/pic/<size>.png?second"));
}

TEST_F(APHouseTest, AnAnswerForAnAdReplacedByANewerPreloadOfItsSetIsIgnored) {
    provider->reloadData(
        settingsWith(adJson(server.url("/stall")) + "," + adJson(server.url("/pic/<size>.png"))));
    engine::HttpClient::getInstance()->setTotalTimeout(std::chrono::milliseconds(1500));
    ::srand48(1);
    ASSERT_TRUE(preload());
    // Kept to recognise the first ad by address. It is read again after the replacement, which
    // relies on no reload having dropped the set in between.
    const HouseAd* first = provider->getHouseAdPreloadInfo().at("promo").ad.get();
    // Draw until the other ad comes up (the preparing one is refused without changing
    // anything); the preload of the first is then replaced.
    bool replaced = false;
    // Each accepted or refused preload is one draw between two ads. If both are equally likely, 64
    // draws miss the other one with a chance of 1 in 2^64, so the loop is bounded but practically
    // always succeeds.
    for (int attempt = 0; attempt < 64 && !replaced; ++attempt) {
        replaced = preload();
    }
    ASSERT_TRUE(replaced);
    ASSERT_NE(provider->getHouseAdPreloadInfo().at("promo").ad.get(), first);
    // Which ad was drawn first is left open, so the expected result is derived. If the stalling
    // one came first, the picture replaced it and the outcome is loaded; the other way round, the
    // stalling one is current and fails.
    const bool firstStalls = first->getImageUrl() == server.url("/stall");
    server.release();
    ASSERT_TRUE(stepUntil([&] { return pendingRequests() == 0; }));
    settle();
    // Two requests ended but only one outcome may be reported, the one for the ad that is current.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result,
              firstStalls ? framework::kAdResultLoaded : framework::kAdResultFailed);
}

TEST_F(APHouseTest, APictureThatCannotBeLoadedIsNotShownAndLeavesTheCache) {
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    ASSERT_TRUE(provider->isAdLoaded("promo"));
    // The ad, its size and the path are taken before presentAd, because the preload entry may be
    // gone afterwards while the checks still need them.
    const HouseAd* ad = provider->getHouseAdPreloadInfo().at("promo").ad.get();
    const HouseAd::HouseAdSize size = provider->getHouseAdPreloadInfo().at("promo").size;
    const std::string path = ad->getImagePathForSize(size);
    ASSERT_FALSE(path.empty());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. The damage is therefore on disk before presentAd reads it.
    std::ofstream(path, std::ios::trunc) << "damaged on disk";
    outcomes.clear();

    EXPECT_FALSE(provider->presentAd(kInter, "promo"));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, framework::kAdResultFailed);
    EXPECT_TRUE(logged("Failed to load house ad texture"));
    // The failed load also removes the file and the ready state, so the damaged bytes cannot
    // satisfy a later preload from the cache.
    EXPECT_FALSE(ad->isReady(size));
    EXPECT_FALSE(std::filesystem::exists(path));
    expectSettled("damaged picture", 0);
}

TEST_F(APHouseTest, WithoutAPresenterNothingIsReportedShown) {
    // Loading does not depend on the presenter, so the preload still succeeds. Only the present
    // fails, leaving one loaded and one failed outcome.
    provider->setOnPresentHouseAd(nullptr);
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(provider->presentAd(kInter, "promo"));
    EXPECT_EQ(count(framework::kAdResultShown), 0);
    EXPECT_EQ(count(framework::kAdResultFailed), 1);
}

TEST_F(APHouseTest, AProviderGoneBeforeTheAnswerIsNotCalled) {
    provider->reloadData(settingsWith(adJson(server.url("/pic/<size>.png"))));
    ASSERT_TRUE(preload());
    // Gives up the fixture's reference while the request is still running. The listener writes to
    // the fixture, not the provider, so a late answer would be visible in `outcomes`.
    provider = nullptr;
    frame();
    ASSERT_TRUE(stepUntil([&] { return pendingRequests() == 0; }));
    settle();
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(APHouseTest, DropsWhatIsWrongInTheHouseMap) {
    struct Case {
        const char* why;
        const char* settings;
        std::vector<std::string> sets;
    };
    // This address is only parsed; no case here starts a download from it.
    const std::string good = adJson("http://127.0.0.1:1/<size>.png");
    const std::string goodSet = R"({"en":[)" + good + "]}";
    const std::vector<Case> cases = {
        {"no house map", R"({})", {}},
        {"house is text", R"({"house":"none"})", {}},
        {"house is a list", R"({"house":[1,2]})", {}},
        {"a set that is not a map", R"({"house":{"a":5,"b":[]}})", {}},
        {"a language that is not a list", R"({"house":{"a":{"en":{"x":1}}}})", {}},
        {"ads that are not maps", R"({"house":{"a":{"en":[1,"x",null]}}})", {}},
        {"only invalid ads", R"({"house":{"a":{"en":[{"url":"https://h/"}]}}})", {}},
    };
    for (const Case& c : cases) {
        provider->reloadData(mapOf(c.settings));
        EXPECT_TRUE(provider->getHouseAdSets().empty()) << c.why;
        EXPECT_FALSE(preload("a")) << c.why;
    }
    // "bad" holds one ad without an image and disappears as a set. "mixed" loses its first ad and
    // the whole "de" list, whose only entry is a number, and so keeps one language with one ad.
    // That leaves two sets.
    provider->reloadData(mapOf(R"({"house":{"bad":{"en":[{"url":"x"}]},"good":)" + goodSet +
                               R"(,"mixed":{"en":[{"sizes":5},)" + good + R"(],"de":[7]}}})"));
    ASSERT_EQ(provider->getHouseAdSets().size(), 2u);
    EXPECT_EQ(provider->getHouseAdSets().count("good"), 1u);
    const auto& mixed = provider->getHouseAdSets().at("mixed")->getAdsData();
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed.at("en").size(), 1u);
    EXPECT_TRUE(logged("House ads loaded"));
}

// Settings fetched over HTTP as the game fetches them, with a house map of every fault:
// what survives is exactly the valid ads, and preloading them works.
TEST_F(APHouseTest, ReloadsFromDownloadedSettingsWithAFaultyHouseMap) {
    const std::string picture = server.url("/pic/<size>.png");
    // "promo" gets four ads: a valid one, one with a file: image, one with a javascript: link, and
    // one whose three sizes are all malformed. "broken" has text where a list belongs and "odd" is
    // a number, so one set with one ad is left.
    server.setSettings(R"({"ad":{"house":{"promo":{"en":[)" + adJson(picture) + "," +
                       adJson("file:///etc/passwd") + "," + adJson(picture, "javascript:x") +
                       R"(,{"image_url":")" + picture +
                       R"(","url":"https://h/","sizes":["0x5",)"
                       R"("-1x5","320x50junk"]}]},"broken":{"en":"nope"},"odd":7}}})");
    // Both singletons are recreated on next use, so settings held by an earlier case cannot stand
    // in for the downloaded ones.
    framework::SettingsManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    bool updated = false;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        framework::kNotificationServerSettingsUpdated,
        [&updated](engine::EventCustom*) { updated = true; });
    framework::SettingsManager::getInstance()->updateServerSettings(server.url("/settings.json"));
    ASSERT_TRUE(stepUntil([&] { return updated; }));
    const ValueMap& settings = framework::SettingsManager::getInstance()->getServerSettings();
    ASSERT_EQ(settings.count("ad"), 1u);
    // Only the "ad" part is passed on, which has the same shape as the maps from settingsWith.
    // `settings` refers into the manager and must not be used after it is destroyed below.
    provider->reloadData(settings.at("ad").asValueMap());
    framework::SettingsManager::destroyInstance();
    engine::UserDefault::destroyInstance();

    ASSERT_EQ(provider->getHouseAdSets().size(), 1u);
    EXPECT_EQ(provider->getHouseAdSets().at("promo")->getAdsData().at("en").size(), 1u);
    ASSERT_TRUE(preload());
    ASSERT_TRUE(stepUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0].result, framework::kAdResultLoaded);
    EXPECT_TRUE(provider->presentAd(kInter, "promo"));
    expectSettled("downloaded settings", 1);
}

}  // namespace
