#include "framework/ads/APLeadBolt.h"

#include "engine/base/Log.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginLeadBolt";

}  // namespace

const std::string APLeadBolt::NAME = "LeadBolt";

APLeadBolt::APLeadBolt()
    : AdProvider(NAME,
                 {kAdProviderAdTypeUnknown, kAdProviderAdTypeInterstitial,
                  kAdProviderAdTypeRewardedVideo},
                 {kAPLeadBoltIdentifierVideo, kAPLeadBoltIdentifierRewardedVideo}) {}

APLeadBolt* APLeadBolt::createWithApiKey(const std::string& apiKey) {
    auto* provider = new APLeadBolt();
    if (!provider->initWithApiKey(apiKey)) {
        delete provider;
        return nullptr;
    }
    provider->autorelease();
    return provider;
}

bool APLeadBolt::initWithApiKey(const std::string& apiKey) {
    if (apiKey.empty()) {
        engine::log("APLeadBolt: no API key configured; the network will refuse its ads");
    }
    attachPlugin(kPluginName, {{"ApiKey", apiKey}});
    return true;
}

bool APLeadBolt::canRequest(const std::string& identifier) const {
    return getPlugin() != nullptr && isIdentifierSupported(identifier);
}

bool APLeadBolt::preloadAd(int adType, const std::string& identifier, bool autoshow,
                           AdsPosition /*position*/, const engine::Size& /*size*/,
                           const engine::Vec4& /*margins*/) {
    if (!canRequest(identifier)) {
        return false;
    }
    recordPreload(identifier, adType, autoshow);
    getPlugin()->showAds({{"AdMode", "preload"}, {"AdType", "display"}, {"Placement", identifier}},
                         0);
    return true;
}

bool APLeadBolt::presentAd(int /*adType*/, const std::string& identifier) {
    if (!canRequest(identifier)) {
        return false;
    }
    setAdLoaded(identifier, false);
    getPlugin()->showAds({{"AdMode", "present"}, {"AdType", "display"}, {"Placement", identifier}},
                         0);
    return true;
}

bool APLeadBolt::dismissAd(int /*adType*/, const std::string& identifier) {
    if (!canRequest(identifier)) {
        return false;
    }
    getPlugin()->hideAds({});
    return true;
}

}  // namespace framework
