// The desktop ad plugins' answers: failed by default, and the sandbox network's codes for
// every kind of creative, its fill rate, latency and faults, on the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "DesktopAdNetworkTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/plugin/PluginRegistry.h"

namespace {

using adtest::AdNetworkTest;
using adtest::kFrame;
using adtest::Outcome;
using adtest::Outcomes;
using plugins::AdCreativeKind;
using plugins::AdNetworkBehaviour;
using plugins::AdNetworkDialect;
using plugins::AdNetworkFault;
using plugins::DesktopAdNetworkPlugin;

constexpr int kLoaded = DesktopAdNetworkPlugin::kCodeLoaded;
constexpr int kShown = DesktopAdNetworkPlugin::kCodeShown;
constexpr int kDismissed = DesktopAdNetworkPlugin::kCodeDismissed;
constexpr int kNetworkError = DesktopAdNetworkPlugin::kCodeNetworkError;
constexpr int kFailed = DesktopAdNetworkPlugin::kCodeFailed;
constexpr int kStarted = DesktopAdNetworkPlugin::kCodeStarted;
constexpr int kReward = DesktopAdNetworkPlugin::kCodeRewardEarned;

// One kind of creative as one provider asks for it.
struct CreativeCase {
    const char* name;
    AdNetworkDialect dialect;
    engine::PluginStringMap preload;
    engine::PluginStringMap present;
    std::string identifier;
    AdCreativeKind kind;
    friend void PrintTo(const CreativeCase& c, std::ostream* out) { *out << c.name; }
};

const CreativeCase kCreativeCases[] = {
    {"AdMobBanner", AdNetworkDialect::kAdMob, adtest::adMobBannerPreload("bnr_unit"),
     adtest::adMobMap("present", "banner", "bnr_unit"), "bnr_unit", AdCreativeKind::kBanner},
    {"AdMobInterstitial", AdNetworkDialect::kAdMob,
     adtest::adMobMap("preload", "interstitial", "inter_unit"),
     adtest::adMobMap("present", "interstitial", "inter_unit"), "inter_unit",
     AdCreativeKind::kInterstitial},
    {"LeadBoltInterstitial", AdNetworkDialect::kLeadBolt, adtest::leadBoltMap("preload", "inapp"),
     adtest::leadBoltMap("present", "inapp"), "inapp", AdCreativeKind::kInterstitial},
    {"LeadBoltRewardedVideo", AdNetworkDialect::kLeadBolt, adtest::leadBoltMap("preload", "video"),
     adtest::leadBoltMap("present", "video"), "video", AdCreativeKind::kRewardedVideo},
    {"UnityAdsVideo", AdNetworkDialect::kUnityAds, adtest::unityAdsMap("preload", "video"),
     adtest::unityAdsMap("present", "video"), "video", AdCreativeKind::kVideo},
    {"UnityAdsRewardedVideo", AdNetworkDialect::kUnityAds,
     adtest::unityAdsMap("preload", "rewarded_video"),
     adtest::unityAdsMap("present", "rewarded_video"), "rewarded_video",
     AdCreativeKind::kRewardedVideo},
};

class AdCreativeSequenceTest : public AdNetworkTest,
                               public ::testing::WithParamInterface<CreativeCase> {};

// Without the sandbox no ad ever loads: each preload is answered "failed" after the latency
// (not before, and not inside the call), each present "failed", hiding does nothing, and
// nothing is drawn.
TEST_P(AdCreativeSequenceTest, WithoutTestAdsEveryRequestFailsAfterTheLatencyAndNothingDraws) {
    const CreativeCase& c = GetParam();
    DesktopAdNetworkPlugin* plugin = makePlugin(c.dialect, false);
    plugin->showAds(c.preload, 1);
    EXPECT_TRUE(take().empty()) << "answered inside the call";
    run(0.5f - kFrame);
    EXPECT_TRUE(take().empty()) << "answered before the latency";
    run(2 * kFrame);  // the timer at 0.5 s, its delivery a frame later
    EXPECT_EQ(take(), (Outcomes{{kFailed, c.identifier}}));

    plugin->showAds(c.present, 0);
    plugin->hideAds(c.present);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kFailed, c.identifier}}));
    EXPECT_EQ(overlayChildren(), 0u);
    EXPECT_EQ(plugin->getFullScreenCreative(), nullptr);
    EXPECT_EQ(plugin->getBannerCount(), 0u);
}

