#include "app/PlatformServices.h"

#include <utility>

#include "content/CRBSettingsManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/metrics/AchievementsManager.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/GameServicesManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/services/StoreHelper.h"
#include "plugins/desktop/DesktopAnalyticsPlugin.h"
#include "plugins/desktop/DesktopCameraPlugin.h"
#include "plugins/desktop/DesktopGameServicesPlugin.h"
#include "plugins/desktop/DesktopNativePlugin.h"
#include "plugins/desktop/DesktopSocialSharePlugin.h"

namespace crumbleton {

namespace {

// The maker's accounts on the stores: unused by the desktop build, which is on no store and
// links every store page to the default URL.
constexpr const char* kAppStoreAppId = "";
constexpr const char* kAppStorePublisherName = "quorvel";
constexpr const char* kGooglePlayPublisherName = "Quorvel";

constexpr const char* kSignInErrorText = "Signing in to the game services failed.";
constexpr const char* kMisconfigurationText = "The game services are not set up for this game.";

}  // namespace

PlatformServices::PlatformServices(PlatformOptions options) : _options(std::move(options)) {}

PlatformServices::~PlatformServices() = default;

void PlatformServices::start() {
    if (_started) {
        return;
    }
    _started = true;
    // The services load their plugins when first used, so every plugin is registered first.
    engine::PluginRegistry* registry = engine::PluginRegistry::getInstance();
    registry->registerPlugin(plugins::DesktopNativePlugin::create());
    registry->registerPlugin(plugins::DesktopSocialSharePlugin::create());
    registry->registerPlugin(plugins::DesktopCameraPlugin::create());
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    _gameServices = plugins::DesktopGameServicesPlugin::create(writable);
    registry->registerPlugin(_gameServices.get());
    startAnalytics();

    framework::StoreHelper* store = framework::StoreHelper::getInstance();
    store->initialize(framework::NativeHelper::getInstance()->getBundleId(), kAppStoreAppId,
                      kAppStorePublisherName, kGooglePlayPublisherName, "", "",
                      framework::build::kDefaultUrl);
    engine::log("CURRENT STORE: %s", store->getCurrentStoreName().c_str());

    framework::AnalyticsManager::getInstance()->initWithIdentifier(kAnalyticsTrackingId);
    framework::AnalyticsManager::getInstance()->logStartApp();
    _advertising.start(_options.testAds);

    // Off on a build without game services (the desktop's): these calls then do nothing.
    framework::GameServicesManager* gameServices = framework::GameServicesManager::getInstance();
    if (gameServices->initialize(kSignInErrorText, kMisconfigurationText)) {
        gameServices->logIn();
    }
    framework::AchievementsManager::getInstance()->loadMetricsFromFile();

    // Its end ("notif_ss_updated", also after a failure) hands the new ad settings over.
    CRBSettingsManager::getInstance()->updateServerSettings();
}

void PlatformServices::startAnalytics() {
    const std::string url =
        !_options.analyticsUrl.empty()
            ? _options.analyticsUrl
            : CRBSettingsManager::getInstance()->getString(kAnalyticsUrlSetting, "");
    _analytics = plugins::DesktopAnalyticsPlugin::create();
    if (_analytics == nullptr) {
        return;
    }
    // Before the first event, so that no rotation removes events the collector has not had.
    if (!url.empty() && !_analytics->setCollectorUrl(url)) {
        engine::log("PlatformServices: the analytics collector address is not used");
    }
    engine::PluginRegistry::getInstance()->registerPlugin(_analytics.get());
}

void PlatformServices::enterBackground() {
    if (_started) {
        framework::AchievementsManager::getInstance()->saveIfChanged();
    }
}

void PlatformServices::terminate() {
    if (!_started) {
        return;
    }
    framework::AchievementsManager::getInstance()->saveIfChanged();
    if (_analytics != nullptr) {
        _analytics->flush();
    }
    if (_gameServices != nullptr) {
        _gameServices->flush();
    }
}

}  // namespace crumbleton
