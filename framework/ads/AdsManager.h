#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Map.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdResult.h"
#include "framework/ads/AdTypes.h"
#include "framework/ui/MultipleCallback.h"

namespace framework {

class AdsActionsSet;
class BannerAdSet;
class NativeHelper;

// The one place through which the game asks for advertising. It holds the ad providers (one
// per network plus the house ads), the ad settings the server sent (its "ad" map), the named
// action sets built from their "actions" entry and the banner sets built from "banners".
// Screens ask for a set by name; which network, which unit, or whether an ad shows at all is
// the settings' choice.
//
// Every outcome of every provider, and of the placeholder actions and banners, reaches the
// listeners of `getOnChangeState` as (provider name, result, identifier); the sets listen
// there too.
//
// The application's order: `addProvider` for each provider at start-up; on new settings
// `setAdSettings` with the "ad" map, then `reloadActions`, then `reloadBanners` (then the house
// provider's own reload). `getInstance` gives the process-wide manager (never destroyed);
// tests make their own. Main thread only.
class AdsManager {
public:
    // The listeners of ad outcomes: (provider name, result, identifier).
    using OnChangeState = MultipleCallback<const std::string&, AdResult, const std::string&>;

    // The key under which the manager listens to each provider.
    static constexpr const char* kProviderListenerKey = "ads_mgr";

    static AdsManager* getInstance();

    // A manager without providers, settings or sets. Its actions open links through the
    // process-wide `NativeHelper` unless `setNativeHelper` chooses another.
    AdsManager();
    virtual ~AdsManager();

    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The stored ad settings (the server's "ad" map).
    virtual const engine::ValueMap& getAdSettings() const { return _adSettings; }
    // Replaces the stored settings; nothing is rebuilt until the reloads.
    virtual void setAdSettings(const engine::ValueMap& settings) { _adSettings = settings; }
    // The providers in the order they were added.
    virtual const engine::Vector<AdProvider*>& getProviders() const { return _providers; }
    virtual OnChangeState& getOnChangeState() { return _onChangeState; }

    // Adds and retains `provider` and forwards its outcomes to `getOnChangeState` (null is
    // ignored).
    void addProvider(AdProvider* provider);
    // Removes the provider named `name`, which stops being heard.
    void removeProviderWithName(const std::string& name);
    // The first provider named `name`, or null.
    AdProvider* getProviderWithName(const std::string& name) const;

    // Forward to the provider named `providerName`; without it nothing is done (false).
    void preloadAd(const std::string& providerName, int adType, const std::string& identifier,
                   bool autoshow, AdsPosition position, const engine::Size& size,
                   const engine::Vec4& margins);
    bool presentAd(const std::string& providerName, int adType, const std::string& identifier);
    bool dismissAd(const std::string& providerName, int adType, const std::string& identifier);

    // Rebuilds the action sets from the settings' "actions" map (logs "Actions loaded").
    void reloadActions();
    // The action set `name`'s operations; an unknown name gives false.
    bool preloadAction(const std::string& name, bool executeWhenReady);
    bool executeAction(const std::string& name);
    bool isActionReady(const std::string& name) const;
    // The action set `name`, or null.
    AdsActionsSet* getActionsSet(const std::string& name) const;
    // The action sets by name.
    const engine::Map<std::string, AdsActionsSet*>& getActionsSets() const { return _actionSets; }

    // Rebuilds the banner sets from the settings' "banners" map (logs "Banner ads loaded").
    void reloadBanners();
    // The banner set of `place`'s operations; an unknown place gives false.
    bool preloadBanner(const std::string& place, bool showWhenReady, AdsPosition position,
                       const engine::Size& size, const engine::Vec4& margins);
    bool presentBanner(const std::string& place);
    bool hideBanner(const std::string& place);
    bool isBannerReady(const std::string& place) const;
    // The banner set of `place`, or null.
    BannerAdSet* getBannerSet(const std::string& place) const;
    // The banner sets by place.
    const engine::Map<std::string, BannerAdSet*>& getBannerSets() const { return _bannerSets; }

    // Tells the listeners about an outcome of `provider` (under its name).
    void providerCallback(AdProvider* provider, AdResult result, const std::string& identifier);

    // The helper that opens links for the actions (not owned; null: the process-wide one).
    void setNativeHelper(NativeHelper* helper) { _nativeHelper = helper; }
    NativeHelper* getNativeHelper() const;

    // What loads a page unseen for "open_url_bg" actions (true when the request was made);
    // `AdsAction::openWebPage` unless replaced (tests and the fuzz target keep it off the
    // network). An empty function restores the default.
    using WebPageOpener = std::function<bool(const std::string& url)>;
    void setWebPageOpener(WebPageOpener opener) { _webPageOpener = std::move(opener); }
    // Loads `url` unseen through the opener; false for a URL that
    // `NativeHelper::isOpenableURL` refuses.
    bool openWebPage(const std::string& url) const;

private:
    // Releases the sets, which stop listening to the manager at once.
    void dropActionSets();
    void dropBannerSets();

    engine::ValueMap _adSettings;
    engine::Vector<AdProvider*> _providers;
    OnChangeState _onChangeState;
    engine::Map<std::string, AdsActionsSet*> _actionSets;
    engine::Map<std::string, BannerAdSet*> _bannerSets;
    NativeHelper* _nativeHelper = nullptr;
    WebPageOpener _webPageOpener;
};

}  // namespace framework
