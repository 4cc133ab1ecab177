#pragma once

#include <map>
#include <random>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/plugin/Plugin.h"
#include "plugins/desktop/AdBannerPlacement.h"
#include "plugins/desktop/AdNetworkBehaviour.h"
#include "plugins/desktop/AdNetworkRequest.h"
#include "plugins/desktop/SandboxAdBanner.h"
#include "plugins/desktop/SandboxAdFullScreen.h"

namespace plugins {

// The desktop "PluginAdMob", "PluginLeadBolt" and "PluginUnityAds": one class that reads the
// requests of each network in its dialect (see `AdNetworkDialect`). No ad network has a desktop
// SDK and nothing here contacts a network.
//
// By default every "preload" is answered 6 (failed) after the behaviour's latency, every
// "present" of an ad that has not loaded is answered 6, and nothing is drawn.
//
// With test ads on (`setTestAdsEnabled`, the app's --test-ads) the plugin is a sandbox network:
// a preload loads by the behaviour's fill rate and latency, and a present draws a clearly
// labelled test creative in the director's overlay (above the scene, across scene switches):
//   banner (AdMob "AdType" "banner"): a strip at the requested size and position (see
//     `AdBannerSlot`; a present with position 0 uses the position of its preload); a banner
//     shown at a place, or for an ad unit, already showing one replaces it; "hideAds" removes
//     the banner of the named ad unit (of every unit when none is named) and reports 2.
//   interstitial: full screen with a close button.
//   video, rewarded video: full screen with a countdown, then the close button; a rewarded
//     video reports 101 when the countdown ends.
// One full-screen creative shows at a time; presenting another meanwhile is answered 6.
//
// Listener codes (the message is the ad unit, placement or type the outcome is about: AdMob
// "AdUnit", LeadBolt "Placement", UnityAds "AdType"):
//   preload: 0 loaded, or 6 failed (no fill, test ads off, fault "fail"), 5 network error
//     (fault "network error"), nothing (fault "never answer");
//   present: 100 started then 1 shown, or 6 when nothing has loaded (or the request is not
//     understood);
//   close (player) or hide (banner): 2 dismissed; rewarded video: 101 before the 2.
// Every answer comes in a later frame: preload answers by a keyed timer of the director's
// scheduler, the others through the plugin bridge's main-thread queue.
class DesktopAdNetworkPlugin : public engine::AdsPlugin {
public:
    enum Code {
        kCodeLoaded = 0,
        kCodeShown = 1,
        kCodeDismissed = 2,
        kCodeNetworkError = 5,
        kCodeFailed = 6,
        kCodeStarted = 100,
        kCodeRewardEarned = 101,
    };

    // Z-orders in the overlay: full-screen creatives above banners.
    static constexpr int kBannerZOrder = 900;
    static constexpr int kFullScreenZOrder = 1000;

    // The plugin of `dialect`, registered under its network's plugin name, test ads off
    // (autoreleased).
    static DesktopAdNetworkPlugin* create(AdNetworkDialect dialect);
    ~DesktopAdNetworkPlugin() override;

    void showAds(const engine::PluginStringMap& info, int position) override;
    void hideAds(const engine::PluginStringMap& info) override;
    // The account values are kept by no one: there is no network to send them to. Logs the
    // keys received (never their values).
    void configureDeveloperInfo(const engine::PluginStringMap& info) override;

    // Switches the sandbox network on or off. Switching it off forgets the ads loaded so far
    // (creatives on screen stay until closed or hidden).
    void setTestAdsEnabled(bool enabled);
    bool isTestAdsEnabled() const { return _testAdsEnabled; }

    // Sets how the network answers; a behaviour with a value out of range is refused with a
    // log line (false) and the current one stays. The generator of the fill rate is seeded
    // again with the behaviour's seed.
    bool setBehaviour(const AdNetworkBehaviour& behaviour);
    const AdNetworkBehaviour& getBehaviour() const { return _behaviour; }

    // The font of the creatives' texts (the game's UI font by default).
    void setFontFile(const std::string& fontFile) { _fontFile = fontFile; }
    const std::string& getFontFile() const { return _fontFile; }

    AdNetworkDialect getDialect() const { return _dialect; }

    // Whether an ad for `identifier` has loaded and waits to be presented.
    bool isAdLoaded(const std::string& identifier) const;
    // The banner shown for `identifier`, or null.
    SandboxAdBanner* getBanner(const std::string& identifier) const;
    // The number of banners on screen.
    std::size_t getBannerCount() const;
    // The full-screen creative on screen, or null.
    SandboxAdFullScreen* getFullScreenCreative() const;

private:
    // What a preload asked for, kept until its ad is presented.
    struct AdOrder {
        AdCreativeKind kind = AdCreativeKind::kUnknown;
        engine::Size sizePixels;
        AdMarginsPixels marginsPixels;
        int position = 0;
    };

    explicit DesktopAdNetworkPlugin(AdNetworkDialect dialect);

    void preload(const AdNetworkRequest& request, int position);
    void answerPreload(const std::string& identifier);
    void present(const AdNetworkRequest& request, int position);
    bool presentBanner(const std::string& identifier, const AdOrder& order, int position);
    bool presentFullScreen(const std::string& identifier, const AdOrder& order);
    void fullScreenCountdownFinished(const std::string& identifier, AdCreativeKind kind);
    void fullScreenClosed(const std::string& identifier);
    // Removes the banner at `slot`, reporting 2 for it; false when none shows there.
    bool removeBanner(AdBannerSlot slot);
    static std::string preloadKey(const std::string& identifier);

    AdNetworkDialect _dialect;
    bool _testAdsEnabled = false;
    AdNetworkBehaviour _behaviour;
    std::mt19937 _random;
    std::string _fontFile;
    std::map<std::string, AdOrder> _pending;  ///< preloads not answered yet
    std::map<std::string, AdOrder> _loaded;   ///< loaded, not presented yet
    std::map<AdBannerSlot, engine::RefPtr<SandboxAdBanner>> _banners;
    engine::RefPtr<SandboxAdFullScreen> _fullScreen;
};

// What the application chooses for the three desktop ad plugins.
struct DesktopAdNetworkOptions {
    bool testAds = false;             ///< --test-ads or its setting
    std::string fontFile;             ///< empty: the game's UI font
    AdNetworkBehaviour behaviour;     ///< fill rate, latency, fault
};

// Makes the three desktop ad plugins with `options` and registers them in the plugin registry
// (replacing any registered under their names). Each network draws its fill from a generator of
// its own, seeded with the behaviour's seed plus its index (0, 1, 2).
void registerDesktopAdNetworkPlugins(const DesktopAdNetworkOptions& options);

}  // namespace plugins
