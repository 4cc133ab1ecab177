/*
 * Carries out a banner's requests according to its kind. A placeholder answers from its own two
 * flags, while an ad looks up its provider through the set's manager and passes on the mapped
 * identifier. A placeholder reports its outcome to the manager's listeners from inside the call,
 * so the owning set can react, and even show the banner, before preload returns. The set is
 * reached through a plain pointer, so it has to be alive during these calls.
 */
#include "framework/ads/BannerAd.h"

#include "engine/base/RefPtr.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdSettingsNumbers.h"
#include "framework/ads/AdSettingsText.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/BannerAdSet.h"

namespace framework {

BannerAd* BannerAd::createWithMap(BannerAdSet* bannersSet, const engine::ValueMap& map) {
    auto* banner = new BannerAd();
    if (!banner->initWithMap(bannersSet, map)) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

BannerAdType BannerAd::bannerTypeFromString(const std::string& text) {
    if (text == "nothing") {
        return kBannerAdTypeNothing;
    }
    if (text == "ad") {
        return kBannerAdTypeAd;
    }
    return kBannerAdTypeUnknown;
}

bool BannerAd::initWithMap(BannerAdSet* bannersSet, const engine::ValueMap& map) {
    if (bannersSet == nullptr) {
        return false;
    }
    _bannersSet = bannersSet;
    _parameters = map;
    // A missing key gives a usable placeholder, but a text such as "video" gives the unknown kind,
    // which isAvailable turns down, so the set does not keep that banner.
    _type = map.count("type") == 0 ? kBannerAdTypeNothing
                                   : bannerTypeFromString(adSettingsString(map, "type"));
    const auto ratio = map.find("ratio");
    _ratio = ratio == map.end() ? kDefaultAdRatio : adRatioFromValue(ratio->second);
    return true;
}

bool BannerAd::preload(bool show, AdsPosition position, const engine::Size& size,
                       const engine::Vec4& margins) {
    // Listeners reached through notify may release the last other reference to this banner; the
    // guard keeps its members valid until the call returns.
    const engine::RefPtr<BannerAd> keepAlive(this);
    switch (_type) {
        case kBannerAdTypeNothing:
            // Set before the report, because the set's listener checks isReady during notify and
            // would show nothing while the flag is still false.
            _ready = true;
            notify(kAdResultLoaded);
            return true;
        case kBannerAdTypeAd: {
            AdProvider* provider = getProvider();
            if (provider == nullptr ||
                !provider->preloadAd(kAdProviderAdTypeBanner, getMappedIdentifier(provider), show,
                                     position, size, margins)) {
                return false;
            }
            // Marks an accepted request, not a picture already on screen. hide turns away a banner
            // that is not visible, so without this a banner still loading could not have its
            // automatic showing cancelled.
            if (show) {
                _visible = true;
            }
            return true;
        }
        default:
            return false;
    }
}

bool BannerAd::show() {
    const engine::RefPtr<BannerAd> keepAlive(this);
    switch (_type) {
        case kBannerAdTypeNothing:
            // Showing uses up the readiness: presentBanner skips this placeholder until another
            // preload sets the flag again.
            _ready = false;
            _visible = true;
            notify(kAdResultShown);
            return true;
        case kBannerAdTypeAd: {
            AdProvider* provider = getProvider();
            if (provider == nullptr ||
                !provider->presentAd(kAdProviderAdTypeBanner, getMappedIdentifier(provider))) {
                return false;
            }
            _visible = true;
            return true;
        }
        default:
            return false;
    }
}

bool BannerAd::hide() {
    if (!_visible) {
        return false;
    }
    switch (_type) {
        case kBannerAdTypeNothing:
            _visible = false;
            return true;
        case kBannerAdTypeAd: {
            AdProvider* provider = getProvider();
            if (provider == nullptr) {
                return false;
            }
            const std::string identifier = getMappedIdentifier(provider);
            // A banner asked to show when it loads and hidden before that must not appear.
            provider->cancelAutoshow(identifier);
            // When the provider refuses, the flag stays true, so a later hide on this banner still
            // reaches the provider.
            if (!provider->dismissAd(kAdProviderAdTypeBanner, identifier)) {
                return false;
            }
            _visible = false;
            return true;
        }
        default:
            return false;
    }
}

bool BannerAd::isReady() const {
    switch (_type) {
        case kBannerAdTypeNothing:
            return _ready;
        case kBannerAdTypeAd: {
            // The provider is asked each time, so the answer follows its current state; `_ready`
            // plays no part for ads.
            AdProvider* provider = getProvider();
            return provider != nullptr && provider->isAdLoaded(getMappedIdentifier(provider));
        }
        default:
            return false;
    }
}

bool BannerAd::isAvailable() const {
    switch (_type) {
        case kBannerAdTypeNothing:
            return true;
        case kBannerAdTypeAd:
            return getProvider() != nullptr;
        default:
            return false;
    }
}

AdProvider* BannerAd::getProvider() const {
    // The manager is null once the set has run forgetAdsManager. Ads then find no provider, so
    // their preload, show and hide return false.
    AdsManager* manager = _bannersSet->getAdsManager();
    return manager != nullptr
               ? manager->getProviderWithName(adSettingsString(_parameters, "provider"))
               : nullptr;
}

std::string BannerAd::getMappedIdentifier(AdProvider* provider) const {
    return provider->getMappedIdentifier(adSettingsString(_parameters, "ad_id"));
}

// Calls the listeners directly, before returning, and drops the report when the set has no
// manager.
void BannerAd::notify(int result) {
    if (AdsManager* manager = _bannersSet->getAdsManager()) {
        manager->getOnChangeState()(kBannerAdName, static_cast<AdResult>(result),
                                    _bannersSet->getPlace());
    }
}

}  // namespace framework
