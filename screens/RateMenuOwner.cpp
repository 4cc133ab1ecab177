/*
 * Asks the player for a star rating and, when it is high enough, for a review in the store.
 * `shouldShow` decides from the saved launch number and rated flag whether to ask. A tapped star
 * runs `actionRate`, which saves the answer, locks the stars and swaps them for either a thank-you
 * or the review request with its yes and no candies. Both candies end in `answerReview`, which
 * dismisses the popup. The stars' tags tie the layout to the logic: they give the rating and the
 * slot in `_stars`.
 */
#include "screens/RateMenuOwner.h"

#include <cstdio>
#include <cstddef>
#include <functional>
#include <utility>

#include "content/CRBSettingsManager.h"
#include "engine/actions/FadeActions.h"
#include "engine/base/Log.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/NativeHelper.h"
#include "framework/services/StoreHelper.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/RulesMenuOwner.h"

namespace crumbleton {

namespace {

// The prefix of the stars' member names.
constexpr const char* kStarMemberPrefix = "_star";
// Every third launch, from the second on, asks for a rating.
constexpr int kLaunchesBetweenAsks = 3;
constexpr int kFirstAskingLaunch = 2;

// Calls `visit` on every descendant of `node`, depth first, each node before its children.
void forEachDescendant(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

}  // namespace

// Static, so it is shared by all instances and lasts as long as the process; a new launch starts
// with false.
bool RateMenuOwner::s_shownDuringThisLaunch = false;

// With a period of 3 and a remainder of 2, launches 2, 5 and 8 ask, while 1, 3 and 4 do not. Once
// the player has rated, no launch asks.
bool RateMenuOwner::shouldAskOnLaunch(int launchNumber, bool alreadyRated) {
    return !alreadyRated && launchNumber % kLaunchesBetweenAsks == kFirstAskingLaunch;
}

bool RateMenuOwner::shouldShow() {
    if (s_shownDuringThisLaunch) {
        return false;
    }
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    // A launch number that was never saved reads as 0, and 0 % 3 is 0, so nothing is asked.
    return shouldAskOnLaunch(settings->getInt(kSettingsPropertyLaunchNumber, 0),
                             settings->getBool(kSettingsPropertyRated, false));
}

RateMenuOwner* RateMenuOwner::create(const std::string& file) {
    auto* popup = new RateMenuOwner();
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool RateMenuOwner::init(const std::string& file) {
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    // The back candy is not required here, which is why `actionRate` tests it before use.
    if (!_nodeYes || !_nodeNo || !_nodeStars || !_nodeThanks || !_nodeAskReview) {
        engine::log("RateMenuOwner: %s lacks a candy or a message node", file.c_str());
        return false;
    }
    // Star buttons are stored by tag while the layout is read, so a gap shows up here. Later code
    // uses the result of `getStar` unchecked for tags in this range and depends on this loop.
    for (int tag = 1; tag <= kStarCount; ++tag) {
        if (!getStar(tag)) {
            engine::log("RateMenuOwner: %s lacks the star %d", file.c_str(), tag);
            return false;
        }
    }
    // Set only once the layout has passed its checks, so a failed one does not use up this
    // launch's question. It counts from creation, whether or not the popup is then presented.
    s_shownDuringThisLaunch = true;
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenRate);
    // The back key closes the popup directly, without the candy's wobble.
    setBackKeyHandler(kBackKeyName, [this] { dismiss(true); });
    // Yes and no stay hidden until a rating is high enough to bring up the review request.
    hideBottomCandys({_nodeNo.get(), _nodeYes.get()}, false);
    _nodeThanks->setVisible(false);
    _nodeAskReview->setVisible(false);
    return true;
}

engine::ControlButton* RateMenuOwner::getStar(int tag) const {
    if (tag < 1 || tag > kStarCount) {
        return nullptr;
    }
    // Tags count from 1 and slots from 0: tag 3 is `_stars[2]`.
    return _stars[static_cast<std::size_t>(tag - 1)].get();
}

void RateMenuOwner::actionRate(Ref* sender, engine::Control::EventType /*event*/) {
    auto* tapped = dynamic_cast<engine::Node*>(sender);
    const int rating = tapped != nullptr ? tapped->getTag() : 0;
    // The first star stands for all of them: they are disabled together below, so finding it
    // disabled means a rating has already been given. A sender that is not a node gives 0 and is
    // ignored too.
    if (rating < 1 || rating > kStarCount || !_stars[0]->isEnabled()) {
        engine::log("RateMenuOwner: rating ignored (tag %d)", rating);
        return;
    }
    char event[32];
    // `snprintf` never writes past the buffer and always ends the text, cutting a name longer than
    // 31 characters.
    std::snprintf(event, sizeof event, kEventRateFormat, rating);
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryApplication,
                                                         event);

    engine::SpriteFrame* lit = framework::ResourcesManager::getInstance()->getSpriteFrame(
        kSpritesheetMenus, kLitStarFrame, false);
    for (int tag = 1; tag <= rating; ++tag) {
        engine::ControlButton* star = getStar(tag);
        star->setHighlighted(true);
        // The lit picture is set for the disabled state because the stars are about to be
        // disabled. After a rating of 3, stars 1 to 3 show it and the later ones keep the layout's
        // picture.
        star->setBackgroundSpriteFrameForState(lit, engine::Control::State::DISABLED);
    }
    // Disabled, the first `rating` stars show the lit star and none can be tapped again.
    for (const auto& star : _stars) {
        star->setEnabled(false);
    }

    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    // Saved before any message appears, so the rating counts however the popup is closed, and
    // `shouldAskOnLaunch` returns false from now on.
    settings->setBool(kSettingsPropertyRated, true);
    settings->save();

