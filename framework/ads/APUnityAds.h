#pragma once

#include <string>

#include "framework/ads/AdProvider.h"

namespace framework {

// The placement of UnityAds' video ads.
constexpr const char* kAPUnityAdsIdentifierVideo = "video";
// The placement of UnityAds' rewarded video ads.
constexpr const char* kAPUnityAdsIdentifierRewardedVideo = "rewarded_video";

// The video network behind the ads plugin "PluginUnityAds". It serves its two placements
// only (`kAPUnityAdsIdentifierVideo`, `kAPUnityAdsIdentifierRewardedVideo`); position, size
// and margins are not used.
class APUnityAds : public AdProvider {
public:
    // "UnityAds".
    static const std::string NAME;

    // A provider over the plugin registered now, configured with the network's application
    // id (autoreleased). The id is build configuration that the application passes; it is
    // sent to the plugin only, never logged. Without the plugin the provider exists and every
    // request fails.
    static APUnityAds* createWithApiKey(const std::string& apiKey);

    // Loads the plugin, sends it "AppID" = `apiKey` and listens to it; always succeeds.
    virtual bool initWithApiKey(const std::string& apiKey);

    bool preloadAd(int adType, const std::string& identifier, bool autoshow, AdsPosition position,
                   const engine::Size& size, const engine::Vec4& margins) override;
    bool presentAd(int adType, const std::string& identifier) override;
    bool dismissAd(int adType, const std::string& identifier) override;

protected:
    APUnityAds();

private:
    bool canRequest(const std::string& identifier) const;
};

}  // namespace framework
