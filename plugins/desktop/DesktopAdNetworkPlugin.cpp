#include "plugins/desktop/DesktopAdNetworkPlugin.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/plugin/PluginRegistry.h"
#include "plugins/desktop/SandboxAdStyle.h"

namespace plugins {

DesktopAdNetworkPlugin* DesktopAdNetworkPlugin::create(AdNetworkDialect dialect) {
    auto* plugin = new DesktopAdNetworkPlugin(dialect);
    plugin->autorelease();
    return plugin;
}

DesktopAdNetworkPlugin::DesktopAdNetworkPlugin(AdNetworkDialect dialect)
    : AdsPlugin(adNetworkPluginName(dialect)),
      _dialect(dialect),
      _random(_behaviour.seed),
      _fontFile(sandbox_ad_style::kDefaultFontFile) {}

DesktopAdNetworkPlugin::~DesktopAdNetworkPlugin() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // The creatives call back into the plugin; they go with it.
    if (_fullScreen) {
        _fullScreen->setOnCountdownFinished(nullptr);
        _fullScreen->setOnClosed(nullptr);
        _fullScreen->removeFromParent();
    }
    for (auto& entry : _banners) {
        entry.second->removeFromParent();
    }
}

void DesktopAdNetworkPlugin::configureDeveloperInfo(const engine::PluginStringMap& info) {
    std::string keys;
    for (const auto& entry : info) {
        keys += (keys.empty() ? "" : ", ") + entry.first;
    }
    engine::log("%s: developer info received (%s); the desktop has no network to send it to",
                getName().c_str(), keys.empty() ? "nothing" : keys.c_str());
}

void DesktopAdNetworkPlugin::setTestAdsEnabled(bool enabled) {
    if (enabled == _testAdsEnabled) {
        return;
    }
    _testAdsEnabled = enabled;
    if (!enabled) {
        _loaded.clear();
    }
    engine::log("%s: test ads %s", getName().c_str(), enabled ? "on" : "off");
}

bool DesktopAdNetworkPlugin::setBehaviour(const AdNetworkBehaviour& behaviour) {
    std::string reason;
    if (!behaviour.isValid(&reason)) {
        engine::log("%s: ad network behaviour refused: %s; the current one stays",
                    getName().c_str(), reason.c_str());
        return false;
    }
    _behaviour = behaviour;
    _random.seed(behaviour.seed);
    return true;
}

bool DesktopAdNetworkPlugin::isAdLoaded(const std::string& identifier) const {
    return _loaded.count(identifier) != 0;
}

SandboxAdBanner* DesktopAdNetworkPlugin::getBanner(const std::string& identifier) const {
    for (const auto& entry : _banners) {
        if (entry.second->getIdentifier() == identifier) {
            return entry.second.get();
        }
    }
    return nullptr;
}

std::size_t DesktopAdNetworkPlugin::getBannerCount() const {
    return _banners.size();
}

SandboxAdFullScreen* DesktopAdNetworkPlugin::getFullScreenCreative() const {
    // A director reset takes the overlay's nodes away without asking.
    return _fullScreen && _fullScreen->getParent() != nullptr ? _fullScreen.get() : nullptr;
}

std::string DesktopAdNetworkPlugin::preloadKey(const std::string& identifier) {
    return "ad_preload:" + identifier;
}

// Requests.

void DesktopAdNetworkPlugin::showAds(const engine::PluginStringMap& info, int position) {
    const AdNetworkRequest request = AdNetworkRequest::read(_dialect, info);
    switch (request.mode) {
        case AdRequestMode::kPreload:
            preload(request, position);
            return;
        case AdRequestMode::kPresent:
            present(request, position);
            return;
        case AdRequestMode::kUnknown:
            break;
    }
    engine::log("%s: showAds without a known \"AdMode\" for \"%s\"; answered failed",
                getName().c_str(), request.identifier.c_str());
    postToListener(kCodeFailed, request.identifier);
}

