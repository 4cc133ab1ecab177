/*
 * Sets up the ad providers behind the ads manager and keeps them supplied with settings. start
 * registers the desktop plugins, builds the providers and adds them to the manager, and only then
 * applies the settings for the first time. A listener for the server-settings notification
 * afterwards runs the same applyAdSettings again, so launch and later updates take one path. The
 * house-ad provider is kept in a member, which also marks that start has run.
 */
#include "app/Advertising.h"

#include <string>

#include "content/CRBSettingsManager.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/ads/APAdMob.h"
#include "framework/ads/APHouse.h"
#include "framework/ads/APLeadBolt.h"
#include "framework/ads/APUnityAds.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/PanelHouseAd.h"
#include "framework/settings/SettingsManager.h"
#include "plugins/desktop/AdNetworkBehaviourSettings.h"
#include "plugins/desktop/DesktopAdNetworkPlugin.h"
#include "screens/MenuController.h"

namespace crumbleton {

namespace {

// The account values of the ad networks are build settings (app/CMakeLists.txt).
constexpr const char* kInterstitialNetworkApiKey = CRUMBLETON_LEADBOLT_API_KEY;
constexpr const char* kRewardedVideoNetworkAppId = CRUMBLETON_UNITYADS_APP_ID;

// The banner and interstitial network's ad units of the four placements.
constexpr const char* kAdUnits[][2] = {
    {"bnr_main_menu", CRUMBLETON_ADMOB_UNIT_PREFIX "bnr_main_menu"},
    {"bnr_new_game", CRUMBLETON_ADMOB_UNIT_PREFIX "bnr_new_game"},
    {"bnr_level", CRUMBLETON_ADMOB_UNIT_PREFIX "bnr_level"},
    {"interstitial", CRUMBLETON_ADMOB_UNIT_PREFIX "interstitial"},
};

// The plugins that applyAdSettings looks up by name to hand them the test tuning.
constexpr const char* kAdNetworkPlugins[] = {"PluginAdMob", "PluginLeadBolt", "PluginUnityAds"};

// Builds the house-ad panel and pushes it over the screens; false when its layout is missing.
bool presentHouseAd(const std::string& url, engine::Texture2D* texture) {
    framework::PanelHouseAd* panel = framework::PanelHouseAd::createFromCCBI();
    if (panel == nullptr) {
        return false;
    }
    // The panel gets its link and picture before it is pushed, so it is complete when it appears.
    panel->setUrl(url);
    panel->setBannerTexture(texture);
    MenuController::getInstance()->pushModalPanel(panel, true);
    return true;
}

}  // namespace

Advertising::Advertising() = default;

Advertising::~Advertising() {
    // Null when start never ran. The listener's callback captures this object, so it must be gone
    // from the dispatcher before the object is.
    if (_settingsListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _settingsListener);
    }
}

void Advertising::start(bool testAds) {
    // A repeated call stops here: it adds no second set of providers and no second listener, and
    // its testAds value has no effect.
    if (_house != nullptr) {
        return;
    }
    plugins::DesktopAdNetworkOptions options;
    // The argument wins: the stored setting is read only when testAds is false, so the setting can
    // switch test ads on but cannot switch them off against the argument.
    options.testAds = testAds || CRBSettingsManager::getInstance()->getBool(kTestAdsSetting, false);
    // The providers load their plugins when they are made.
    plugins::registerDesktopAdNetworkPlugins(options);

    framework::AdsManager* ads = framework::AdsManager::getInstance();
    // The one provider kept here, because applyAdSettings reloads it directly. Its callback is set
    // before the manager gets to know it.
    _house = framework::APHouse::create();
    _house->setOnPresentHouseAd(presentHouseAd);
    ads->addProvider(_house.get());
    framework::APAdMob* network = framework::APAdMob::create();
    // The game asks for ads by alias; the mapping turns "bnr_level" into the unit prefix followed
    // by "bnr_level". It is filled in before the provider joins the manager.
    for (const auto& [alias, unit] : kAdUnits) {
        network->setIdentifierMapping(alias, unit);
    }
    ads->addProvider(network);
    ads->addProvider(framework::APLeadBolt::createWithApiKey(kInterstitialNetworkApiKey));
    ads->addProvider(framework::APUnityAds::createWithApiKey(kRewardedVideoNetworkAppId));

    // Comes after every addProvider call, so the reloads inside find all four providers in place.
    applyAdSettings();
    _settingsListener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            framework::kNotificationServerSettingsUpdated,
            [this](engine::EventCustom*) { applyAdSettings(); });
}

void Advertising::applyAdSettings() {
    const engine::ValueMap& adSettings = CRBSettingsManager::getInstance()->getAdSettingsMap();
    // Without this key, or with a value that is not a map, the networks keep the behaviour they
    // have.
    if (auto tuning = adSettings.find(plugins::kTestAdsSettingsKey);
        tuning != adSettings.end() && tuning->second.getType() == engine::Value::Type::MAP) {
        // The networks are tuned before the manager reloads below, so whatever the reloads request
        // already meets the new behaviour. The current behaviour is passed in along with the new
        // values, and a plugin that does not load is skipped without holding up the others.
        for (const char* name : kAdNetworkPlugins) {
            auto* plugin = engine::PluginRegistry::getInstance()
                               ->loadPluginOfKind<plugins::DesktopAdNetworkPlugin>(name);
            if (plugin != nullptr) {
                plugin->setBehaviour(plugins::adNetworkBehaviourFromSettings(
                    tuning->second.asValueMap(), plugin->getBehaviour()));
            }
        }
    }
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    // The settings must be in the manager before the reloads, which take no settings of their own.
    ads->setAdSettings(adSettings);
    ads->reloadActions();
    ads->reloadBanners();
    // Null when this is called before start; the manager has its settings by then all the same.
    if (_house != nullptr) {
        _house->reloadData(ads->getAdSettings());
    }
}

}  // namespace crumbleton