// The sandbox answers a preload "loaded" after the latency, a present "started" then "shown"
// with the creative in the overlay; a video counts down before it can be closed (a rewarded
// one earns its reward as the countdown ends); closing or hiding reports "dismissed" and takes
// the creative away.
TEST_P(AdCreativeSequenceTest, TheSandboxReportsEachStepOfTheCreative) {
    const CreativeCase& c = GetParam();
    DesktopAdNetworkPlugin* plugin = makePlugin(c.dialect);
    plugin->showAds(c.preload, 1);
    run(0.5f - kFrame);
    EXPECT_TRUE(take().empty());
    run(2 * kFrame);
    ASSERT_EQ(take(), (Outcomes{{kLoaded, c.identifier}}));
    EXPECT_TRUE(plugin->isAdLoaded(c.identifier));

    plugin->showAds(c.present, 0);
    EXPECT_TRUE(take().empty()) << "answered inside the call";
    run(kFrame);
    ASSERT_EQ(take(), (Outcomes{{kStarted, c.identifier}, {kShown, c.identifier}}));
    EXPECT_FALSE(plugin->isAdLoaded(c.identifier)) << "a shown ad is used up";

    if (c.kind == AdCreativeKind::kBanner) {
        ASSERT_NE(plugin->getBanner(c.identifier), nullptr);
        EXPECT_EQ(overlayChildren(), 1u);
        plugin->hideAds({{"AdType", "banner"}, {"AdUnit", c.identifier}});
        run(kFrame);
        EXPECT_EQ(take(), (Outcomes{{kDismissed, c.identifier}}));
        EXPECT_EQ(plugin->getBanner(c.identifier), nullptr);
        EXPECT_EQ(overlayChildren(), 0u);
        return;
    }

    plugins::SandboxAdFullScreen* creative = plugin->getFullScreenCreative();
    ASSERT_NE(creative, nullptr);
    EXPECT_EQ(creative->getKind(), c.kind);
    EXPECT_EQ(creative->getParent(), director()->getOverlay());
    if (c.kind != AdCreativeKind::kInterstitial) {
        EXPECT_TRUE(creative->isCountingDown());
        EXPECT_FALSE(creative->getCloseButton()->isVisible());
        run(plugins::SandboxAdFullScreen::kVideoCountdownSeconds - 2 * kFrame);
        EXPECT_TRUE(take().empty()) << "the reward came before the countdown ended";
        EXPECT_FALSE(creative->close()) << "closed during the countdown";
        tap(centreOf(creative->getCloseButton()));
        EXPECT_EQ(plugin->getFullScreenCreative(), creative) << "the hidden button closed it";
        run(2 * kFrame);
        EXPECT_FALSE(creative->isCountingDown());
        const Outcomes expected = c.kind == AdCreativeKind::kRewardedVideo
                                      ? Outcomes{{kReward, c.identifier}}
                                      : Outcomes{};
        EXPECT_EQ(take(), expected);
    }
    ASSERT_TRUE(creative->getCloseButton()->isVisible());
    tap(centreOf(creative->getCloseButton()));
    EXPECT_EQ(plugin->getFullScreenCreative(), nullptr);
    EXPECT_EQ(overlayChildren(), 0u) << "the creative stayed in the overlay";
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kDismissed, c.identifier}}));
}