void DesktopAdNetworkPlugin::hideAds(const engine::PluginStringMap& info) {
    // Only banners can be taken away; a full-screen creative belongs to the player until closed.
    const AdNetworkRequest request = AdNetworkRequest::read(_dialect, info);
    std::vector<AdBannerSlot> slots;
    for (const auto& entry : _banners) {
        if (request.identifier.empty() || entry.second->getIdentifier() == request.identifier) {
            slots.push_back(entry.first);
        }
    }
    for (const AdBannerSlot slot : slots) {
        removeBanner(slot);
    }
}

void DesktopAdNetworkPlugin::preload(const AdNetworkRequest& request, int position) {
    const std::string& identifier = request.identifier;
    _loaded.erase(identifier);
    if (request.kind == AdCreativeKind::kUnknown) {
        engine::log("%s: preload of an unknown ad type for \"%s\"; answered failed",
                    getName().c_str(), identifier.c_str());
        postToListener(kCodeFailed, identifier);
        return;
    }
    AdOrder order;
    order.kind = request.kind;
    order.sizePixels = request.sizePixels;
    order.marginsPixels = request.marginsPixels;
    order.position = position;
    // A second preload of the same identifier replaces the first and its answer.
    _pending[identifier] = order;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    if (_behaviour.fault == AdNetworkFault::kNeverAnswer) {
        scheduler->unschedule(preloadKey(identifier), this);
        engine::log("%s: preload %s \"%s\" will never be answered (fault never_answer)",
                    getName().c_str(), adCreativeKindName(request.kind), identifier.c_str());
        return;
    }
    scheduler->scheduleOnce([this, identifier](float) { answerPreload(identifier); }, this,
                            static_cast<float>(_behaviour.answerDelaySeconds()),
                            preloadKey(identifier));
}

void DesktopAdNetworkPlugin::answerPreload(const std::string& identifier) {
    const auto pending = _pending.find(identifier);
    if (pending == _pending.end()) {
        return;
    }
    const AdOrder order = pending->second;
    _pending.erase(pending);
    const char* kind = adCreativeKindName(order.kind);
    switch (_behaviour.fault) {
        case AdNetworkFault::kFail:
            engine::log("%s: %s \"%s\" failed to load (fault fail)", getName().c_str(), kind,
                        identifier.c_str());
            postToListener(kCodeFailed, identifier);
            return;
        case AdNetworkFault::kNetworkError:
            engine::log("%s: %s \"%s\" failed to load (fault network_error)", getName().c_str(),
                        kind, identifier.c_str());
            postToListener(kCodeNetworkError, identifier);
            return;
        default:
            break;
    }
    if (!_testAdsEnabled) {
        engine::log("%s: no ad network on the desktop; %s \"%s\" failed to load",
                    getName().c_str(), kind, identifier.c_str());
        postToListener(kCodeFailed, identifier);
        return;
    }
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    if (draw(_random) >= _behaviour.fillRate) {
        engine::log("%s: no test %s to fill \"%s\"", getName().c_str(), kind, identifier.c_str());
        postToListener(kCodeFailed, identifier);
        return;
    }
    _loaded[identifier] = order;
    engine::log("%s: test %s \"%s\" loaded", getName().c_str(), kind, identifier.c_str());
    postToListener(kCodeLoaded, identifier);
}

void DesktopAdNetworkPlugin::present(const AdNetworkRequest& request, int position) {
    const std::string& identifier = request.identifier;
    const auto loaded = _loaded.find(identifier);
    if (loaded == _loaded.end()) {
        engine::log("%s: nothing has loaded for \"%s\"; present answered failed",
                    getName().c_str(), identifier.c_str());
        postToListener(kCodeFailed, identifier);
        return;
    }
    const AdOrder order = loaded->second;
    const bool shown = order.kind == AdCreativeKind::kBanner
                           ? presentBanner(identifier, order, position)
                           : presentFullScreen(identifier, order);
    if (!shown) {
        postToListener(kCodeFailed, identifier);
        return;
    }
    _loaded.erase(identifier);
    postToListener(kCodeStarted, identifier);
    postToListener(kCodeShown, identifier);
}

