#pragma once

#include <string>

#include "engine/math/Size.h"
#include "engine/plugin/PluginParameter.h"

namespace plugins {

// The three ad networks the desktop plugins stand in for; each names its requests with keys
// of its own.
enum class AdNetworkDialect {
    kAdMob,     ///< "AdUnit" names the ad, "AdType" is "banner" or "interstitial"
    kLeadBolt,  ///< "Placement" names the ad: "video" a rewarded video, any other an interstitial
    kUnityAds,  ///< "AdType" names the ad: "rewarded_video" a rewarded video, any other a video
};

// What a request shows.
enum class AdCreativeKind { kUnknown, kBanner, kInterstitial, kVideo, kRewardedVideo };

// What a request asks for.
enum class AdRequestMode { kUnknown, kPreload, kPresent };

// Pixel margins around a banner, as the networks send them.
struct AdMarginsPixels {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

// One "showAds" or "hideAds" map, read in the dialect of its network.
struct AdNetworkRequest {
    AdRequestMode mode = AdRequestMode::kUnknown;
    AdCreativeKind kind = AdCreativeKind::kUnknown;
    // The ad unit, placement or type the outcome is reported under.
    std::string identifier;
    // A banner's requested size in device pixels (zero: not given).
    engine::Size sizePixels;
    AdMarginsPixels marginsPixels;

    // Reads `parameters` in `dialect`. A number that is missing, not a number, not finite or
    // negative counts as 0.
    static AdNetworkRequest read(AdNetworkDialect dialect, const engine::PluginStringMap& parameters);
};

// The registry name of the plugin of a dialect ("PluginAdMob", "PluginLeadBolt",
// "PluginUnityAds").
const char* adNetworkPluginName(AdNetworkDialect dialect);
// The text of a creative kind, for log lines ("banner", "interstitial", "video",
// "rewarded video").
const char* adCreativeKindName(AdCreativeKind kind);

}  // namespace plugins