// A present of an ad that has not loaded is answered "failed"; so is a second present of one
// that was shown.
TEST_P(AdCreativeSequenceTest, APresentOfNothingLoadedFails) {
    const CreativeCase& c = GetParam();
    DesktopAdNetworkPlugin* plugin = makePlugin(c.dialect);
    plugin->showAds(c.present, 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kFailed, c.identifier}}));
    EXPECT_EQ(overlayChildren(), 0u);

    plugin->showAds(c.preload, 1);
    run(0.5f + kFrame);
    plugin->showAds(c.present, 0);
    plugin->showAds(c.present, 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kLoaded, c.identifier},
                                {kStarted, c.identifier},
                                {kShown, c.identifier},
                                {kFailed, c.identifier}}));
}

INSTANTIATE_TEST_SUITE_P(Creatives, AdCreativeSequenceTest, ::testing::ValuesIn(kCreativeCases),
                         adtest::ByName());

// Fill rates 0 and 1 decide every preload; a rate between draws from the seeded generator:
// both answers come, and the same seed gives the same answers.
TEST_F(AdNetworkTest, TheFillRateDecidesWhichPreloadsLoad) {
    const auto answers = [this](double fillRate, std::uint32_t seed) {
        AdNetworkBehaviour behaviour;
        behaviour.fillRate = fillRate;
        behaviour.seed = seed;
        DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob, true, behaviour);
        for (int i = 0; i < 40; ++i) {
            plugin->showAds(adtest::adMobMap("preload", "interstitial",
                                             ("unit_" + std::to_string(i)).c_str()),
                            0);
        }
        run(0.5f + kFrame);
        std::map<std::string, int> byUnit;
        for (const Outcome& outcome : take()) {
            byUnit[outcome.second] = outcome.first;
        }
        EXPECT_EQ(byUnit.size(), 40u);
        return byUnit;
    };
    const auto count = [](const std::map<std::string, int>& byUnit, int code) {
        int n = 0;
        for (const auto& entry : byUnit) {
            n += entry.second == code ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(count(answers(0.0, 1), kFailed), 40);
    EXPECT_EQ(count(answers(1.0, 1), kLoaded), 40);
    const auto half = answers(0.5, 7);
    EXPECT_GT(count(half, kLoaded), 5);
    EXPECT_GT(count(half, kFailed), 5);
    EXPECT_EQ(count(half, kLoaded) + count(half, kFailed), 40);
    EXPECT_EQ(answers(0.5, 7), half) << "the same seed drew differently";
}

struct FaultCase {
    const char* name;
    AdNetworkFault fault;
    float answeredAfter;  ///< seconds; 0: never
    int code;
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class AdNetworkFaultTest : public AdNetworkTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault: the answer it gives, and when (a slow network takes ten times the latency; one
// that never answers stays silent, and its ads never load).
TEST_P(AdNetworkFaultTest, TheFaultDecidesTheAnswer) {
    const FaultCase& c = GetParam();
    AdNetworkBehaviour behaviour;
    behaviour.fault = c.fault;
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kUnityAds, true, behaviour);
    plugin->showAds(adtest::unityAdsMap("preload", "video"), 0);
    if (c.answeredAfter == 0.0f) {
        run(100.0f);
        EXPECT_TRUE(take().empty());
        plugin->showAds(adtest::unityAdsMap("present", "video"), 0);
        run(kFrame);
        EXPECT_EQ(take(), (Outcomes{{kFailed, "video"}}));
        EXPECT_EQ(overlayChildren(), 0u);
        return;
    }
    run(c.answeredAfter - kFrame);
    EXPECT_TRUE(take().empty()) << "answered early";
    run(2 * kFrame);
    EXPECT_EQ(take(), (Outcomes{{c.code, "video"}}));
    EXPECT_EQ(plugin->isAdLoaded("video"), c.code == kLoaded);
}

INSTANTIATE_TEST_SUITE_P(Faults, AdNetworkFaultTest,
                         ::testing::Values(FaultCase{"None", AdNetworkFault::kNone, 0.5f, kLoaded},
                                           FaultCase{"Fail", AdNetworkFault::kFail, 0.5f, kFailed},
                                           FaultCase{"NetworkError", AdNetworkFault::kNetworkError,
                                                     0.5f, kNetworkError},
                                           FaultCase{"Slow", AdNetworkFault::kSlow, 5.0f, kLoaded},
                                           FaultCase{"NeverAnswer", AdNetworkFault::kNeverAnswer,
                                                     0.0f, 0}),
                         adtest::ByName());

// A behaviour with a value out of range is refused with a log line and the current one stays.
TEST_F(AdNetworkTest, ABehaviourOutOfRangeIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Bad {
        const char* what;
        double fillRate;
        double latency;
        AdNetworkFault fault;
    };
    const Bad cases[] = {
        {"fill rate below 0", -0.01, 0.5, AdNetworkFault::kNone},
        {"fill rate above 1", 1.01, 0.5, AdNetworkFault::kNone},
        {"fill rate not a number", nan, 0.5, AdNetworkFault::kNone},
        {"negative latency", 1.0, -0.1, AdNetworkFault::kNone},
        {"endless latency", 1.0, inf, AdNetworkFault::kNone},
        {"latency above a minute", 1.0, 60.5, AdNetworkFault::kNone},
        {"unknown fault", 1.0, 0.5, static_cast<AdNetworkFault>(42)},
    };
    AdNetworkBehaviour good;
    good.fillRate = 0.25;
    good.latencySeconds = 2.0;
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob, true, good);
    for (const Bad& c : cases) {
        lines().clear();
        AdNetworkBehaviour bad;
        bad.fillRate = c.fillRate;
        bad.latencySeconds = c.latency;
        bad.fault = c.fault;
        EXPECT_FALSE(plugin->setBehaviour(bad)) << c.what;
        EXPECT_TRUE(logged("behaviour refused")) << c.what;
        EXPECT_EQ(plugin->getBehaviour().fillRate, 0.25) << c.what;
        EXPECT_EQ(plugin->getBehaviour().latencySeconds, 2.0) << c.what;
        EXPECT_EQ(plugin->getBehaviour().fault, AdNetworkFault::kNone) << c.what;
    }
    AdNetworkBehaviour edges;
    edges.fillRate = 0.0;
    edges.latencySeconds = 0.0;
    EXPECT_TRUE(plugin->setBehaviour(edges));
    edges.fillRate = 1.0;
    edges.latencySeconds = AdNetworkBehaviour::kMaxLatencySeconds;
    EXPECT_TRUE(plugin->setBehaviour(edges));
}

// A second preload of an identifier replaces the first: one answer, a latency after the
// second.
TEST_F(AdNetworkTest, APreloadAgainReplacesTheWaitingOne) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kLeadBolt);
    plugin->showAds(adtest::leadBoltMap("preload", "inapp"), 0);
    run(0.25f);
    plugin->showAds(adtest::leadBoltMap("preload", "inapp"), 0);
    run(0.5f - kFrame);
    EXPECT_TRUE(take().empty());
    run(2 * kFrame);
    EXPECT_EQ(take(), (Outcomes{{kLoaded, "inapp"}}));
    run(2.0f);
    EXPECT_TRUE(take().empty());
}

