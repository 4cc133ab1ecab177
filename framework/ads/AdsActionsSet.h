#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "framework/ads/AdResult.h"
#include "framework/ads/AdSelectionMode.h"
#include "framework/ads/AdsAction.h"
#include "framework/ads/RatioChoice.h"

namespace framework {

class AdsManager;

// A named set of actions from the ad settings ("startup", "more_games"): "sel_mode" and an
// "actions" list. In random mode a preload prepares one action drawn by weight; in concurrent
// mode it prepares every action, heaviest first, and executing uses the heaviest ready one.
// With execute-when-ready the set executes as soon as a prepared action reports "loaded".
// Actions of unknown kind or of a provider that is not registered are dropped at load; a set
// without actions exists and is never ready.
class AdsActionsSet : public engine::Ref {
public:
    // The prefix of the key under which the set listens on the manager's list.
    static constexpr const char* kCallbackKeyPrefix = "act_set_";

    // The set `name` of `manager` from its settings map (autoreleased); null without a
    // manager.
    static AdsActionsSet* createWithMap(AdsManager* manager, const std::string& name,
                                        const engine::ValueMap& map);

    ~AdsActionsSet() override;

    virtual AdsManager* getAdsManager() const { return _adsManager; }
    virtual const std::string& getName() const { return _name; }
    virtual const engine::Vector<AdsAction*>& getActions() const { return _actions; }
    virtual AdSelectionMode getSelectionMode() const { return _selectionMode; }
    virtual void setSelectionMode(AdSelectionMode mode) { _selectionMode = mode; }
    // Called by a manager that is going away while the set may live on (held by an
    // autorelease pool or a caller): the set stops listening to it and no longer reaches it.
    void forgetAdsManager();

    virtual bool initWithMap(AdsManager* manager, const std::string& name,
                             const engine::ValueMap& map);

    // Prepares an action (random) or all of them (concurrent); false when none could be.
    bool preloadAction(bool executeWhenReady);
    // Executes the first ready prepared action; false when none is ready or it failed (the
    // prepared actions are then kept).
    bool executeAction();
    // Whether a prepared action is ready.
    bool isActionReady() const;
    // An action drawn by weight, or null.
    AdsAction* getRandomAction(const RatioDraw& draw = defaultRatioDraw) const;
    // The set's listener on the manager's list: executes on a "loaded" while waiting to.
    void actionsCallback(const std::string& providerName, AdResult result,
                         const std::string& identifier);

    // The actions being prepared.
    const engine::Vector<AdsAction*>& getPendingActions() const { return _pendingActions; }
    // The key of the set's listener on the manager's list.
    const std::string& getCallbackKey() const { return _callbackKey; }

protected:
    AdsActionsSet() = default;

private:
    AdsManager* _adsManager = nullptr;  ///< the owner (not retained)
    std::string _name;
    engine::Vector<AdsAction*> _actions;
    AdSelectionMode _selectionMode = kAdSelectionModeRandom;
    engine::Vector<AdsAction*> _pendingActions;
    bool _executeWhenReady = false;
    std::string _callbackKey;
};

}  // namespace framework
