/*
 * Plays the win popup from its layout to its exit. Initialisation binds the layout's nodes, starts
 * a chain of tagged actions and then listens for the ad. The chain counts the time, then the
 * score, then waits and enables the candies; each link starts the next through a callback. The end
 * of the chain and the ad listener both call one check, which runs the ad when their two flags are
 * set. Replay, menu and closing raise a third flag that blocks the ad. The actions capture the
 * popup's address, so the destructor has to stop them.
 */
#include "screens/WinMenuOwner.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "framework/ads/AdsManager.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/settings/FormatUtils.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/GameScreens.h"
#include "screens/RulesMenuOwner.h"
#include "screens/widgets/WidgetLoaders.h"

namespace crumbleton {

namespace {

// Tags an action in place and hands it back, so it can wrap the argument of runAction. An action
// that calls back into the popup needs this tag, because the destructor finds the actions to stop
// by it.
engine::Action* counting(engine::Action* action) {
    action->setTag(WinMenuOwner::kCountingTag);
    return action;
}

void playEffect(const char* name) {
    framework::SoundManager::getInstance()->playEffect(name, false, 1.0f);
}

}  // namespace

WinMenuOwner* WinMenuOwner::create(std::size_t scores, float time, bool newHighScore,
                                   bool newBestTime, const std::string& file) {
    // A popup whose init fails is deleted directly, before it reaches the autorelease pool. The
    // destructor therefore also runs on a popup with some or all of its members still empty.
    auto* popup = new WinMenuOwner();
    if (!popup->init(scores, time, newHighScore, newBestTime, file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

WinMenuOwner::~WinMenuOwner() {
    stopListeningToAds();
    // A layer its scene still holds must not call back into a freed popup.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_lblTime.get()), static_cast<engine::Node*>(_lblScores.get()),
          static_cast<engine::Node*>(_sprBestTime.get()),
          static_cast<engine::Node*>(_sprHighScore.get()),
          static_cast<engine::Node*>(getLayer())}) {
        // The members and the layer are null when init failed early, so each one is tested.
        if (node != nullptr) {
            node->stopAllActionsByTag(kCountingTag);
        }
    }
}

bool WinMenuOwner::init(std::size_t scores, float time, bool newHighScore, bool newBestTime,
                        const std::string& file) {
    // The loaders have to be in the library before the base reads the layout, which may name these
    // widget classes.
    registerWidgetLoaders(engine::NodeLoaderLibrary::getInstance());
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    // A member is empty when the layout lacks its name or gives it a node of another type, since
    // the assignment casts dynamically. The rest of the class relies on this check and uses these
    // members without testing them again.
    if (!_sprShadow || !_nodeReplay || !_nodeMenu || !_cbReplay || !_cbMenu || !_sprTitle ||
        !_lblTime || !_sprBestTime || !_lblScores || !_sprHighScore || !_particlesLayer1 ||
        !_particlesLayer2 || !_particlesLayer3) {
        engine::log("WinMenuOwner: %s lacks one of the win popup's members", file.c_str());
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenWinMenu);
    // The null sender selects the replay without a wobble. This handler does not look at the
    // candies' enabled state, so it also works while the counters are running.
    setBackKeyHandler(kBackKeyName, [this] {
        actionReplay(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    });

    const engine::Size& cover = getBackground()->getContentSize();
    const engine::Size& shadow = _sprShadow->getContentSize();
    // Stretches the shadow over the whole background, each axis on its own: a 480 by 320
    // background over a 48 by 64 shadow gives the scales 10 and 5. An empty shadow is left alone,
    // which avoids dividing by zero.
    if (shadow.width > 0.0f && shadow.height > 0.0f) {
        _sprShadow->setScale(cover.width / shadow.width, cover.height / shadow.height);
    }

    const bool anyRecord = newHighScore || newBestTime;
    if (!anyRecord) {
        _particlesLayer1->stopSystem();
        _particlesLayer2->stopSystem();
        _particlesLayer3->stopSystem();
    }
    // Both badges start hidden. A badge whose record was set is shown later by its own landing
    // action; the other is never passed to the counter and stays hidden.
    _sprBestTime->setVisible(false);
    _sprHighScore->setVisible(false);
    if (anyRecord) {
        // A missing record picture is not fatal: the popup keeps the title from its layout and
        // goes on.
        engine::SpriteFrame* frame = framework::ResourcesManager::getInstance()->getSpriteFrame(
            kSpritesheetMenus, kRecordTitleFrame, false);
        if (frame != nullptr) {
            _sprTitle->setSpriteFrame(frame);
        } else {
            engine::log("WinMenuOwner: no picture %s of %s; the plain title stays",
                        kRecordTitleFrame, kSpritesheetMenus);
        }
    }
    // finishCounting enables both candies again at the end of the chain.
    _cbReplay->setEnabled(false);
    _cbMenu->setEnabled(false);

    // Counting and listening come last, after every check that can fail, so a rejected popup has
    // neither running actions nor a registered listener.
    startCounting(scores, time, newHighScore, newBestTime);
    listenToAds();
    return true;
}

void WinMenuOwner::startCounting(std::size_t scores, float time, bool newHighScore,
                                 bool newBestTime) {
    const double seconds = time;
    // The score counter is built here but handed over as the time counter's callback, so it starts
    // after that counter's pause. Steps before the last show the rounded share: 333 points at step
    // 10 of 20 give 166.5, shown as 167. The last step bypasses the conversion to double, which
    // could not hold a very large score exactly.
    auto countScores = [this, scores, newHighScore] {
        animateLabelCounter(
            _lblScores.get(), newHighScore ? _sprHighScore.get() : nullptr, kCounterDuration,
            kCounterSteps,
            [scores](double progress) {
                // The last step (progress exactly 1) shows the whole score, however large.
                const auto shown = progress >= 1.0 ? scores
                                                   : static_cast<std::size_t>(std::llround(
                                                         static_cast<double>(scores) * progress));
                return framework::formatSizeT(shown, "%zu");
            },
            [this] {
                // The last wait runs on the popup's layer rather than on a label. With the
                // constants of the class, each counter takes 2.0 + 0.5 s and this wait 1.0 s, 6 s
                // in all.
                getLayer()->runAction(counting(engine::Sequence::create(
                    engine::DelayTime::create(kCandiesDelay),
                    engine::CallFunc::create([this] { finishCounting(); }))));
            });
    };
    animateLabelCounter(
        _lblTime.get(), newBestTime ? _sprBestTime.get() : nullptr, kCounterDuration, kCounterSteps,
        [seconds](double progress) { return framework::formatTime(seconds * progress, false); },
        std::move(countScores));
}

void WinMenuOwner::finishCounting() {
    _cbReplay->setEnabled(true);
    _cbMenu->setEnabled(true);
    // The flag has to be set before the check, which would otherwise return at once. If the ad
    // became ready during the counting, it runs from here.
    _countersFinished = true;
    checkFullscreenAd();
}

void WinMenuOwner::animateLabelCounter(engine::Label* label, engine::Node* badge, float duration,
                                       int steps, const CounterFormat& format,
                                       std::function<void()> done) {
    // Without a label or steps the callback still runs, so a chain built on it goes on and the
    // candies do not stay disabled. The test also keeps the division below from a zero step count.
    if (label == nullptr || steps <= 0) {
        engine::log("WinMenuOwner: nothing to count on; the counter ends at once");
        if (done) {
            done();
        }
        return;
    }
    // 2 s in 20 steps makes 0.1 s a step: 0.025 s to swell and 0.075 s to ease back.
    const float stepDuration = duration / static_cast<float>(steps);
    // The step callbacks share ownership of the label, so it stays alive for as long as they
    // exist.
    engine::RefPtr<engine::Label> held(label);
    // Shared by the steps; the progress is step / steps, so the last step shows exactly 1.
    auto step = std::make_shared<int>(0);
    engine::Vector<engine::FiniteTimeAction*> sequence;
    for (int i = 0; i < steps; ++i) {
        // The count goes up when the step runs, not when the sequence is built, so the first text
        // is already one step in: with 20 steps and 200 points it is 10, not 0.
        sequence.pushBack(engine::CallFunc::create([held, step, steps, format] {
            *step += 1;
            held->setString(format(static_cast<double>(*step) / static_cast<double>(steps)));
            playEffect(kSoundScoresCounter);
        }));
        sequence.pushBack(engine::ScaleTo::create(stepDuration * 0.25f, kCounterStepScale));
        sequence.pushBack(
            engine::EaseOut::create(engine::ScaleTo::create(stepDuration * 0.75f, 1.0f), 2.0f));
    }
    // Sets the scale to exactly 1 before the pause, whatever the last easing left.
    sequence.pushBack(engine::ScaleTo::create(0.0f, 1.0f));
    sequence.pushBack(engine::DelayTime::create(kCounterPause));
    sequence.pushBack(engine::CallFunc::create([done = std::move(done)] {
        if (done) {
            done();
        }
    }));
    // The whole counter is one tagged action, 63 parts for 20 steps, so stopping it by its tag
    // also drops the final callback.
    label->runAction(counting(engine::Sequence::create(sequence)));

    if (badge == nullptr) {
        return;
    }
    engine::RefPtr<engine::Node> stamp(badge);
    // Runs beside the counter, not after it. For a 2 s counter the last number appears at 1.9 s,
    // the badge starts to land at 2.0 s and the sound plays at 2.1 s, still within the counter's
    // pause.
    badge->runAction(counting(engine::Sequence::create(
        engine::DelayTime::create(duration), engine::CallFunc::create([stamp] {
            // Shown fully transparent and enlarged, so the badge does not flash at its normal size
            // before the landing begins.
            stamp->setVisible(true);
            stamp->setOpacity(0);
            stamp->setScale(kBadgeStartScale);
        }),
        engine::Spawn::create(engine::FadeIn::create(kBadgeLandingDuration),
                              engine::ScaleTo::create(kBadgeLandingDuration, 1.0f)),
        engine::CallFunc::create([] { playEffect(kSoundHighScore); }))));
}

void WinMenuOwner::listenToAds() {
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    _listeningToAds = true;
    // The listener is added before the preload is requested, so that a change reported during that
    // call is heard too.
    ads->getOnChangeState().add(
        kAdsListenerKey, [this](const std::string&, framework::AdResult, const std::string&) {
            // The reported arguments are ignored and the manager is asked directly, so a change of
            // another action does no harm. Once set, the ready flag stays set.
            if (framework::AdsManager::getInstance()->isActionReady(kEndLevelAction)) {
                _adReady = true;
                checkFullscreenAd();
            }
        });
    ads->preloadAction(kEndLevelAction, false);
}

void WinMenuOwner::stopListeningToAds() {
    // Only while this popup's listener is the one registered under the key.
    if (_listeningToAds) {
        // The flag makes repeated calls harmless: the ad's start, leaving and the destructor can
        // each come here.
        _listeningToAds = false;
        framework::AdsManager::getInstance()->getOnChangeState().remove(kAdsListenerKey);
    }
}

void WinMenuOwner::checkFullscreenAd() {
    // Called from both sides, the end of the counting and the ad listener; whichever comes first
    // returns here and the second one passes.
    if (!_adReady || !_countersFinished || _adShown || _leaving) {
        return;
    }
    // When the action does not run, nothing is marked and the listener stays, so a later state
    // change can try again.
    if (framework::AdsManager::getInstance()->executeAction(kEndLevelAction)) {
        _adShown = true;
        // Shown once per popup: later state changes (the ad loading again) are not heard.
        stopListeningToAds();
    }
}

void WinMenuOwner::beginLeaving() {
    _leaving = true;
    stopListeningToAds();
}

void WinMenuOwner::dismiss(bool animated) {
    // A call before the popup is presented, or a second one while it is closing, leaves the ad
    // state as it is; the base still gets the call.
    if (isPresented() && !isDismissing()) {
        beginLeaving();
    }
    PopupMenuOwner::dismiss(animated);
}

void WinMenuOwner::actionReplay(Ref* sender, engine::Control::EventType /*event*/) {
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryGame,
                                                         kEventWinReplay);
    // Done before the wobble, so an ad that becomes ready while the candy is still moving cannot
    // cut in.
    beginLeaving();
    if (sender == nullptr) {
        replay();
        return;
    }
    tapCandyButton(sender, _nodeReplay.get(), kReplayTapFactor, TapWobble::Turn,
                   [this] { replay(); });
}

void WinMenuOwner::replay() {
    // The callback runs while the popup is still up, and closing follows; with no callback set,
    // the popup just closes.
    if (_onReplay) {
        _onReplay();
    }
    dismiss(true);
}

void WinMenuOwner::actionMenu(Ref* sender, engine::Control::EventType /*event*/) {
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryGame,
                                                         kEventWinQuit);
    beginLeaving();
    // The particles keep moving through the wobble and freeze just before the screen changes. The
    // popup is not dismissed here.
    tapCandyButton(sender, _nodeMenu.get(), kMenuTapFactor, TapWobble::Turn, [this] {
        _particlesLayer1->pause();
        _particlesLayer2->pause();
        _particlesLayer3->pause();
        GameScreens::showNewGameMenu(true);
    });
}

engine::ParticleSystem* WinMenuOwner::getParticles(int index) const {
    switch (index) {
        case 1:
            return _particlesLayer1.get();
        case 2:
            return _particlesLayer2.get();
        case 3:
            return _particlesLayer3.get();
        default:
            return nullptr;
    }
}

engine::Control::Handler WinMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    engine::Control::Handler handler =
        PopupMenuOwner::onResolveCCBCCControlSelector(target, selectorName);
    // A handler found by the base wins, and a selector aimed at another object gets the base's
    // answer unchanged.
    if (handler || target != this) {
        return handler;
    }
    using Action = void (WinMenuOwner::*)(Ref*, engine::Control::EventType);
    Action action = nullptr;
    if (selectorName == "actionReplay") {
        action = &WinMenuOwner::actionReplay;
    } else if (selectorName == "actionMenu") {
        action = &WinMenuOwner::actionMenu;
    } else {
        // An empty handler tells the caller that the name is unknown here.
        return {};
    }
    // Both actions share one guarded wrapper, which holds the chosen member function by value.
    return guardControlHandler([this, action](Ref* sender, engine::Control::EventType event) {
        (this->*action)(sender, event);
    });
}

