#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "framework/ads/RatioObject.h"

namespace framework {

class AdProvider;
class AdsActionsSet;

// The kinds of action, from an action's "action" text.
enum AdsActionType {
    kAdsActionTypeUnknown = 0,            // any unrecognised text
    kAdsActionTypeNothing = 1,            // "nothing" (also without the key)
    kAdsActionTypeOpenUrl = 2,            // "open_url"
    kAdsActionTypeOpenUrlBackground = 3,  // "open_url_bg"
    kAdsActionTypeDevApps = 4,            // "dev_apps"
    kAdsActionTypeAd = 5,                 // "ad"
};

// The provider name under which placeholder actions report their outcomes.
constexpr const char* kAdsActionProviderName = "action";

// One entry of an action set: an ad of a provider ("provider", "ad_id", "ad_type"), or a
// placeholder that does nothing, opens a link ("url"), loads a link unseen, or opens the
// maker's other apps. Placeholders are ready from `preload` until `execute` and report
// ("action", loaded or shown, set name) on the manager's list; an ad is ready when its
// provider has loaded it. Every link goes through `NativeHelper::isOpenableURL`, and an
// action reports "shown" only when its link was really opened or requested.
class AdsAction : public engine::Ref, public RatioObject {
public:
    // The largest body read by `openWebPage` (the body is thrown away).
    static constexpr std::size_t kWebPageMaxBodySize = std::size_t{64} * 1024;

    // An action of `actionsSet` from its settings map (autoreleased); null without a set.
    static AdsAction* createWithMap(AdsActionsSet* actionsSet, const engine::ValueMap& map);

    // The kind written in `text`; unknown for anything unrecognised.
    static AdsActionType actionTypeFromString(const std::string& text);

    // Loads `url` unseen, for the side effects of visiting it: a GET through the engine's
    // HTTP client whose body (at most kWebPageMaxBodySize) is thrown away. True when the
    // request was sent; false for a URL that `NativeHelper::isOpenableURL` refuses.
    static bool openWebPage(const std::string& url);

    virtual AdsActionsSet* getActionsSet() const { return _actionsSet; }
    int getRatio() const override { return _ratio; }
    virtual void setRatio(int ratio) { _ratio = ratio; }
    virtual AdsActionType getType() const { return _type; }
    // Reads the kind and the weight and keeps a copy of `map`; false without a set.
    virtual bool initWithMap(AdsActionsSet* actionsSet, const engine::ValueMap& map);

    // Prepares the action; with `executeWhenReady` a placeholder executes at once and an ad
    // is shown by its provider when it loads. False when nothing could be prepared.
    bool preload(bool executeWhenReady);
    // Performs a ready action; false when it is not ready or could not be performed.
    bool execute();
    bool isReady() const;
    // Whether the action can ever work: a known kind, and for an ad a registered provider.
    bool isAvailable() const;

protected:
    AdsAction() = default;

private:
    // The provider named by "provider", or null.
    AdProvider* getProvider() const;
    std::string getParameter(const char* key) const;
    std::string getMappedIdentifier(AdProvider* provider) const;
    // Reports `result` about the set on the manager's list.
    void notify(int result);
    // Opens `url` in the browser; false when it is refused or nothing opened.
    bool openInBrowser(const std::string& url) const;

    AdsActionsSet* _actionsSet = nullptr;  ///< the owner (not retained)
    int _ratio = 1;
    AdsActionType _type = kAdsActionTypeUnknown;
    engine::ValueMap _parameters;
    bool _ready = false;  ///< placeholders only
};

}  // namespace framework
