#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/math/Size.h"
#include "engine/math/Vec4.h"
#include "framework/ads/AdResult.h"
#include "framework/ads/AdSelectionMode.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/BannerAd.h"
#include "framework/ads/RatioChoice.h"

namespace framework {

class AdsManager;

// The banners of one screen place ("main", "new_game", "level") from the ad settings:
// "sel_mode", a "banners" list and "keep_on_scene_change". It chooses a banner like an action
// set chooses an action, remembers the banner it showed (the current banner) so that the
// screen can hide it again, and can show one as soon as it has loaded.
//
// A banner belongs to the screen that asked for it: when the director's running scene
// changes, the set hides its current banner and forgets any wish to show one, unless its
// settings hold "keep_on_scene_change": true.
class BannerAdSet : public engine::Ref {
public:
    // The prefix of the key under which the set listens on the manager's list.
    static constexpr const char* kCallbackKeyPrefix = "bnr_set_";

    // The set of `place` of `manager` from its settings map (autoreleased); null without a
    // manager.
    static BannerAdSet* createWithMap(AdsManager* manager, const std::string& place,
                                      const engine::ValueMap& map);

    ~BannerAdSet() override;

    virtual AdsManager* getAdsManager() const { return _adsManager; }
    virtual const std::string& getPlace() const { return _place; }
    virtual const engine::Vector<BannerAd*>& getBanners() const { return _banners; }
    virtual AdSelectionMode getSelectionMode() const { return _selectionMode; }
    virtual void setSelectionMode(AdSelectionMode mode) { _selectionMode = mode; }
    // Called by a manager that is going away while the set may live on (held by an
    // autorelease pool or a caller): the set stops listening to it and no longer reaches it.
    void forgetAdsManager();

    virtual bool initWithMap(AdsManager* manager, const std::string& place,
                             const engine::ValueMap& map);

    // Asks for a banner (random) or all of them (concurrent); with `showWhenReady` one shows
    // as soon as it loads, and becomes the current banner. False when none could be asked for.
    bool preloadBanner(bool showWhenReady, AdsPosition position, const engine::Size& size,
                       const engine::Vec4& margins);
    // Shows the first ready prepared banner and makes it the current one; false when none is
    // ready or showing failed.
    bool presentBanner();
    // Hides the current banner and forgets it; false without one or when hiding failed.
    bool hideBanner();
    // Whether a prepared banner is ready.
    bool isBannerReady() const;
    // A banner drawn by weight, or null.
    BannerAd* getRandomBanner(const RatioDraw& draw = defaultRatioDraw) const;
    // The set's listener on the manager's list: shows on a "loaded" while waiting to.
    void actionsCallback(const std::string& providerName, AdResult result,
                         const std::string& identifier);

    // The banner last asked to show, or null.
    BannerAd* getCurrentBanner() const { return _currentBanner; }
    const engine::Vector<BannerAd*>& getPendingBanners() const { return _pendingBanners; }
    const std::string& getCallbackKey() const { return _callbackKey; }
    // Whether the current banner stays when the running scene changes.
    bool getKeepOnSceneChange() const { return _keepOnSceneChange; }

protected:
    BannerAdSet() = default;

private:
    // The running scene is changing: the screen that asked for the banner is going.
    void onRunningSceneChanging();

    AdsManager* _adsManager = nullptr;  ///< the owner (not retained)
    std::string _place;
    engine::Vector<BannerAd*> _banners;
    AdSelectionMode _selectionMode = kAdSelectionModeRandom;
    engine::Vector<BannerAd*> _pendingBanners;
    BannerAd* _currentBanner = nullptr;  ///< kept alive by `_banners`
    bool _showWhenReady = false;
    std::string _callbackKey;
    bool _keepOnSceneChange = false;
    engine::RefPtr<engine::EventListenerCustom> _sceneChangeListener;
};

}  // namespace framework