// Requests the plugin cannot read are answered "failed" rather than left waiting.
TEST_F(AdNetworkTest, RequestsItCannotReadAreAnsweredFailed) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob);
    plugin->showAds({{"AdMode", "later"}, {"AdType", "banner"}, {"AdUnit", "u1"}}, 0);
    plugin->showAds(adtest::adMobMap("preload", "video", "u2"), 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kFailed, "u1"}, {kFailed, "u2"}}));
}

// One full-screen creative at a time: a second present meanwhile fails and keeps its ad,
// which shows once the first is closed.
TEST_F(AdNetworkTest, OneFullScreenCreativeShowsAtATime) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob);
    plugin->showAds(adtest::adMobMap("preload", "interstitial", "a"), 0);
    plugin->showAds(adtest::adMobMap("preload", "interstitial", "b"), 0);
    run(0.5f + kFrame);
    take();
    plugin->showAds(adtest::adMobMap("present", "interstitial", "a"), 0);
    plugin->showAds(adtest::adMobMap("present", "interstitial", "b"), 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kStarted, "a"}, {kShown, "a"}, {kFailed, "b"}}));
    EXPECT_TRUE(plugin->isAdLoaded("b"));
    ASSERT_TRUE(plugin->getFullScreenCreative()->close());
    plugin->showAds(adtest::adMobMap("present", "interstitial", "b"), 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kDismissed, "a"}, {kStarted, "b"}, {kShown, "b"}}));
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    EXPECT_EQ(plugin->getFullScreenCreative()->getIdentifier(), "b");
}

