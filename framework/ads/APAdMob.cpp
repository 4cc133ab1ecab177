/*
 * Translates ad requests into string maps for the ads plugin. Preloading and presenting both go
 * through the plugin's showAds and differ in the "AdMode" entry, while dismissing uses hideAds.
 * Each request first checks that a plugin is attached, and the two showAds requests also refuse a
 * type without a plugin name before they touch the provider's records.
 */
#include "framework/ads/APAdMob.h"

#include <cstdio>

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginAdMob";

// A number as the plugin reads it ("%f").
std::string formatNumber(float value) {
    // Large enough for any float: the greatest takes 39 digits, and sign, point, six decimals and
    // the terminator bring it to 48 characters. 320 becomes "320.000000".
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// The plugin's name of an ad type, or null for a type it does not show.
const char* adTypeName(int adType) {
    switch (adType) {
        case kAdProviderAdTypeBanner:
            return "banner";
        case kAdProviderAdTypeInterstitial:
            return "interstitial";
        default:
            return nullptr;
    }
}

}  // namespace

const std::string APAdMob::NAME = "AdMob";

APAdMob::APAdMob()
    : AdProvider(NAME, {kAdProviderAdTypeBanner, kAdProviderAdTypeInterstitial}, {}) {}

APAdMob* APAdMob::create() {
    auto* provider = new APAdMob();
    // The result can be ignored because init has no failing path; a missing plugin shows up later
    // as a null getPlugin().
    provider->init();
    provider->autorelease();
    return provider;
}

bool APAdMob::init() {
    attachPlugin(kPluginName, {{"stub", "stub"}});
    return true;
}

bool APAdMob::preloadAd(int adType, const std::string& identifier, bool autoshow,
                        AdsPosition position, const engine::Size& size,
                        const engine::Vec4& margins) {
    const char* typeName = adTypeName(adType);
    if (getPlugin() == nullptr || typeName == nullptr) {
        return false;
    }
    // Recorded before the plugin is called, so an answer arriving during showAds already finds the
    // request.
    recordPreload(identifier, adType, autoshow);
    engine::PluginStringMap info = {
        {"AdMode", "preload"}, {"AdUnit", identifier}, {"AdType", typeName}};
    // Only banners carry a layout; an interstitial request consists of the three entries above.
    if (adType == kAdProviderAdTypeBanner) {
        const engine::Size pixels = convertDesignToOSSize(size);
        const engine::Vec2 scale = getDesignToOSScale();
        info["Width"] = formatNumber(pixels.width);
        info["Height"] = formatNumber(pixels.height);
        info["MarginTop"] = formatNumber(margins.y * scale.x);
        info["MarginRight"] = formatNumber(margins.x * scale.y);
        info["MarginBottom"] = formatNumber(margins.w * scale.x);
        info["MarginLeft"] = formatNumber(margins.z * scale.y);
    }
    getPlugin()->showAds(info, position);
    return true;
}

bool APAdMob::presentAd(int adType, const std::string& identifier) {
    const char* typeName = adTypeName(adType);
    if (getPlugin() == nullptr || typeName == nullptr) {
        return false;
    }
    // Presenting uses up the loaded ad. The flag is cleared before the call so that a change made
    // in response to showAds is not overwritten.
    setAdLoaded(identifier, false);
    getPlugin()->showAds({{"AdMode", "present"}, {"AdUnit", identifier}, {"AdType", typeName}}, 0);
    return true;
}

bool APAdMob::dismissAd(int adType, const std::string& identifier) {
    if (getPlugin() == nullptr) {
        return false;
    }
    if (adType == kAdProviderAdTypeBanner) {
        getPlugin()->hideAds({{"AdType", "banner"}, {"AdUnit", identifier}});
    }
    return true;
}

}  // namespace framework
