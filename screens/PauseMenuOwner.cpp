/*
 * Runs the pause popup and reports one outcome to its delegate per showing. A candy tap wobbles
 * first, then either opens the rules popup above or picks an outcome and dismisses. The reporting
 * sits in dismiss, so a popup dismissed from elsewhere before a choice was made reports Resume,
 * the value that present sets. The report comes before the base class is told to close the popup.
 * The rules popup is held in one slot, which is emptied when it is dismissed.
 */
#include "screens/PauseMenuOwner.h"

#include <utility>

#include "engine/base/Log.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/RulesMenuOwner.h"

namespace crumbleton {

PauseMenuOwner* PauseMenuOwner::create(const std::string& file) {
    auto* popup = new PauseMenuOwner();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PauseMenuOwner::~PauseMenuOwner() {
    // The rules popup must not call back into a freed pause popup, nor stay on screen alone.
    if (_rules) {
        _rules->setOnDismissed(nullptr);
        _rules->dismiss(false);
    }
}

bool PauseMenuOwner::init(const std::string& file) {
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    // The layout reader fills these through onAssignCCBMemberVariable during the base init, so
    // they can be checked only now.
    if (!_nodeQuit || !_nodeRestart || !_nodeHelp) {
        engine::log("PauseMenuOwner: %s lacks _nodeQuit, _nodeRestart or _nodeHelp",
                    file.c_str());
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenPauseMenu);
    initAds();
    // The back key has no candy to wobble; the null sender makes actionBack leave at once.
    setBackKeyHandler(kBackKeyName, [this] {
        actionBack(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    });
    setAnimateBackNode(false);
    return true;
}

void PauseMenuOwner::present(engine::Scene* scene, bool animated) {
    const bool wasShown = isPresented();
    PopupMenuOwner::present(scene, animated);
    // Only a real change from hidden to shown starts a new round; presenting a popup already on
    // screen keeps its outcome and its reported flag.
    if (!wasShown && isPresented()) {
        _outcome = Outcome::Resume;
        _outcomeReported = false;
    }
}

void PauseMenuOwner::dismiss(bool animated) {
    // A second dismiss while the popup is closing skips the report and goes straight to the base
    // class.
    if (isPresented() && !isDismissing()) {
        if (_rules) {
            _rules->dismiss(animated);
        }
        reportOutcome();
    }
    PopupMenuOwner::dismiss(animated);
}

void PauseMenuOwner::reportOutcome() {
    if (_outcomeReported) {
        return;
    }
    // Set before the delegate runs, so a delegate that calls dismiss in its callback is not told
    // twice.
    _outcomeReported = true;
    if (_delegate == nullptr) {
        return;
    }
    switch (_outcome) {
        case Outcome::Resume:
            _delegate->pauseMenuResume(this);
            break;
        case Outcome::Restart:
            _delegate->pauseMenuRestart(this);
            break;
        case Outcome::QuitToMenu:
            _delegate->pauseMenuQuitToMenu(this);
            break;
    }
}

// For a restart tap the path is actionRestart, the wobble, leave(Restart), dismiss, then
// pauseMenuRestart. The outcome must be stored before dismiss, which reports it; otherwise the
// delegate would hear Resume.
void PauseMenuOwner::leave(Outcome outcome) {
    deinitAds();
    _outcome = outcome;
    dismiss(true);
}

void PauseMenuOwner::tapCandy(Ref* sender, engine::Node* candy, std::function<void()> then) {
    tapCandyButton(sender, candy, kCandyTapFactor, TapWobble::Turn,
                   [this, then = std::move(then)] {
                       // Left meanwhile (its owner dismissed it): the choice came too late.
                       if (isPresented() && !isDismissing()) {
                           then();
                       }
                   });
}

void PauseMenuOwner::actionQuit(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeQuit.get(), [this] { leave(Outcome::QuitToMenu); });
}

void PauseMenuOwner::actionRestart(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeRestart.get(), [this] { leave(Outcome::Restart); });
}

void PauseMenuOwner::actionHelp(Ref* sender, engine::Control::EventType /*event*/) {
    tapCandy(sender, _nodeHelp.get(), [this] { openRules(); });
}

void PauseMenuOwner::actionBack(Ref* sender, engine::Control::EventType /*event*/) {
    if (sender == nullptr) {
        leave(Outcome::Resume);
        return;
    }
    tapCandy(sender, getBackNode(), [this] { leave(Outcome::Resume); });
}

void PauseMenuOwner::openRules() {
    if (_rules) {
        return;
    }
    // The local reference keeps the popup valid for the check after present, even if a dismissal
    // has already emptied _rules.
    engine::RefPtr<RulesMenuOwner> rules(RulesMenuOwner::create(kRulesLayout));
    if (!rules) {
        engine::log("PauseMenuOwner: the rules popup %s cannot be read", kRulesLayout);
        return;
    }
    // Held until it has been dismissed.
    _rules = rules;
    rules->setOnDismissed([this](PopupMenuOwner*) { _rules = nullptr; });
    // On the running scene, above the pause popup, its back key above the pause's.
    rules->present(nullptr, true);
    // If the popup did not open, a slot left filled would make later help taps return at once.
    if (!rules->isPresented()) {
        _rules = nullptr;
    }
}

engine::Control::Handler PauseMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    engine::Control::Handler handler =
        PopupMenuOwner::onResolveCCBCCControlSelector(target, selectorName);
    // The base class answers first, and its handler wins for a name it knows.
    if (handler || target != this) {
        return handler;
    }
    using Action = void (PauseMenuOwner::*)(Ref*, engine::Control::EventType);
    Action action = nullptr;
    if (selectorName == "actionQuit") {
        action = &PauseMenuOwner::actionQuit;
    } else if (selectorName == "actionRestart") {
        action = &PauseMenuOwner::actionRestart;
    } else if (selectorName == "actionHelp") {
        action = &PauseMenuOwner::actionHelp;
    } else {
        return {};
    }
    // The wrapper drops taps while input is held or after the popup is gone.
    return guardControlHandler([this, action](Ref* sender, engine::Control::EventType event) {
        (this->*action)(sender, event);
    });
}

bool PauseMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                               engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    // Another target or an unknown name yields false and leaves the three nodes unchanged.
    if (target != this) {
        return false;
    }
    if (memberVariableName == "_nodeQuit") {
        _nodeQuit = node;
    } else if (memberVariableName == "_nodeRestart") {
        _nodeRestart = node;
    } else if (memberVariableName == "_nodeHelp") {
        _nodeHelp = node;
    } else {
        return false;
    }
    return true;
}

}  // namespace crumbleton
