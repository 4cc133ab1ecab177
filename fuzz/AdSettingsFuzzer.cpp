// Fuzzes the ad settings: any JSON text handed to the ads manager as its "ad" map must load
// and then survive preloading, executing, presenting and hiding every set it built, with a
// network that answers a frame later, without a crash or a sanitizer report. Every set built
// comes from a map entry of the settings.
//
// Each loader below reads one part of the map; a new part of the ad settings adds its loader
// to `kLoaders`.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/ads/APAdMob.h"
#include "framework/ads/APLeadBolt.h"
#include "framework/ads/APUnityAds.h"
#include "framework/ads/AdsActionsSet.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAdSet.h"
#include "framework/settings/OJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

// An ad network that loads every preload and shows every present, a frame later.
class AnsweringAdsPlugin : public engine::AdsPlugin {
public:
    explicit AnsweringAdsPlugin(const std::string& name) : AdsPlugin(name) {}

    void showAds(const engine::PluginStringMap& info, int /*position*/) override {
        const auto mode = info.find("AdMode");
        const auto unit = info.find("AdUnit");
        if (mode != info.end() && unit != info.end()) {
            postToListener(mode->second == "preload" ? 0 : 1, unit->second);
        }
    }
    void hideAds(const engine::PluginStringMap& /*info*/) override {}
};

using Loader = void (*)(framework::AdsManager& manager);

const Loader kLoaders[] = {
    [](framework::AdsManager& manager) { manager.reloadActions(); },
    [](framework::AdsManager& manager) { manager.reloadBanners(); },
};

// Whether `name` is a map entry under `key` of the settings.
bool isMapEntry(const engine::ValueMap& settings, const char* key, const std::string& name) {
    const auto part = settings.find(key);
    if (part == settings.end() || part->second.getType() != engine::Value::Type::MAP) {
        return false;
    }
    const auto entry = part->second.asValueMap().find(name);
    return entry != part->second.asValueMap().end() &&
           entry->second.getType() == engine::Value::Type::MAP;
}

void frame() { engine::Director::getInstance()->step(1.0f / 60.0f); }

void exercise(framework::AdsManager& manager) {
    for (const bool whenReady : {false, true}) {
        for (const std::string& name : manager.getActionsSets().keys()) {
            manager.preloadAction(name, whenReady);
            frame();
            manager.isActionReady(name);
            manager.executeAction(name);
            frame();
        }
        for (const std::string& place : manager.getBannerSets().keys()) {
            manager.preloadBanner(place, whenReady, 1, engine::Size(470, 44), engine::Vec4());
            frame();
            manager.isBannerReady(place);
            manager.presentBanner(place);
            frame();
            manager.hideBanner(place);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    engine::PluginRegistry::getInstance()->registerPlugin(
        engine::adoptRef(new AnsweringAdsPlugin("PluginAdMob")).get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Value parsed =
        framework::OJson::parseString(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.getType() != engine::Value::Type::MAP) {
        return 0;
    }
    {
        framework::AdsManager manager;
        // Background pages are recorded, never fetched.
        manager.setWebPageOpener([](const std::string&) { return true; });
        manager.addProvider(framework::APAdMob::create());
        manager.addProvider(framework::APLeadBolt::createWithApiKey("key"));
        manager.addProvider(framework::APUnityAds::createWithApiKey("1"));
        manager.getProviderWithName("AdMob")->setIdentifierMapping("interstitial", "unit");
        manager.setAdSettings(parsed.asValueMap());
        for (const Loader load : kLoaders) {
            load(manager);
        }
        for (const std::string& name : manager.getActionsSets().keys()) {
            fuzzsupport::require(isMapEntry(parsed.asValueMap(), "actions", name),
                                 "every action set comes from a map under \"actions\"");
        }
        for (const std::string& place : manager.getBannerSets().keys()) {
            fuzzsupport::require(isMapEntry(parsed.asValueMap(), "banners", place),
                                 "every banner set comes from a map under \"banners\"");
        }
        exercise(manager);
    }
    engine::MainThreadQueue::getInstance()->clear();
    engine::Director::getInstance()->reset();
    return 0;
}
