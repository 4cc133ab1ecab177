#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"
#include "engine/plugin/Plugin.h"
#include "framework/ads/AdResult.h"
#include "framework/ads/AdTypes.h"
#include "framework/ui/MultipleCallback.h"

namespace framework {

// One ad network behind a uniform interface: preload an ad of a type for an identifier,
// present it, dismiss it, and report outcomes on `getOnChangeState`.
//
// The base keeps, per identifier, whether an ad is loaded and which type to present as soon
// as it loads (autoshow), maps the plugin's numeric codes to `AdResult`, and lets the game give
// ad units short aliases that the server settings can name ("bnr_level" for a real unit id).
//
// State rules: a preload records its autoshow wish (the type when asked to show, none
// otherwise, so an earlier wish never pops an ad up later) and marks the identifier not
// loaded; code 0 from the plugin marks it loaded and presents it when a wish is recorded
// (once); code 1 marks it not loaded; codes 5 and 6 (network error, failed) drop the wish. A
// provider whose plugin is missing answers false to every request. Main thread only.
class AdProvider : public engine::Ref {
public:
    // The listeners of outcomes: (this provider, result, identifier).
    using OnChangeState = MultipleCallback<AdProvider*, AdResult, const std::string&>;

    ~AdProvider() override;

    // The ad type written in `text`: "banner", "inter", "video", "r_video", or a strict
    // decimal integer within 0..kAdProviderAdTypeMax; anything else is unknown (0).
    static int adTypeFromString(const std::string& text);

    // The provider's registry name ("AdMob", "House", ...).
    virtual const std::string& getName() const { return _name; }
    // The ad types this provider serves.
    virtual const std::vector<int>& getSupportedAdTypes() const { return _supportedAdTypes; }
    // The identifiers this provider serves, when it checks them (empty: not checked).
    virtual const std::vector<std::string>& getSupportedIdentifiers() const {
        return _supportedIdentifiers;
    }
    // The ads plugin, or null when it could not be loaded.
    virtual engine::AdsPlugin* getPlugin() const { return _plugin.get(); }
    // The listeners of this provider's outcomes.
    virtual OnChangeState& getOnChangeState() { return _onChangeState; }

    // Asks the network to load an ad of `adType` for `identifier`; with `autoshow` it is
    // presented as soon as it has loaded. Position, size (design units) and margins (top,
    // right, bottom, left as the vector's y, x, w, z) matter for banners only. False when the
    // request could not be sent.
    virtual bool preloadAd(int adType, const std::string& identifier, bool autoshow,
                           AdsPosition position, const engine::Size& size,
                           const engine::Vec4& margins) = 0;
    // Shows the loaded ad of `identifier`; false when the request could not be sent.
    virtual bool presentAd(int adType, const std::string& identifier) = 0;
    // Takes the ad of `identifier` off the screen; false when the request could not be sent.
    virtual bool dismissAd(int adType, const std::string& identifier) = 0;

    // Forgets the wish to present `identifier` when it loads.
    virtual void cancelAutoshow(const std::string& identifier);
    // Whether an ad of `identifier` has loaded and not been shown since.
    virtual bool isAdLoaded(const std::string& identifier) const;
    virtual bool isAdTypeSupported(int adType) const;
    // Makes `alias` stand for the network's `identifier` (replacing an earlier mapping).
    virtual void setIdentifierMapping(const std::string& alias, const std::string& identifier);
    virtual void removeIdentifierMapping(const std::string& alias);
    // The identifier `alias` stands for, or `alias` itself when it is not mapped.
    virtual std::string getMappedIdentifier(const std::string& alias) const;
    virtual bool isIdentifierSupported(const std::string& identifier) const;
    // Installs this provider's result listener on its plugin (nothing without a plugin).
    virtual void initCallback();
    // The result of a plugin code: 0, 1, 2, 5, 6 as they are, 100 started, 101 rewarded,
    // anything else unknown.
    virtual AdResult adResultFromPluginResult(int code) const;
    // Presents `identifier` when an autoshow wish is recorded for it, dropping the wish first.
    virtual void checkAutoshow(AdResult result, const std::string& identifier);

protected:
    AdProvider(std::string name, std::vector<int> supportedAdTypes,
               std::vector<std::string> supportedIdentifiers);

    // Loads the ads plugin `pluginName` from the registry, sends it `developerInfo` and
    // installs the result listener; without such a plugin the provider stays without one.
    void attachPlugin(const std::string& pluginName, const engine::PluginStringMap& developerInfo);

    // Records a preload of `identifier`: not loaded, and the autoshow wish `adType` when
    // `autoshow` is set, none otherwise.
    void recordPreload(const std::string& identifier, int adType, bool autoshow);
    // Sets whether `identifier` is loaded.
    void setAdLoaded(const std::string& identifier, bool loaded);
    // Tells the listeners of `getOnChangeState` about (this, result, identifier).
    void notifyStateChange(AdResult result, const std::string& identifier);

    // What the plugin's listener does with (code, identifier); see the class comment.
    void onPluginResult(int code, const std::string& identifier);

private:
    std::string _name;
    std::vector<int> _supportedAdTypes;
    std::vector<std::string> _supportedIdentifiers;
    engine::RefPtr<engine::AdsPlugin> _plugin;
    OnChangeState _onChangeState;
    std::map<std::string, int> _autoshow;
    std::map<std::string, bool> _loaded;
    std::map<std::string, std::string> _identifierMapping;
    // Lives as long as the provider; the plugin's listener holds it weakly, so an outcome
    // that arrives after the provider is gone is dropped.
    std::shared_ptr<AdProvider*> _listenerToken;
};

// The scale from design units to device pixels of the director's view (x horizontal,
// y vertical); 1 while no design size is set.
engine::Vec2 getDesignToOSScale();

// `size` in device pixels: width and height times the view's horizontal and vertical scale.
engine::Size convertDesignToOSSize(const engine::Size& size);

}  // namespace framework
