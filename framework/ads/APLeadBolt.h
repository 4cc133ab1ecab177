#pragma once

#include <string>

#include "framework/ads/AdProvider.h"

namespace framework {

// The placement of LeadBolt's video ads.
constexpr const char* kAPLeadBoltIdentifierVideo = "inapp";
// The placement of LeadBolt's rewarded video ads.
constexpr const char* kAPLeadBoltIdentifierRewardedVideo = "video";

// The video network behind the ads plugin "PluginLeadBolt". It serves its two placements
// only (`kAPLeadBoltIdentifierVideo`, `kAPLeadBoltIdentifierRewardedVideo`); position, size
// and margins are not used.
class APLeadBolt : public AdProvider {
public:
    // "LeadBolt".
    static const std::string NAME;

    // A provider over the plugin registered now, configured with the network's API key
    // (autoreleased). The key is build configuration that the application passes; it is sent
    // to the plugin only, never logged. Without the plugin the provider exists and every
    // request fails.
    static APLeadBolt* createWithApiKey(const std::string& apiKey);

    // Loads the plugin, sends it "ApiKey" = `apiKey` and listens to it; always succeeds.
    virtual bool initWithApiKey(const std::string& apiKey);

    bool preloadAd(int adType, const std::string& identifier, bool autoshow, AdsPosition position,
                   const engine::Size& size, const engine::Vec4& margins) override;
    bool presentAd(int adType, const std::string& identifier) override;
    bool dismissAd(int adType, const std::string& identifier) override;

protected:
    APLeadBolt();

private:
    bool canRequest(const std::string& identifier) const;
};

}  // namespace framework
