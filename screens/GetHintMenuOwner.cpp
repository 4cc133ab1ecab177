/*
 * Runs the get-hint popup on top of PopupMenuOwner, adding the yes candy, its swing and the
 * reports of the player's answer. Loading the layout fills _nodeYes, and init refuses a layout
 * without it, so the later methods use it unchecked. Each answer calls its listener first, then
 * logs, then closes through the base. The swings in present and dismiss start only after the base
 * call has shown that the popup's state really changed.
 */
#include "screens/GetHintMenuOwner.h"

#include <utility>

#include "engine/actions/EaseActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/base/Log.h"
#include "framework/services/AnalyticsManager.h"

namespace crumbleton {

GetHintMenuOwner* GetHintMenuOwner::create(const std::string& file) {
    auto* popup = new GetHintMenuOwner();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool GetHintMenuOwner::init(const std::string& file) {
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    if (!_nodeYes) {
        engine::log("GetHintMenuOwner: %s lacks _nodeYes", file.c_str());
        return false;
    }
    // Read before any swing turns the candy, because present needs the resting angle to return to.
    _yesNodeRotation = _nodeYes->getRotation();
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenGetHint);
    // The back key closes without an answer.
    setBackKeyHandler(kBackKeyName, [this] { dismiss(true); });
    return true;
}

void GetHintMenuOwner::present(engine::Scene* scene, bool animated) {
    // Noted before the base call, so that presenting a popup already on screen does not restart
    // the swing.
    const bool wasShown = isPresented();
    PopupMenuOwner::present(scene, animated);
    if (!animated || wasShown || !isPresented()) {
        return;
    }
    // Both swings carry the same tag, so closing halfway through the appearance replaces the
    // running swing instead of competing with it.
    _nodeYes->stopAllActionsByTag(kPopupAnimationTag);
    // Starts from the tilted angle: with a layout angle of 10 degrees the candy turns from -30 to
    // 10.
    _nodeYes->setRotation(kYesNodeSwingAngle);
    engine::Action* swing = engine::EaseBounceOut::create(
        engine::RotateTo::create(kAppearanceDuration, _yesNodeRotation));
    swing->setTag(kPopupAnimationTag);
    _nodeYes->runAction(swing);
}

void GetHintMenuOwner::dismiss(bool animated) {
    // The base call changes this state, so it has to be read first.
    const bool wasDismissing = isDismissing();
    PopupMenuOwner::dismiss(animated);
    // Only a dismissal that began now and still animates swings the candy out.
    if (wasDismissing || !isDismissing()) {
        return;
    }
    _nodeYes->stopAllActionsByTag(kPopupAnimationTag);
    engine::Action* swing = engine::EaseIn::create(
        engine::RotateTo::create(kDismissalDuration, kYesNodeSwingAngle), 2.0f);
    swing->setTag(kPopupAnimationTag);
    _nodeYes->runAction(swing);
}

void GetHintMenuOwner::actionYes(Ref* /*sender*/, engine::Control::EventType /*event*/) {
    // The listener may drop its reference to the popup.
    engine::RefPtr<GetHintMenuOwner> self(this);
    if (_onConfirm) {
        _onConfirm(this);
    }
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryApplication,
                                                         kEventGetHintYes);
    dismiss(true);
}

void GetHintMenuOwner::actionBack(Ref* sender, engine::Control::EventType event) {
    // The cancel listener may release the popup, which is still needed for the log and the base
    // call.
    engine::RefPtr<GetHintMenuOwner> self(this);
    if (_onCancel) {
        _onCancel(this);
    }
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryApplication,
                                                         kEventGetHintNo);
    PopupMenuOwner::actionBack(sender, event);
}

engine::Control::Handler GetHintMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    engine::Control::Handler handler =
        PopupMenuOwner::onResolveCCBCCControlSelector(target, selectorName);
    // A handler found by the base wins; only this popup's own "actionYes" is added.
    if (handler || target != this || selectorName != "actionYes") {
        return handler;
    }
    return guardControlHandler([this](Ref* sender, engine::Control::EventType event) {
        actionYes(sender, event);
    });
}

bool GetHintMenuOwner::onAssignCCBMemberVariable(Ref* target,
                                                 const std::string& memberVariableName,
                                                 engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    // Returning false tells the caller that the name was not taken here.
    if (target != this || memberVariableName != "_nodeYes") {
        return false;
    }
    _nodeYes = node;
    return true;
}

}  // namespace crumbleton
