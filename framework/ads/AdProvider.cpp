#include "framework/ads/AdProvider.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/ads/AdSettingsNumbers.h"

namespace framework {

namespace {

constexpr int kPluginCodeLoaded = 0;
constexpr int kPluginCodeShown = 1;
constexpr int kPluginCodeDismissed = 2;
constexpr int kPluginCodeNetworkError = 5;
constexpr int kPluginCodeFailed = 6;
constexpr int kPluginCodeStarted = 100;
constexpr int kPluginCodeRewarded = 101;

}  // namespace

AdProvider::AdProvider(std::string name, std::vector<int> supportedAdTypes,
                       std::vector<std::string> supportedIdentifiers)
    : _name(std::move(name)),
      _supportedAdTypes(std::move(supportedAdTypes)),
      _supportedIdentifiers(std::move(supportedIdentifiers)),
      _listenerToken(std::make_shared<AdProvider*>(this)) {}

AdProvider::~AdProvider() = default;

int AdProvider::adTypeFromString(const std::string& text) {
    if (text == "banner") {
        return kAdProviderAdTypeBanner;
    }
    if (text == "inter") {
        return kAdProviderAdTypeInterstitial;
    }
    if (text == "video") {
        return kAdProviderAdTypeVideo;
    }
    if (text == "r_video") {
        return kAdProviderAdTypeRewardedVideo;
    }
    const std::optional<long long> number = parseStrictInteger(text);
    if (number && *number >= kAdProviderAdTypeUnknown && *number <= kAdProviderAdTypeMax) {
        return static_cast<int>(*number);
    }
    return kAdProviderAdTypeUnknown;
}

void AdProvider::cancelAutoshow(const std::string& identifier) {
    _autoshow[identifier] = kAdProviderAdTypeUnknown;
}

bool AdProvider::isAdLoaded(const std::string& identifier) const {
    const auto found = _loaded.find(identifier);
    return found != _loaded.end() && found->second;
}

bool AdProvider::isAdTypeSupported(int adType) const {
    return std::find(_supportedAdTypes.begin(), _supportedAdTypes.end(), adType) !=
           _supportedAdTypes.end();
}

void AdProvider::setIdentifierMapping(const std::string& alias, const std::string& identifier) {
    _identifierMapping[alias] = identifier;
}

void AdProvider::removeIdentifierMapping(const std::string& alias) {
    _identifierMapping.erase(alias);
}

std::string AdProvider::getMappedIdentifier(const std::string& alias) const {
    engine::log("getMappedIdentifier: %s", alias.c_str());
    const auto found = _identifierMapping.find(alias);
    if (found == _identifierMapping.end()) {
        return alias;
    }
    engine::log("getMappedIdentifier 2: %s", found->second.c_str());
    return found->second;
}

bool AdProvider::isIdentifierSupported(const std::string& identifier) const {
    return std::find(_supportedIdentifiers.begin(), _supportedIdentifiers.end(), identifier) !=
           _supportedIdentifiers.end();
}

void AdProvider::initCallback() {
    if (!_plugin) {
        return;
    }
    std::weak_ptr<AdProvider*> token = _listenerToken;
    _plugin->setListener([token](int code, const std::string& identifier) {
        if (const std::shared_ptr<AdProvider*> provider = token.lock()) {
            (*provider)->onPluginResult(code, identifier);
        }
    });
}

AdResult AdProvider::adResultFromPluginResult(int code) const {
    switch (code) {
        case kPluginCodeLoaded:
            return kAdResultLoaded;
        case kPluginCodeShown:
            return kAdResultShown;
        case kPluginCodeDismissed:
            return kAdResultDismissed;
        case kPluginCodeNetworkError:
            return kAdResultNetworkError;
        case kPluginCodeFailed:
            return kAdResultFailed;
        case kPluginCodeStarted:
            return kAdResultStarted;
        case kPluginCodeRewarded:
            return kAdResultRewarded;
        default:
            return kAdResultUnknown;
    }
}

void AdProvider::checkAutoshow(AdResult /*result*/, const std::string& identifier) {
    const auto found = _autoshow.find(identifier);
    if (found == _autoshow.end() || found->second == kAdProviderAdTypeUnknown) {
        return;
    }
    const int adType = found->second;
    found->second = kAdProviderAdTypeUnknown;
    presentAd(adType, identifier);
}

void AdProvider::attachPlugin(const std::string& pluginName,
                              const engine::PluginStringMap& developerInfo) {
    _plugin = engine::PluginRegistry::getInstance()->loadPluginOfKind<engine::AdsPlugin>(
        pluginName);
    if (!_plugin) {
        engine::log("%s: no ads plugin \"%s\"; every ad request fails", _name.c_str(),
                    pluginName.c_str());
        return;
    }
    _plugin->configureDeveloperInfo(developerInfo);
    initCallback();
}

void AdProvider::recordPreload(const std::string& identifier, int adType, bool autoshow) {
    _loaded[identifier] = false;
    _autoshow[identifier] = autoshow ? adType : kAdProviderAdTypeUnknown;
}

void AdProvider::setAdLoaded(const std::string& identifier, bool loaded) {
    _loaded[identifier] = loaded;
}

void AdProvider::notifyStateChange(AdResult result, const std::string& identifier) {
    _onChangeState(this, result, identifier);
}

void AdProvider::onPluginResult(int code, const std::string& identifier) {
    // A listener may drop the last other reference to this provider (removing it from the
    // manager); it stays alive until the outcome has been handled.
    const engine::RefPtr<AdProvider> keepAlive(this);
    switch (code) {
        case kPluginCodeLoaded:
            setAdLoaded(identifier, true);
            checkAutoshow(adResultFromPluginResult(code), identifier);
            break;
        case kPluginCodeShown:
            setAdLoaded(identifier, false);
            break;
        case kPluginCodeNetworkError:
        case kPluginCodeFailed:
            // Nothing loads after a failure, so a later preload that succeeds must not pop
            // up an ad on behalf of this one.
            cancelAutoshow(identifier);
            break;
        default:
            break;
    }
    notifyStateChange(adResultFromPluginResult(code), identifier);
}

engine::Vec2 getDesignToOSScale() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size& design = director->getWinSize();
    const engine::Size viewport = director->getViewportRect().size;
    if (design.width <= 0.0f || design.height <= 0.0f) {
        return engine::Vec2(1.0f, 1.0f);
    }
    return engine::Vec2(viewport.width / design.width, viewport.height / design.height);
}

engine::Size convertDesignToOSSize(const engine::Size& size) {
    const engine::Vec2 scale = getDesignToOSScale();
    return engine::Size(size.width * scale.x, size.height * scale.y);
}

}  // namespace framework
