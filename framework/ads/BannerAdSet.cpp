/*
 * Reads a place's banners from the settings, prepares one or all of them, and shows or hides the
 * chosen one. Preloading fills the pending list, presenting moves a ready banner from there to the
 * current one, and hiding clears it. In concurrent mode a wish to show is kept in a flag that the
 * set's listener on the manager's list acts on. Loads can be reported in the middle of a preload,
 * so the lists and flags are updated before calls that may reach listeners.
 */
#include "framework/ads/BannerAdSet.h"

#include <cstdint>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "framework/ads/AdSettingsText.h"
#include "framework/ads/AdsManager.h"

namespace framework {

BannerAdSet* BannerAdSet::createWithMap(AdsManager* manager, const std::string& place,
                                        const engine::ValueMap& map) {
    auto* set = new BannerAdSet();
    if (!set->initWithMap(manager, place, map)) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

// Both listeners capture a plain `this`, so they have to be removed before the object is gone.
BannerAdSet::~BannerAdSet() {
    if (_sceneChangeListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _sceneChangeListener.get());
    }
    forgetAdsManager();
}

void BannerAdSet::forgetAdsManager() {
    // The key is still empty when initWithMap failed or has not run, and then there is no listener
    // to remove. A second call finds no manager and does nothing.
    if (_adsManager != nullptr && !_callbackKey.empty()) {
        _adsManager->getOnChangeState().remove(_callbackKey);
    }
    _adsManager = nullptr;
}

bool BannerAdSet::initWithMap(AdsManager* manager, const std::string& place,
                              const engine::ValueMap& map) {
    if (manager == nullptr) {
        return false;
    }
    // Assigned before the banners are made: isAvailable finds an ad's provider through this
    // pointer and would reject each ad without it.
    _adsManager = manager;
    _place = place;
    _selectionMode = adSelectionModeFromString(adSettingsString(map, "sel_mode"));
    const auto keep = map.find("keep_on_scene_change");
    // Only a real boolean true keeps the banner; a text "true" or a number 1 counts as false.
    _keepOnSceneChange = keep != map.end() &&
                         keep->second.getType() == engine::Value::Type::BOOLEAN &&
                         keep->second.asBool();
    const auto banners = map.find("banners");
    if (banners != map.end() && banners->second.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& element : banners->second.asValueVector()) {
            if (element.getType() != engine::Value::Type::MAP) {
                continue;
            }
            BannerAd* banner = BannerAd::createWithMap(this, element.asValueMap());
            // Availability is tested only here, so an ad whose provider is not yet registered is
            // left out of this set for good.
            if (banner != nullptr && banner->isAvailable()) {
                _banners.pushBack(banner);
            }
        }
    }
    giveEqualRatiosIfAllZero(_banners);
    // Built from the object's address to tell sets apart, and stored because forgetAdsManager
    // needs the same key to remove the listener.
    _callbackKey = kCallbackKeyPrefix +
                   std::to_string(static_cast<long>(reinterpret_cast<std::intptr_t>(this)));
    _adsManager->getOnChangeState().add(
        _callbackKey, [this](const std::string& providerName, AdResult result,
                             const std::string& identifier) {
            actionsCallback(providerName, result, identifier);
        });
    if (!_keepOnSceneChange) {
        _sceneChangeListener =
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                engine::Director::kEventRunningSceneChanging,
                [this](engine::EventCustom*) { onRunningSceneChanging(); });
    }
    return true;
}

bool BannerAdSet::preloadBanner(bool showWhenReady, AdsPosition position,
                                const engine::Size& size, const engine::Vec4& margins) {
    const engine::RefPtr<BannerAdSet> keepAlive(this);
    if (_selectionMode == kAdSelectionModeRandom) {
        BannerAd* banner = getRandomBanner();
        if (banner == nullptr) {
            return false;
        }
        if (showWhenReady) {
            // Shown by its provider when it loads: it is the banner to hide later.
            if (!banner->preload(true, position, size, margins)) {
                return false;
            }
            _currentBanner = banner;
            return true;
        }
        _pendingBanners.clear();
        // Listed before the preload because a placeholder reports "loaded" during that call, and
        // listeners asking isBannerReady look only at this list.
        _pendingBanners.pushBack(banner);
        if (banner->preload(false, position, size, margins)) {
            return true;
        }
        _pendingBanners.eraseObject(banner);
        return false;
    }
    // Set before the loop so that a report arriving during a preload already finds the wish to
    // show.
    _showWhenReady = showWhenReady;
    _pendingBanners.clear();
    sortByRatioDescending(_banners);
    // A copy: listeners reached by a preload may change the set's lists.
    const engine::Vector<BannerAd*> ordered = _banners;
    for (BannerAd* banner : ordered) {
        _pendingBanners.pushBack(banner);
        if (!banner->preload(false, position, size, margins)) {
            // An empty list after a successful preload means presentBanner ran inside it. With an
            // ad of weight 5 and a placeholder of weight 3, the ad is requested first, then the
            // placeholder reports "loaded", is shown and clears the list.
            _pendingBanners.eraseObject(banner);
        } else if (_pendingBanners.empty()) {
            // A placeholder reported "loaded" at once and the set has shown it.
            return true;
        }
    }
    return !_pendingBanners.empty();
}

bool BannerAdSet::presentBanner() {
    const engine::RefPtr<BannerAdSet> keepAlive(this);
    if (_selectionMode == kAdSelectionModeConcurrent) {
        sortByRatioDescending(_pendingBanners);
    }
    // Showing can reach listeners that change the pending list, so the loop walks a copy.
    const engine::Vector<BannerAd*> pending = _pendingBanners;
    for (BannerAd* banner : pending) {
        if (!banner->isReady()) {
            continue;
        }
        _currentBanner = banner;
        // A failed show ends the attempt without trying the next ready banner, and the pending
        // list stays as it was.
        if (!banner->show()) {
            return false;
        }
        _pendingBanners.clear();
        return true;
    }
    return false;
}

bool BannerAdSet::hideBanner() {
    if (_currentBanner == nullptr) {
        return false;
    }
    // The banner is forgotten before it is hidden, so code reached from hide no longer sees it as
    // current, and it stays forgotten even if hiding fails.
    const engine::RefPtr<BannerAd> banner = _currentBanner;
    _currentBanner = nullptr;
    return banner->hide();
}

bool BannerAdSet::isBannerReady() const {
    for (const BannerAd* banner : _pendingBanners) {
        if (banner->isReady()) {
            return true;
        }
    }
    return false;
}

BannerAd* BannerAdSet::getRandomBanner(const RatioDraw& draw) const {
    return chooseByRatio(_banners, draw);
}

void BannerAdSet::actionsCallback(const std::string& /*providerName*/, AdResult result,
                                  const std::string& /*identifier*/) {
    // The list carries reports for the manager's other places too, so a "loaded" alone is not
    // enough: one of this set's own pending banners has to be ready.
    if (!_showWhenReady || result != kAdResultLoaded || !isBannerReady()) {
        return;
    }
    // Cleared first, so one request leads to at most one showing even if another "loaded" arrives
    // while presenting.
    _showWhenReady = false;
    presentBanner();
}

void BannerAdSet::onRunningSceneChanging() {
    const engine::RefPtr<BannerAdSet> keepAlive(this);
    // Dropping the wish keeps a late load from showing a banner on the next screen. The pending
    // banners stay listed and can still be presented on request.
    _showWhenReady = false;
    hideBanner();
}

}  // namespace framework
