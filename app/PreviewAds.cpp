/*
 * Keeps a banner and a one-time startup action moving from request to display. Starting registers
 * two listeners and asks for the banner; from then on the ads manager's state changes drive the
 * showing, and the settings event drives new requests. The state callback carries no information
 * onward: it only prompts a check of what is ready. Destruction takes both listeners away again.
 */
#include "app/PreviewAds.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAd.h"
#include "framework/settings/SettingsManager.h"

namespace crumbleton {

namespace {

constexpr const char* kBannerPlace = "level";
constexpr const char* kStartupAction = "startup";
// The game screen's banner: 470 design points wide, at the bottom centre.
constexpr float kBannerWidth = 470.0f;
constexpr framework::AdsPosition kBannerPosition = 1;

}  // namespace

// Both callbacks capture this, so they must be removed before the object is gone. An object that
// was never started has registered neither.
PreviewAds::~PreviewAds() {
    if (!_started) {
        return;
    }
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    ads->getOnChangeState().remove(kListenerKey);
    if (_settingsListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _settingsListener);
    }
}

void PreviewAds::start() {
    if (_started) {
        return;
    }
    _started = true;
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    ads->getOnChangeState().add(kListenerKey, [this](const std::string&, framework::AdResult,
                                                     const std::string&) { onAdStateChanged(); });
    // The same event reloads the ad settings before this listener hears it, and a reload
    // replaces the banner sets, so the banner is asked for again.
    _settingsListener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            framework::kNotificationServerSettingsUpdated, [this](engine::EventCustom*) {
                preloadBanner();
                // The banner is requested again at each settings event, but the startup action
                // only at the first, so later downloads do not queue it again.
                if (!_startupRequested) {
                    _startupRequested = true;
                    framework::AdsManager::getInstance()->preloadAction(kStartupAction, false);
                }
            });
    // Requested after both listeners are in place, so that a state change during the request is
    // already heard.
    preloadBanner();
}

void PreviewAds::preloadBanner() {
    framework::AdsManager::getInstance()->preloadBanner(
        kBannerPlace, false, kBannerPosition,
        engine::Size(kBannerWidth, kBannerWidth * framework::kBannerRatio), engine::Vec4());
}

// Runs for a change of any ad, whatever its result, so it asks about both places itself; one call
// may present the banner and execute the action.
void PreviewAds::onAdStateChanged() {
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    if (ads->isBannerReady(kBannerPlace)) {
        ads->presentBanner(kBannerPlace);
    }
    if (ads->isActionReady(kStartupAction)) {
        ads->executeAction(kStartupAction);
    }
}

}  // namespace crumbleton
