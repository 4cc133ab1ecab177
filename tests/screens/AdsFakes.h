#pragma once

// A scripted ad network inside the process's ads manager, for screens that ask for ads by
// name: the settings map the action "startup" and the banner "main" to units of the fake
// provider "FakeAds", which records every request and loads a unit when the test says so.

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdsManager.h"
#include "framework/settings/OJson.h"

namespace screenstest {

// Records "preload <unit>", "present <unit>" and "dismiss <unit>"; `load` marks a unit
// loaded and reports it, as a network does a little later.
class RecordingAdProvider : public framework::AdProvider {
public:
    static constexpr const char* kName = "FakeAds";

    static RecordingAdProvider* create() {
        auto* provider = new RecordingAdProvider();
        provider->autorelease();
        return provider;
    }

    bool preloadAd(int adType, const std::string& identifier, bool autoshow,
                   framework::AdsPosition, const engine::Size&, const engine::Vec4&) override {
        recordPreload(identifier, adType, autoshow);
        requests.push_back("preload " + identifier);
        return true;
    }
    bool presentAd(int, const std::string& identifier) override {
        setAdLoaded(identifier, false);
        requests.push_back("present " + identifier);
        return true;
    }
    bool dismissAd(int, const std::string& identifier) override {
        requests.push_back("dismiss " + identifier);
        return true;
    }
    void load(const std::string& identifier) {
        setAdLoaded(identifier, true);
        notifyStateChange(framework::kAdResultLoaded, identifier);
    }

    std::vector<std::string> requests;

private:
    RecordingAdProvider()
        : AdProvider(kName,
                     {framework::kAdProviderAdTypeBanner,
                      framework::kAdProviderAdTypeInterstitial},
                     {}) {}
};

// The ad settings of the fake network: "startup" is the interstitial "startup_unit", the
// banner "main" is "main_unit".
inline constexpr const char* kFakeAdSettings = R"({
    "actions": {"startup": {"actions": [
        {"action": "ad", "provider": "FakeAds", "ad_type": "inter", "ad_id": "startup_unit"}]}},
    "banners": {"main": {"banners": [
        {"type": "ad", "provider": "FakeAds", "ad_id": "main_unit"}]}}
})";

// Hands the process's ads manager `json` as its ad settings and rebuilds its sets, as
// start-up does on every "notif_ss_updated".
inline void reloadAdSettings(const std::string& json) {
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    const engine::Value settings = framework::OJson::parseString(json);
    ads->setAdSettings(settings.getType() == engine::Value::Type::MAP ? settings.asValueMap()
                                                                      : engine::ValueMap());
    ads->reloadActions();
    ads->reloadBanners();
}

// The fake network in the process's ads manager while it lives; taken out again, with the
// settings, at its end.
class FakeAdNetwork {
public:
    FakeAdNetwork() : provider(RecordingAdProvider::create()) {
        framework::AdsManager::getInstance()->addProvider(provider.get());
        reloadAdSettings(kFakeAdSettings);
    }
    ~FakeAdNetwork() {
        framework::AdsManager::getInstance()->removeProviderWithName(RecordingAdProvider::kName);
        reloadAdSettings("{}");
    }
    FakeAdNetwork(const FakeAdNetwork&) = delete;
    FakeAdNetwork& operator=(const FakeAdNetwork&) = delete;

    engine::RefPtr<RecordingAdProvider> provider;
};

}  // namespace screenstest
