#include "framework/ads/AdsAction.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdSettingsNumbers.h"
#include "framework/ads/AdSettingsText.h"
#include "framework/ads/AdsActionsSet.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/services/StoreHelper.h"

namespace framework {

AdsAction* AdsAction::createWithMap(AdsActionsSet* actionsSet, const engine::ValueMap& map) {
    auto* action = new AdsAction();
    if (!action->initWithMap(actionsSet, map)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

AdsActionType AdsAction::actionTypeFromString(const std::string& text) {
    if (text == "nothing") {
        return kAdsActionTypeNothing;
    }
    if (text == "open_url") {
        return kAdsActionTypeOpenUrl;
    }
    if (text == "open_url_bg") {
        return kAdsActionTypeOpenUrlBackground;
    }
    if (text == "dev_apps") {
        return kAdsActionTypeDevApps;
    }
    if (text == "ad") {
        return kAdsActionTypeAd;
    }
    return kAdsActionTypeUnknown;
}

bool AdsAction::openWebPage(const std::string& url) {
    if (!NativeHelper::isOpenableURL(url)) {
        engine::log("AdsAction: not loading a web page that is not a plain http or https "
                    "address (%zu bytes)",
                    url.size());
        return false;
    }
    engine::HttpRequest* request =
        engine::HttpRequest::create(url, [](engine::HttpClient*, engine::HttpResponse*) {});
    request->setMaxBodySize(kWebPageMaxBodySize);
    engine::HttpClient::getInstance()->send(request);
    return true;
}

bool AdsAction::initWithMap(AdsActionsSet* actionsSet, const engine::ValueMap& map) {
    if (actionsSet == nullptr) {
        return false;
    }
    _actionsSet = actionsSet;
    _parameters = map;
    const auto action = map.find("action");
    _type = action == map.end() ? kAdsActionTypeNothing
                                : actionTypeFromString(adSettingsString(map, "action"));
    const auto ratio = map.find("ratio");
    _ratio = ratio == map.end() ? kDefaultAdRatio : adRatioFromValue(ratio->second);
    return true;
}

bool AdsAction::preload(bool executeWhenReady) {
    const engine::RefPtr<AdsAction> keepAlive(this);
    switch (_type) {
        case kAdsActionTypeUnknown:
            return false;
        case kAdsActionTypeAd: {
            AdProvider* provider = getProvider();
            if (provider == nullptr) {
                return false;
            }
            return provider->preloadAd(AdProvider::adTypeFromString(getParameter("ad_type")),
                                       getMappedIdentifier(provider), executeWhenReady, 1,
                                       engine::Size(), engine::Vec4());
        }
        default:
            _ready = true;
            notify(kAdResultLoaded);
            if (executeWhenReady) {
                execute();
            }
            return true;
    }
}

bool AdsAction::execute() {
    if (!isReady()) {
        return false;
    }
    const engine::RefPtr<AdsAction> keepAlive(this);
    if (_type == kAdsActionTypeAd) {
        AdProvider* provider = getProvider();
        return provider != nullptr &&
               provider->presentAd(AdProvider::adTypeFromString(getParameter("ad_type")),
                                   getMappedIdentifier(provider));
    }
    _ready = false;
    bool done = false;
    switch (_type) {
        case kAdsActionTypeNothing:
            done = true;
            break;
        case kAdsActionTypeOpenUrl:
            done = openInBrowser(getParameter("url"));
            break;
        case kAdsActionTypeOpenUrlBackground: {
            AdsManager* manager = _actionsSet->getAdsManager();
            done = manager != nullptr && manager->openWebPage(getParameter("url"));
            break;
        }
        case kAdsActionTypeDevApps:
            done = openInBrowser(StoreHelper::getInstance()->getURL(StoreHelper::kURLDeveloperApps));
            break;
        default:
            break;
    }
    if (done) {
        notify(kAdResultShown);
    }
    return done;
}

bool AdsAction::isReady() const {
    switch (_type) {
        case kAdsActionTypeUnknown:
            return false;
        case kAdsActionTypeAd: {
            AdProvider* provider = getProvider();
            return provider != nullptr && provider->isAdLoaded(getMappedIdentifier(provider));
        }
        default:
            return _ready;
    }
}

bool AdsAction::isAvailable() const {
    switch (_type) {
        case kAdsActionTypeUnknown:
            return false;
        case kAdsActionTypeAd:
            return getProvider() != nullptr;
        default:
            return true;
    }
}

AdProvider* AdsAction::getProvider() const {
    AdsManager* manager = _actionsSet->getAdsManager();
    return manager != nullptr ? manager->getProviderWithName(getParameter("provider")) : nullptr;
}

std::string AdsAction::getParameter(const char* key) const {
    return adSettingsString(_parameters, key);
}

std::string AdsAction::getMappedIdentifier(AdProvider* provider) const {
    return provider->getMappedIdentifier(getParameter("ad_id"));
}

void AdsAction::notify(int result) {
    if (AdsManager* manager = _actionsSet->getAdsManager()) {
        manager->getOnChangeState()(kAdsActionProviderName, static_cast<AdResult>(result),
                                    _actionsSet->getName());
    }
}

bool AdsAction::openInBrowser(const std::string& url) const {
    if (!NativeHelper::isOpenableURL(url)) {
        engine::log("AdsAction: not opening a link that is not a plain http or https address "
                    "(%zu bytes)",
                    url.size());
        return false;
    }
    AdsManager* manager = _actionsSet->getAdsManager();
    return manager != nullptr && manager->getNativeHelper()->openURL(url);
}

}  // namespace framework
