#include "framework/ads/AdsActionsSet.h"

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "framework/ads/AdSettingsText.h"
#include "framework/ads/AdsManager.h"

namespace framework {

AdsActionsSet* AdsActionsSet::createWithMap(AdsManager* manager, const std::string& name,
                                            const engine::ValueMap& map) {
    auto* set = new AdsActionsSet();
    if (!set->initWithMap(manager, name, map)) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

AdsActionsSet::~AdsActionsSet() {
    forgetAdsManager();
}

void AdsActionsSet::forgetAdsManager() {
    if (_adsManager != nullptr && !_callbackKey.empty()) {
        _adsManager->getOnChangeState().remove(_callbackKey);
    }
    _adsManager = nullptr;
}

bool AdsActionsSet::initWithMap(AdsManager* manager, const std::string& name,
                                const engine::ValueMap& map) {
    if (manager == nullptr) {
        return false;
    }
    _adsManager = manager;
    _name = name;
    _selectionMode = adSelectionModeFromString(adSettingsString(map, "sel_mode"));
    const auto actions = map.find("actions");
    if (actions != map.end() && actions->second.getType() == engine::Value::Type::VECTOR) {
        for (const engine::Value& element : actions->second.asValueVector()) {
            if (element.getType() != engine::Value::Type::MAP) {
                continue;
            }
            AdsAction* action = AdsAction::createWithMap(this, element.asValueMap());
            if (action != nullptr && action->isAvailable()) {
                _actions.pushBack(action);
            }
        }
    }
    giveEqualRatiosIfAllZero(_actions);
    _callbackKey = kCallbackKeyPrefix +
                   std::to_string(static_cast<long>(reinterpret_cast<std::intptr_t>(this)));
    _adsManager->getOnChangeState().add(
        _callbackKey, [this](const std::string& providerName, AdResult result,
                             const std::string& identifier) {
            actionsCallback(providerName, result, identifier);
        });
    return true;
}

bool AdsActionsSet::preloadAction(bool executeWhenReady) {
    const engine::RefPtr<AdsActionsSet> keepAlive(this);
    if (_selectionMode == kAdSelectionModeRandom) {
        const engine::RefPtr<AdsAction> action = getRandomAction();
        if (!action) {
            return false;
        }
        if (executeWhenReady) {
            return action->preload(true);
        }
        _pendingActions.clear();
        _pendingActions.pushBack(action.get());
        if (action->preload(false)) {
            return true;
        }
        _pendingActions.eraseObject(action.get());
        return false;
    }
    _executeWhenReady = executeWhenReady;
    _pendingActions.clear();
    sortByRatioDescending(_actions);
    // A copy: listeners reached by a preload may change the set's lists.
    const engine::Vector<AdsAction*> ordered = _actions;
    for (AdsAction* action : ordered) {
        _pendingActions.pushBack(action);
        if (!action->preload(false)) {
            _pendingActions.eraseObject(action);
        } else if (_pendingActions.empty()) {
            // A placeholder reported "loaded" at once and the set has executed it.
            return true;
        }
    }
    return !_pendingActions.empty();
}

bool AdsActionsSet::executeAction() {
    const engine::RefPtr<AdsActionsSet> keepAlive(this);
    if (_selectionMode == kAdSelectionModeConcurrent) {
        sortByRatioDescending(_pendingActions);
    }
    const engine::Vector<AdsAction*> pending = _pendingActions;
    for (AdsAction* action : pending) {
        if (!action->isReady()) {
            continue;
        }
        if (!action->execute()) {
            return false;
        }
        _pendingActions.clear();
        return true;
    }
    return false;
}

bool AdsActionsSet::isActionReady() const {
    for (const AdsAction* action : _pendingActions) {
        if (action->isReady()) {
            return true;
        }
    }
    return false;
}

AdsAction* AdsActionsSet::getRandomAction(const RatioDraw& draw) const {
    return chooseByRatio(_actions, draw);
}

void AdsActionsSet::actionsCallback(const std::string& /*providerName*/, AdResult result,
                                    const std::string& /*identifier*/) {
    if (!_executeWhenReady || result != kAdResultLoaded || !isActionReady()) {
        return;
    }
    _executeWhenReady = false;
    executeAction();
}

}  // namespace framework