// Switching the sandbox off forgets what has loaded.
TEST_F(AdNetworkTest, SwitchingTestAdsOffForgetsLoadedAds) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kUnityAds);
    plugin->showAds(adtest::unityAdsMap("preload", "video"), 0);
    run(0.5f + kFrame);
    EXPECT_EQ(take(), (Outcomes{{kLoaded, "video"}}));
    plugin->setTestAdsEnabled(false);
    plugin->showAds(adtest::unityAdsMap("present", "video"), 0);
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{kFailed, "video"}}));
    EXPECT_EQ(overlayChildren(), 0u);
}

// A plugin that goes away takes its creatives out of the overlay and its waiting preloads off
// the scheduler, so nothing calls into it afterwards.
TEST_F(AdNetworkTest, APluginThatGoesAwayTakesItsCreativesAndTimersWithIt) {
    engine::RefPtr<DesktopAdNetworkPlugin> plugin =
        DesktopAdNetworkPlugin::create(AdNetworkDialect::kUnityAds);
    plugin->setTestAdsEnabled(true);
    plugin->showAds(adtest::unityAdsMap("preload", "rewarded_video"), 0);
    run(0.5f + kFrame);
    plugin->showAds(adtest::unityAdsMap("present", "rewarded_video"), 0);
    plugin->showAds(adtest::unityAdsMap("preload", "video"), 0);
    run(kFrame);
    ASSERT_NE(plugin->getFullScreenCreative(), nullptr);
    ASSERT_EQ(overlayChildren(), 1u);

    plugin = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(overlayChildren(), 0u);
    EXPECT_TRUE(std::isinf(director()->getTimeUntilNextTimer()))
        << "a timer of the plugin is still scheduled";
    run(10.0f);  // under the sanitizers: no call into the freed plugin
}

// The helper the application calls registers the three plugins with the options it chose.
TEST_F(AdNetworkTest, TheThreePluginsRegisterUnderTheirNetworksNames) {
    plugins::DesktopAdNetworkOptions options;
    options.testAds = true;
    options.fontFile = "fonts/other.ttf";
    options.behaviour.latencySeconds = 1.5;
    plugins::registerDesktopAdNetworkPlugins(options);
    for (const char* name : {"PluginAdMob", "PluginLeadBolt", "PluginUnityAds"}) {
        auto* plugin =
            engine::PluginRegistry::getInstance()->loadPluginOfKind<DesktopAdNetworkPlugin>(name);
        ASSERT_NE(plugin, nullptr) << name;
        EXPECT_TRUE(plugin->isTestAdsEnabled()) << name;
        EXPECT_EQ(plugin->getFontFile(), "fonts/other.ttf") << name;
        EXPECT_EQ(plugin->getBehaviour().latencySeconds, 1.5) << name;
    }
    engine::PluginRegistry::getInstance()->clear();
}

}  // namespace
