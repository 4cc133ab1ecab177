#include "framework/ads/APUnityAds.h"

#include "engine/base/Log.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginUnityAds";

}  // namespace

const std::string APUnityAds::NAME = "UnityAds";

APUnityAds::APUnityAds()
    : AdProvider(NAME,
                 {kAdProviderAdTypeUnknown, kAdProviderAdTypeVideo,
                  kAdProviderAdTypeRewardedVideo},
                 {kAPUnityAdsIdentifierVideo, kAPUnityAdsIdentifierRewardedVideo}) {}

APUnityAds* APUnityAds::createWithApiKey(const std::string& apiKey) {
    auto* provider = new APUnityAds();
    if (!provider->initWithApiKey(apiKey)) {
        delete provider;
        return nullptr;
    }
    provider->autorelease();
    return provider;
}

bool APUnityAds::initWithApiKey(const std::string& apiKey) {
    if (apiKey.empty()) {
        engine::log("APUnityAds: no application id configured; the network will refuse its ads");
    }
    attachPlugin(kPluginName, {{"AppID", apiKey}});
    return true;
}

bool APUnityAds::canRequest(const std::string& identifier) const {
    return getPlugin() != nullptr && isIdentifierSupported(identifier);
}

bool APUnityAds::preloadAd(int adType, const std::string& identifier, bool autoshow,
                           AdsPosition /*position*/, const engine::Size& /*size*/,
                           const engine::Vec4& /*margins*/) {
    if (!canRequest(identifier)) {
        return false;
    }
    recordPreload(identifier, adType, autoshow);
    getPlugin()->showAds({{"AdMode", "preload"}, {"AdType", identifier}}, 0);
    return true;
}

bool APUnityAds::presentAd(int /*adType*/, const std::string& identifier) {
    if (!canRequest(identifier)) {
        return false;
    }
    setAdLoaded(identifier, false);
    getPlugin()->showAds({{"AdMode", "present"}, {"AdType", identifier}}, 0);
    return true;
}

bool APUnityAds::dismissAd(int /*adType*/, const std::string& identifier) {
    if (!canRequest(identifier)) {
        return false;
    }
    getPlugin()->hideAds({{"AdType", identifier}});
    return true;
}

}  // namespace framework
