#pragma once

#include <string>

#include "framework/ads/AdProvider.h"

namespace framework {

// The banner and interstitial network behind the ads plugin "PluginAdMob". Identifiers are
// the network's ad-unit ids (or aliases the game maps to them); they are not checked.
class APAdMob : public AdProvider {
public:
    // "AdMob".
    static const std::string NAME;

    // A provider over the plugin registered now (autoreleased); without the plugin it exists
    // and every request fails.
    static APAdMob* create();

    // Loads the plugin, sends it the developer info "stub" = "stub" and listens to it; always
    // succeeds.
    virtual bool init();

    // Banners and interstitials only: another type is refused before anything changes. A
    // banner request carries its size and margins in device pixels.
    bool preloadAd(int adType, const std::string& identifier, bool autoshow, AdsPosition position,
                   const engine::Size& size, const engine::Vec4& margins) override;
    bool presentAd(int adType, const std::string& identifier) override;
    // Hides a banner; for any other type there is nothing to hide (true, nothing sent).
    bool dismissAd(int adType, const std::string& identifier) override;

protected:
    APAdMob();
};

}  // namespace framework
