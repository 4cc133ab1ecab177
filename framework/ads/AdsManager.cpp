#include "framework/ads/AdsManager.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "framework/ads/AdsAction.h"
#include "framework/ads/AdsActionsSet.h"
#include "framework/ads/BannerAdSet.h"
#include "framework/services/NativeHelper.h"

namespace framework {

namespace {

constexpr const char* kActionsKey = "actions";
constexpr const char* kBannersKey = "banners";

// The map under `key` in `settings`, or null when there is none or it is not a map.
const engine::ValueMap* mapEntry(const engine::ValueMap& settings, const char* key) {
    const auto found = settings.find(key);
    if (found == settings.end() || found->second.getType() != engine::Value::Type::MAP) {
        return nullptr;
    }
    return &found->second.asValueMap();
}

}  // namespace

AdsManager* AdsManager::getInstance() {
    static AdsManager* instance = new AdsManager();
    return instance;
}

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {
    // The sets and the providers may outlive the manager (an autorelease pool or a caller
    // holds them): none of them may reach it afterwards.
    dropActionSets();
    dropBannerSets();
    for (AdProvider* provider : _providers) {
        provider->getOnChangeState().remove(kProviderListenerKey);
    }
}

void AdsManager::addProvider(AdProvider* provider) {
    if (provider == nullptr) {
        return;
    }
    _providers.pushBack(provider);
    provider->getOnChangeState().add(
        kProviderListenerKey,
        [this](AdProvider* from, AdResult result, const std::string& identifier) {
            providerCallback(from, result, identifier);
        });
}

void AdsManager::removeProviderWithName(const std::string& name) {
    const engine::RefPtr<AdProvider> provider = getProviderWithName(name);
    if (!provider) {
        return;
    }
    provider->getOnChangeState().remove(kProviderListenerKey);
    _providers.eraseObject(provider.get());
}

AdProvider* AdsManager::getProviderWithName(const std::string& name) const {
    for (AdProvider* provider : _providers) {
        if (provider->getName() == name) {
            return provider;
        }
    }
    return nullptr;
}

void AdsManager::preloadAd(const std::string& providerName, int adType,
                           const std::string& identifier, bool autoshow, AdsPosition position,
                           const engine::Size& size, const engine::Vec4& margins) {
    if (AdProvider* provider = getProviderWithName(providerName)) {
        provider->preloadAd(adType, identifier, autoshow, position, size, margins);
    }
}

bool AdsManager::presentAd(const std::string& providerName, int adType,
                           const std::string& identifier) {
    AdProvider* provider = getProviderWithName(providerName);
    return provider != nullptr && provider->presentAd(adType, identifier);
}

bool AdsManager::dismissAd(const std::string& providerName, int adType,
                           const std::string& identifier) {
    AdProvider* provider = getProviderWithName(providerName);
    return provider != nullptr && provider->dismissAd(adType, identifier);
}

void AdsManager::dropActionSets() {
    // A dropped set may live on for a while (an autorelease pool, a caller): it must stop
    // hearing and reaching the manager at once.
    for (const auto& entry : _actionSets) {
        entry.second->forgetAdsManager();
    }
    _actionSets.clear();
}

void AdsManager::dropBannerSets() {
    for (const auto& entry : _bannerSets) {
        entry.second->forgetAdsManager();
    }
    _bannerSets.clear();
}

void AdsManager::reloadActions() {
    dropActionSets();
    const engine::ValueMap* sets = mapEntry(_adSettings, kActionsKey);
    if (sets == nullptr) {
        return;
    }
    for (const auto& [name, value] : *sets) {
        if (value.getType() != engine::Value::Type::MAP) {
            continue;
        }
        if (AdsActionsSet* set = AdsActionsSet::createWithMap(this, name, value.asValueMap())) {
            _actionSets.insert(name, set);
        }
    }
    engine::log("Actions loaded");
}

bool AdsManager::preloadAction(const std::string& name, bool executeWhenReady) {
    const engine::RefPtr<AdsActionsSet> set = getActionsSet(name);
    return set && set->preloadAction(executeWhenReady);
}

bool AdsManager::executeAction(const std::string& name) {
    const engine::RefPtr<AdsActionsSet> set = getActionsSet(name);
    return set && set->executeAction();
}

bool AdsManager::isActionReady(const std::string& name) const {
    const AdsActionsSet* set = getActionsSet(name);
    return set != nullptr && set->isActionReady();
}

AdsActionsSet* AdsManager::getActionsSet(const std::string& name) const {
    return _actionSets.at(name);
}

void AdsManager::reloadBanners() {
    dropBannerSets();
    const engine::ValueMap* sets = mapEntry(_adSettings, kBannersKey);
    if (sets == nullptr) {
        return;
    }
    for (const auto& [place, value] : *sets) {
        if (value.getType() != engine::Value::Type::MAP) {
            continue;
        }
        if (BannerAdSet* set = BannerAdSet::createWithMap(this, place, value.asValueMap())) {
            _bannerSets.insert(place, set);
        }
    }
    engine::log("Banner ads loaded");
}

bool AdsManager::preloadBanner(const std::string& place, bool showWhenReady,
                               AdsPosition position, const engine::Size& size,
                               const engine::Vec4& margins) {
    const engine::RefPtr<BannerAdSet> set = getBannerSet(place);
    return set && set->preloadBanner(showWhenReady, position, size, margins);
}

bool AdsManager::presentBanner(const std::string& place) {
    const engine::RefPtr<BannerAdSet> set = getBannerSet(place);
    return set && set->presentBanner();
}

bool AdsManager::hideBanner(const std::string& place) {
    const engine::RefPtr<BannerAdSet> set = getBannerSet(place);
    return set && set->hideBanner();
}

bool AdsManager::isBannerReady(const std::string& place) const {
    const BannerAdSet* set = getBannerSet(place);
    return set != nullptr && set->isBannerReady();
}

BannerAdSet* AdsManager::getBannerSet(const std::string& place) const {
    return _bannerSets.at(place);
}

void AdsManager::providerCallback(AdProvider* provider, AdResult result,
                                  const std::string& identifier) {
    _onChangeState(provider->getName(), result, identifier);
}

bool AdsManager::openWebPage(const std::string& url) const {
    if (!_webPageOpener) {
        return AdsAction::openWebPage(url);  // checks the URL itself
    }
    return NativeHelper::isOpenableURL(url) && _webPageOpener(url);
}

NativeHelper* AdsManager::getNativeHelper() const {
    return _nativeHelper != nullptr ? _nativeHelper : NativeHelper::getInstance();
}

}  // namespace framework