bool WinMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                             engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    // Names are taken only when the popup itself is the target, so the same name on another object
    // is not mistaken for a member.
    if (target != this) {
        return false;
    }
    const std::string& name = memberVariableName;
    if (name == "_nodeReplay") {
        _nodeReplay = node;
    } else if (name == "_nodeMenu") {
        _nodeMenu = node;
    } else if (name == "_sprShadow") {
        // A node of the wrong type leaves the member null and the name still counts as taken; init
        // then rejects the layout.
        _sprShadow = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "_cbReplay") {
        _cbReplay = dynamic_cast<engine::Control*>(node);
    } else if (name == "_cbMenu") {
        _cbMenu = dynamic_cast<engine::Control*>(node);
    } else if (name == "_sprTitle") {
        _sprTitle = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "_lblTime") {
        _lblTime = dynamic_cast<engine::Label*>(node);
    } else if (name == "_sprBestTime") {
        _sprBestTime = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "_lblScores") {
        _lblScores = dynamic_cast<engine::Label*>(node);
    } else if (name == "_sprHighScore") {
        _sprHighScore = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "_particlesLayer1") {
        _particlesLayer1 = dynamic_cast<engine::ParticleSystem*>(node);
    } else if (name == "_particlesLayer2") {
        _particlesLayer2 = dynamic_cast<engine::ParticleSystem*>(node);
    } else if (name == "_particlesLayer3") {
        _particlesLayer3 = dynamic_cast<engine::ParticleSystem*>(node);
    } else {
        return false;
    }
    return true;
}

}  // namespace crumbleton
