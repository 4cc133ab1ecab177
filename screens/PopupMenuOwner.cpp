/*
 * Puts a popup's layer over a running scene and takes it away again, with both ways animated or
 * immediate. While the layout is read, `onAssignCCBMemberVariable` fills the node fields, and
 * `init` then checks them and records their resting values. `present` moves the nodes from the
 * hidden look to those values, and `dismiss` moves them back; both tag their actions so that a
 * dismissal can stop an appearance still running. Dismissals end in `finishDismissal`, which
 * undoes what `dismiss` took: the extra reference and the hold on input. `_presented` and
 * `_dismissing` decide which calls are accepted.
 */
#include "screens/PopupMenuOwner.h"

#include <utility>

#include "engine/actions/ActionWithCompletion.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "framework/sound/SoundManager.h"

namespace crumbleton {

namespace {

engine::Action* tagged(engine::Action* action) {
    action->setTag(PopupMenuOwner::kPopupAnimationTag);
    return action;
}

// Calls `visit` on every descendant of `node`, depth first, each node before its children.
void forEachDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

}  // namespace

PopupMenuOwner* PopupMenuOwner::create(const std::string& file) {
    auto* popup = new PopupMenuOwner();
    // `init` is virtual, so a failure can come from any level of the class; the half-built popup
    // is deleted here because nobody else has received it yet.
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PopupMenuOwner::init(const std::string& file) {
    if (!MenuOwner::init(file)) {
        return false;
    }
    if (!_lcBackground || !_sprInfoBackground) {
        engine::log("PopupMenuOwner: %s lacks _lcBackground or _sprInfoBackground", file.c_str());
        return false;
    }
    // Read before any animation changes the nodes: `present` sets opacity and angle to their
    // hidden values and needs these to know where to return to.
    _backgroundOpacity = _lcBackground->getOpacity();
    _backNodeRotation = _nodeBack ? _nodeBack->getRotation() : 0.0f;
    _animateBackNode = true;
    // Nothing under the popup is touched while it is shown.
    auto* swallower = engine::EventListenerTouchOneByOne::create();
    // Claiming the touch in `onTouchBegan` and swallowing it work together: a touch that is not
    // claimed would pass on to the listeners below.
    swallower->setSwallowTouches(true);
    swallower->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        swallower, _lcBackground.get());
    return true;
}

void PopupMenuOwner::present(engine::Scene* scene, bool animated) {
    // A popup marked as presented whose layer has lost its parent, as when its scene was torn
    // down, may be presented again without a dismissal in between. During a dismissal the call is
    // refused even then.
    if (_dismissing || (_presented && getLayer()->getParent() != nullptr)) {
        engine::log("PopupMenuOwner: present ignored, the popup is shown");
        return;
    }
    if (scene == nullptr) {
        scene = engine::Director::getInstance()->getRunningScene();
    }
    if (scene == nullptr || getLayer() == nullptr) {
        engine::log("PopupMenuOwner: present ignored, there is no scene to present on");
        return;
    }
    scene->addChild(getLayer());
    _presented = true;
    // The handler is kept in a field and registered anew here, since each dismissal removes the
    // entry.
    if (_backKeyHandler) {
        _backKey.add(_backKeyName, guardBackKeyHandler(_backKeyHandler));
    }
    if (!animated) {
        return;
    }
    const bool swingBack = _animateBackNode && _nodeBack;
    // The hidden look is set at once, before the actions are started, so that the popup is not
    // drawn at full size first.
    _lcBackground->setOpacity(0);
    _sprInfoBackground->setScale(kPanelHiddenScale);
    _sprInfoBackground->setOpacity(0);
    if (swingBack) {
        _nodeBack->setRotation(kBackNodeSwingAngle);
    }
    // Fades to the recorded opacity and not to full: a tint the layout gives as 150 goes from 0 to
    // 150 and stays translucent.
    _lcBackground->runAction(
        tagged(engine::FadeTo::create(kAppearanceDuration, _backgroundOpacity)));
    _sprInfoBackground->runAction(tagged(engine::EaseBounceOut::create(
        engine::Spawn::create(engine::FadeIn::create(kAppearanceDuration),
                              engine::ScaleTo::create(kAppearanceDuration, 1.0f)))));
    runOnPanelDescendants(
        [] { return engine::EaseBounceOut::create(engine::FadeIn::create(kAppearanceDuration)); });
    if (swingBack) {
        _nodeBack->runAction(tagged(engine::EaseBounceOut::create(
            engine::RotateTo::create(kAppearanceDuration, _backNodeRotation))));
    }
}

void PopupMenuOwner::dismiss(bool animated) {
    if (!_presented || _dismissing) {
        return;
    }
    // Set before the listener below is called, so a `dismiss` made from inside that listener
    // returns at the check above instead of starting a second dismissal.
    _dismissing = true;
    // Held until the dismissal has ended, whatever ends it.
    retain();
    // Paired with `releaseInput` in `finishDismissal`; a path that skipped that call would leave
    // the controls dead in the next presentation.
    holdInput();
    // A second back key during the closing animation reaches the screen underneath.
    _backKey.remove();
    if (_onDismissStarted) {
        _onDismissStarted(this);
    }
    // A dismissal that starts while the appearance runs takes over from it.
    stopPopupAnimations();
    // Off the stage (its layer taken away meanwhile) an animation would never run.
    if (!animated || !getLayer()->isRunning()) {
        // Without an animation the dismissal ends inside this call, so `_onDismissed` has already
        // run when `dismiss` returns.
        finishDismissal();
        return;
    }
    // The background's fade carries the completion for the whole popup. `completed` is false when
    // the fade is cut short; the final look is then skipped, but the dismissal is still finished,
    // so the reference and the input hold are given back either way.
    auto* fade = engine::ActionWithCompletion::create(engine::FadeTo::create(kDismissalDuration, 0),
                                                      [this](bool completed) {
                                                          if (completed) {
                                                              showDismissedLook();
                                                          }
                                                          finishDismissal();
                                                      });
    // Going on would start animations on a popup whose layer has already been removed.
    if (fade == nullptr) {
        return;  // the completion has run
    }
    _lcBackground->runAction(tagged(fade));
    _sprInfoBackground->runAction(tagged(engine::EaseIn::create(
        engine::Spawn::create(engine::FadeOut::create(kDismissalDuration),
                              engine::ScaleTo::create(kDismissalDuration, kPanelHiddenScale)),
        2.0f)));
    runOnPanelDescendants(
        [] { return engine::EaseIn::create(engine::FadeOut::create(kDismissalDuration), 2.0f); });
    if (_animateBackNode && _nodeBack) {
        _nodeBack->runAction(tagged(engine::EaseIn::create(
            engine::RotateTo::create(kDismissalDuration, kBackNodeSwingAngle), 2.0f)));
    }
}

// Ends a dismissal, whichever path leads here. A call with none under way does nothing, so the
// reference taken in `dismiss` is given back only once.
void PopupMenuOwner::finishDismissal() {
    if (!_dismissing) {
        return;
    }
    // Both flags are cleared before the layer is removed and the listener called: a completion set
    // off by the removal returns at the check above, and the listener sees the popup as no longer
    // presented.
    _dismissing = false;
    _presented = false;
    if (getLayer() != nullptr) {
        getLayer()->removeFromParent(true);
    }
    if (_onDismissed) {
        _onDismissed(this);
    }
    releaseInput();
    // Balances the `retain` in `dismiss`. Releasing later, not now, keeps the popup alive while
    // the callers up the stack, among them the fade's completion, still use it.
    autorelease();
}

// Writes the end values of the closing animations directly. The background is left out because its
// own fade has just reached 0.
void PopupMenuOwner::showDismissedLook() {
    // The other nodes' animations end in the same frame as the background's; the layer is
    // removed before the action manager reaches all of them.
    _sprInfoBackground->setScale(kPanelHiddenScale);
    _sprInfoBackground->setOpacity(0);
    forEachDescendant(_sprInfoBackground.get(), [](engine::Node* node) { node->setOpacity(0); });
    if (_animateBackNode && _nodeBack) {
        _nodeBack->setRotation(kBackNodeSwingAngle);
    }
}

// Stops only actions with the popup's tag, so others on the same nodes run on. The nodes keep the
// values they have reached, and a dismissal begun halfway through the appearance shrinks the panel
// from its current scale.
void PopupMenuOwner::stopPopupAnimations() {
    _lcBackground->stopAllActionsByTag(kPopupAnimationTag);
    _sprInfoBackground->stopAllActionsByTag(kPopupAnimationTag);
    forEachDescendant(_sprInfoBackground.get(),
                      [](engine::Node* node) { node->stopAllActionsByTag(kPopupAnimationTag); });
    if (_nodeBack) {
        _nodeBack->stopAllActionsByTag(kPopupAnimationTag);
    }
}

// Takes a factory and not an action, because one action can drive only one node; `makeAction` is
// called anew for each descendant.
void PopupMenuOwner::runOnPanelDescendants(const std::function<engine::Action*()>& makeAction) {
    forEachDescendant(_sprInfoBackground.get(),
                      [&](engine::Node* node) { node->runAction(tagged(makeAction())); });
}

PopupMenuOwner::MenuItemHandler PopupMenuOwner::onResolveCCBCCMenuItemSelector(
    Ref* /*target*/, const std::string& /*selectorName*/) {
    return {};
}

engine::Control::Handler PopupMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    // An empty handler means the name was not resolved here, which lets a derived class try its
    // own names next.
    if (target != this) {
        return {};
    }
    if (selectorName == "actionBack") {
        return guardControlHandler(
            [this](Ref* sender, engine::Control::EventType event) { actionBack(sender, event); });
    }
    return {};
}

// Returns true only when the node was taken; overrides rely on false to go on to their own names.
// Which members are required is checked later, in `init`.
bool PopupMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                               engine::Node* node) {
    if (target != this) {
        return false;
    }
    if (memberVariableName == "_lcBackground") {
        _lcBackground = node;
    } else if (memberVariableName == "_sprInfoBackground") {
        _sprInfoBackground = node;
    } else if (memberVariableName == "_nodeBack") {
        _nodeBack = node;
    } else {
        return false;
    }
    return true;
}

void PopupMenuOwner::actionBack(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandyButton(sender, _nodeBack.get(), 1.0f, TapWobble::Any, [this] { dismiss(true); });
}

// The old entry goes first, so a changed name or an empty handler leaves nothing behind. The new
// one is registered at once only while the popup is shown and not closing; otherwise the next
// `present` does it.
void PopupMenuOwner::setBackKeyHandler(const std::string& name, std::function<void()> handler) {
    _backKeyName = name;
    _backKeyHandler = std::move(handler);
    _backKey.remove();
    if (_backKeyHandler && _presented && !_dismissing) {
        _backKey.add(_backKeyName, guardBackKeyHandler(_backKeyHandler));
    }
}

}  // namespace crumbleton
