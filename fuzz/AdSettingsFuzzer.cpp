// Fuzzes the ad settings: any JSON text handed to the ads manager as its "ad" map must load
// and then survive preloading, executing, presenting and hiding every set it built, with a
// network that answers a frame later, without a crash or a sanitizer report. Every set built
// comes from a map entry of the settings.
//
// Each loader below reads one part of the map (actions, banners, house ads); a new part of the
// ad settings adds its loader to `kLoaders`.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginRegistry.h"
#include "engine/files/FileUtils.h"
#include "framework/ads/APAdMob.h"
#include "framework/ads/APHouse.h"
#include "framework/ads/APLeadBolt.h"
#include "framework/ads/APUnityAds.h"
#include "framework/ads/AdsActionsSet.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAdSet.h"
#include "framework/ads/HouseAd.h"
#include "framework/ads/HouseAdSet.h"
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

// The house provider reads the settings but is not given to the manager: its preloads would
// download pictures from addresses the input names.
engine::RefPtr<framework::APHouse>& houseProvider() {
    static engine::RefPtr<framework::APHouse> house = framework::APHouse::create();
    return house;
}

using Loader = void (*)(framework::AdsManager& manager);

const Loader kLoaders[] = {
    [](framework::AdsManager& manager) { manager.reloadActions(); },
    [](framework::AdsManager& manager) { manager.reloadBanners(); },
    [](framework::AdsManager& manager) { houseProvider()->reloadData(manager.getAdSettings()); },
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

// Draws an ad of every house set for both kinds of device and asks it for its best size on a
// few windows, and checks what the ad promises: a size of 1..8192 on each side, a picture
// address for it.
void exerciseHouseAds(const engine::ValueMap& settings) {
    for (const auto& [name, set] : houseProvider()->getHouseAdSets()) {
        fuzzsupport::require(isMapEntry(settings, "house", name),
                             "every house-ad set comes from a map under \"house\"");
        for (const bool tablet : {false, true}) {
            framework::HouseAd* ad = set->getRandomAdForDevice("de", "en", tablet);
            if (ad == nullptr) {
                continue;
            }
            for (const engine::Size window :
                 {engine::Size(1024, 768), engine::Size(768, 1024), engine::Size(1, 1)}) {
                const framework::HouseAd::HouseAdSize size = ad->getBestSize(window);
                fuzzsupport::require(size.width >= 1 && size.width <= 8192 && size.height >= 1 &&
                                         size.height <= 8192,
                                     "a house ad's sizes lie in 1..8192");
                fuzzsupport::require(!ad->getImageUrlForSize(size).empty(),
                                     "a house ad has a picture address for its size");
            }
        }
    }
}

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
    // The house ads' disk cache lives in the writable folder: a temporary one.
    char folder[] = "/tmp/fuzz_ad_settings_XXXXXX";
    if (::mkdtemp(folder) != nullptr) {
        engine::FileUtils::getInstance()->setWritablePath(std::string(folder) + "/");
    }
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
        exerciseHouseAds(parsed.asValueMap());
        exercise(manager);
    }
    engine::MainThreadQueue::getInstance()->clear();
    engine::Director::getInstance()->reset();
    return 0;
}