    // The limit itself is enough: with a minimum of 4, a rating of 3 gets the thanks and a 4 gets
    // the review request. After the thanks the popup stays open until the player closes it.
    if (rating < settings->getAskReviewMinRate()) {
        showMessage(_nodeThanks.get());
        return;
    }
    showMessage(_nodeAskReview.get());
    showBottomCandys({_nodeNo.get(), _nodeYes.get()}, true);
    // The back candy hangs at the panel's top corner: sunk by the bottom candies' drop it
    // would land on the request's text, so it leaves the screen instead; yes and no close.
    if (getBackNode() != nullptr) {
        getBackNode()->setVisible(false);
    }
}

// Cross-fades from the stars to `message`. The fades run on the descendants, not on the two parent
// nodes, so `message` must also be made visible; its descendants are set to 0 in the same pass, so
// they do not flash up before fading in.
void RateMenuOwner::showMessage(engine::Node* message) {
    forEachDescendant(_nodeStars.get(), [](engine::Node* node) {
        node->runAction(engine::FadeOut::create(kMessageFadeDuration));
    });
    message->setVisible(true);
    forEachDescendant(message, [](engine::Node* node) {
        node->setOpacity(0);
        node->runAction(engine::FadeIn::create(kMessageFadeDuration));
    });
}

void RateMenuOwner::actionYes(Ref* sender, engine::Control::EventType /*event*/) {
    answerReview(sender, _nodeYes.get(), kEventReviewYes, true);
}

void RateMenuOwner::actionNo(Ref* sender, engine::Control::EventType /*event*/) {
    answerReview(sender, _nodeNo.get(), kEventReviewNo, false);
}

// The answer is logged at the tap, before the wobble, so it is counted even if the wobble does not
// run to its end.
void RateMenuOwner::answerReview(Ref* sender, engine::Node* candy, const char* event,
                                 bool openStore) {
    framework::AnalyticsManager::getInstance()->logEvent(framework::kAnalyticsCategoryApplication,
                                                         event);
    // `openStore` is captured by value because the callback runs after this call has returned.
    tapCandyButton(sender, candy, 1.0f, TapWobble::Any, [this, openStore] {
        if (openStore) {
            const std::string url = framework::StoreHelper::getInstance()->getURL(
                framework::StoreHelper::kURLStorePage);
            // An empty address is caught first and never passed to `openURL`. A failure is only
            // logged, and the popup is dismissed all the same.
            if (url.empty() || !framework::NativeHelper::getInstance()->openURL(url)) {
                engine::log("RateMenuOwner: the store page '%s' could not be opened",
                            url.c_str());
            }
        }
        dismiss(true);
    });
}

engine::Control::Handler RateMenuOwner::onResolveCCBCCControlSelector(
    Ref* target, const std::string& selectorName) {
    // A handler found by the base is returned at once; only names it left unresolved are compared
    // below.
    if (engine::Control::Handler handler =
            PopupMenuOwner::onResolveCCBCCControlSelector(target, selectorName)) {
        return handler;
    }
    if (target != this) {
        return {};
    }
    if (selectorName == "actionRate") {
        return guardControlHandler(
            [this](Ref* sender, engine::Control::EventType event) { actionRate(sender, event); });
    }
    if (selectorName == "actionYes") {
        return guardControlHandler(
            [this](Ref* sender, engine::Control::EventType event) { actionYes(sender, event); });
    }
    if (selectorName == "actionNo") {
        return guardControlHandler(
            [this](Ref* sender, engine::Control::EventType event) { actionNo(sender, event); });
    }
    return {};
}

bool RateMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                              engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    if (target != this) {
        return false;
    }
    // Pairs each member name with the field it fills, so one loop serves all five. A name not in
    // the table goes on to `assignStar`.
    const std::pair<const char*, engine::RefPtr<engine::Node>*> nodes[] = {
        {"_nodeYes", &_nodeYes},
        {"_nodeNo", &_nodeNo},
        {"_nodeStars", &_nodeStars},
        {"_nodeThanks", &_nodeThanks},
        {"_nodeAskReview", &_nodeAskReview}};
    for (const auto& [name, field] : nodes) {
        if (memberVariableName == name) {
            *field = node;
            return true;
        }
    }
    return assignStar(memberVariableName, node);
}

bool RateMenuOwner::assignStar(const std::string& memberVariableName, engine::Node* node) {
    // `rfind` with position 0 can match only at the start, so this is a prefix test.
    if (memberVariableName.rfind(kStarMemberPrefix, 0) != 0) {
        return false;
    }
    auto* star = dynamic_cast<engine::ControlButton*>(node);
    if (star == nullptr || star->getTag() < 1 || star->getTag() > kStarCount) {
        engine::log("RateMenuOwner: %s is not a star button tagged 1 to %d",
                    memberVariableName.c_str(), kStarCount);
        return false;
    }
    // The tag picks the slot, not the rest of the name. Of two stars with the same tag the later
    // replaces the earlier, and `init` then reports the tag that is missing.
    _stars[static_cast<std::size_t>(star->getTag() - 1)] = star;
    return true;
}

}  // namespace crumbleton