bool DesktopAdNetworkPlugin::presentBanner(const std::string& identifier, const AdOrder& order,
                                           int position) {
    // A present names no position of its own (0): the banner goes where its preload asked.
    const int wanted = position != 0 ? position : order.position;
    AdBannerSlot slot = AdBannerSlot::kBottomCentre;
    if (!adBannerSlotOfPosition(wanted, slot)) {
        engine::log("%s: unknown ads position %d for banner \"%s\"; shown at the bottom centre",
                    getName().c_str(), wanted, identifier.c_str());
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    const engine::Rect frame = adBannerFrame(slot, order.sizePixels, order.marginsPixels,
                                             designPointsPerPixel(), visible);
    SandboxAdBanner* banner = SandboxAdBanner::create(identifier, frame, _fontFile);
    if (banner == nullptr) {
        return false;
    }
    // One banner per place and per ad unit: the new one replaces both.
    removeBanner(slot);
    for (const auto& entry : _banners) {
        if (entry.second->getIdentifier() == identifier) {
            removeBanner(entry.first);
            break;
        }
    }
    director->getOverlay()->addChild(banner, kBannerZOrder);
    _banners[slot] = banner;
    engine::log("%s: test banner \"%s\" shown at %.0f, %.0f (%.0f x %.0f)", getName().c_str(),
                identifier.c_str(), frame.origin.x, frame.origin.y, frame.size.width,
                frame.size.height);
    return true;
}

bool DesktopAdNetworkPlugin::presentFullScreen(const std::string& identifier,
                                               const AdOrder& order) {
    if (getFullScreenCreative() != nullptr) {
        engine::log("%s: a test ad fills the screen already; \"%s\" not shown",
                    getName().c_str(), identifier.c_str());
        return false;
    }
    SandboxAdFullScreen* creative =
        SandboxAdFullScreen::create(order.kind, identifier, getName(), _fontFile);
    if (creative == nullptr) {
        return false;
    }
    const AdCreativeKind kind = creative->getKind();
    creative->setOnCountdownFinished(
        [this, identifier, kind]() { fullScreenCountdownFinished(identifier, kind); });
    creative->setOnClosed([this, identifier]() { fullScreenClosed(identifier); });
    engine::Director::getInstance()->getOverlay()->addChild(creative, kFullScreenZOrder);
    _fullScreen = creative;
    engine::log("%s: test %s \"%s\" shown", getName().c_str(), adCreativeKindName(kind),
                identifier.c_str());
    return true;
}

void DesktopAdNetworkPlugin::fullScreenCountdownFinished(const std::string& identifier,
                                                         AdCreativeKind kind) {
    if (kind == AdCreativeKind::kRewardedVideo) {
        engine::log("%s: reward earned for \"%s\"", getName().c_str(), identifier.c_str());
        postToListener(kCodeRewardEarned, identifier);
    }
}

void DesktopAdNetworkPlugin::fullScreenClosed(const std::string& identifier) {
    _fullScreen = nullptr;
    postToListener(kCodeDismissed, identifier);
}

bool DesktopAdNetworkPlugin::removeBanner(AdBannerSlot slot) {
    const auto found = _banners.find(slot);
    if (found == _banners.end()) {
        return false;
    }
    const engine::RefPtr<SandboxAdBanner> banner = found->second;
    _banners.erase(found);
    banner->removeFromParent();
    engine::log("%s: test banner \"%s\" removed", getName().c_str(),
                banner->getIdentifier().c_str());
    postToListener(kCodeDismissed, banner->getIdentifier());
    return true;
}

// Registration.

void registerDesktopAdNetworkPlugins(const DesktopAdNetworkOptions& options) {
    const AdNetworkDialect dialects[] = {AdNetworkDialect::kAdMob, AdNetworkDialect::kLeadBolt,
                                         AdNetworkDialect::kUnityAds};
    std::uint32_t index = 0;
    for (const AdNetworkDialect dialect : dialects) {
        DesktopAdNetworkPlugin* plugin = DesktopAdNetworkPlugin::create(dialect);
        AdNetworkBehaviour behaviour = options.behaviour;
        behaviour.seed += index++;
        plugin->setBehaviour(behaviour);
        plugin->setTestAdsEnabled(options.testAds);
        if (!options.fontFile.empty()) {
            plugin->setFontFile(options.fontFile);
        }
        engine::PluginRegistry::getInstance()->registerPlugin(plugin);
    }
}

}  // namespace plugins
