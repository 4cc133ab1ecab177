#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class EventListenerCustom;
}  // namespace engine

namespace framework {
class APHouse;
}  // namespace framework

namespace crumbleton {

// The game's advertising: registers the desktop ad networks behind the plugin bridge, creates
// the ad providers (house ads, the banner and interstitial network, the interstitial network,
// the rewarded-video network), hands the ad settings to the ads manager at launch and again
// after every server-settings download ("notif_ss_updated"), and shows house ads as modal
// panels through the menu controller.
class Advertising {
public:
    // The user-defaults key that switches the sandbox network's test ads on.
    static constexpr const char* kTestAdsSetting = "test-ads";

    Advertising();
    ~Advertising();
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    // `testAds`: --test-ads was given; otherwise the setting "test-ads" decides. Call once, after
    // the settings manager and the native helper's plugin.
    void start(bool testAds);

    // Gives the ads manager the game's current ad settings and reloads its actions, banners
    // and house ads, in this order; the desktop networks take the "test_ads" tuning from them.
    void applyAdSettings();

private:
    engine::RefPtr<framework::APHouse> _house;
    engine::EventListenerCustom* _settingsListener = nullptr;
};

}  // namespace crumbleton
