/*
 * Holds a panel's overlay settings and durations and runs its appearance and disappearance
 * animations. Each animation's completion waits in its own slot; `finishAnimation` empties the
 * slot and calls it, either from the callback at the end of the action or from
 * `breakAllAnimations` when the action is cut short. Starting either animation first breaks both.
 * The container goes through `startAppearing` and `startDisappearing`, which keep the back-key
 * entry in step with the hooks. The container pointer is a plain back reference, and
 * `onBackButton` does nothing while it is null.
 */
#include "framework/ui/ModalPanelContent.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/math/Vec4.h"
#include "framework/settings/ParseUtils.h"
#include "framework/ui/ModalPanelContainer.h"

namespace framework {

namespace {

// The period of the elastic ease of the appearance.
constexpr float kPresentElasticPeriod = 0.3f;

// A colour or opacity channel from a layout number: rounded and clamped to 0..255; a
// non-finite number is refused with a log line naming the property.
std::optional<std::uint8_t> channelFromNumber(double number, const std::string& property) {
    // This must come before the clamp: NaN would pass through `std::clamp`, and converting it to
    // an 8-bit integer is undefined. Infinity is refused here too, not clamped to 255.
    if (!std::isfinite(number)) {
        engine::log(
            "ModalPanelContent: the property \"%s\" holds a non-finite number and is "
            "not taken",
            property.c_str());
        return std::nullopt;
    }
    // Halves round away from zero: 127.5 gives 128, 300 gives 255 and -4 gives 0.
    return static_cast<std::uint8_t>(std::clamp(std::round(number), 0.0, 255.0));
}

// Zero is accepted as a duration. `what` only names the setting in the log line.
bool isUsableDuration(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return true;
    }
    engine::log(
        "ModalPanelContent: the %s duration %g is not a usable number of seconds and "
        "is ignored",
        what, static_cast<double>(seconds));
    return false;
}

}  // namespace

ModalPanelContent* ModalPanelContent::create() {
    auto* content = new ModalPanelContent();
    if (!content->init()) {
        delete content;
        return nullptr;
    }
    content->autorelease();
    return content;
}

bool ModalPanelContent::init() {
    if (!Node::init()) {
        return false;
    }
    // The fades act on this node alone; without cascading, its children would stay opaque while
    // the panel fades.
    setCascadeOpacityEnabled(true);
    return true;
}

bool ModalPanelContent::onAssignCCBMemberVariable(engine::Ref*, const std::string&, engine::Node*) {
    return false;
}

bool ModalPanelContent::onAssignCCBCustomProperty(engine::Ref*, const std::string& name,
                                                  const engine::Value& value) {
    if (name == "CustomOverlay") {
        setCustomOverlay(value.asBool());
        return true;
    }
    if (name == "OverlayOpacity") {
        const auto opacity = channelFromNumber(value.asDouble(), name);
        if (opacity) {
            setOverlayOpacity(*opacity);
        }
        return opacity.has_value();
    }
    if (name == "OverlayColor") {
        // A negative first number means "no colour"; the others are clamped like it.
        const engine::Vec4 numbers =
            parseVec4(value.asString(), engine::Vec4(-1.0f, -1.0f, -1.0f, -1.0f));
        // Only a finite negative is turned down silently; negative infinity goes on to
        // `channelFromNumber`, which logs it. For example, numbers 300, -5, 12.4 give the colour
        // (255, 0, 12), while -1 in first place leaves the colour alone. The fourth number is not
        // used.
        if (std::isfinite(numbers.x) && numbers.x < 0.0f) {
            return false;
        }
        // All three channels are converted before any is tested, so each bad one gets its log line
        // and the colour is never set in part.
        const auto red = channelFromNumber(numbers.x, name);
        const auto green = channelFromNumber(numbers.y, name);
        const auto blue = channelFromNumber(numbers.z, name);
        if (!red || !green || !blue) {
            return false;
        }
        setOverlayColor(engine::Color3B(*red, *green, *blue));
        return true;
    }
    if (name == "AppearenceDuration" || name == "DisappearenceDuration") {
        const float seconds = value.asFloat();
        // The setter makes the same check but returns nothing, so testing here is what lets the
        // refusal be reported to the caller.
        if (!isUsableDuration(seconds,
                              name == "AppearenceDuration" ? "appearance" : "disappearance")) {
            return false;
        }
        if (name == "AppearenceDuration") {
            setAppearenceDuration(seconds);
        } else {
            setDisappearenceDuration(seconds);
        }
        return true;
    }
    return false;
}

ModalPanelContainer* ModalPanelContent::getContainer() const {
    return _container;
}

void ModalPanelContent::setContainer(ModalPanelContainer* container) {
    _container = container;
}

bool ModalPanelContent::getCustomOverlay() const {
    return _customOverlay;
}

// Only stores the flag; an overlay already on screen does not change until the container's
// `updateOverlay` reads it. The other overlay setters work the same way.
void ModalPanelContent::setCustomOverlay(bool customOverlay) {
    _customOverlay = customOverlay;
}

std::uint8_t ModalPanelContent::getOverlayOpacity() const {
    return _overlayOpacity;
}

void ModalPanelContent::setOverlayOpacity(std::uint8_t opacity) {
    _overlayOpacity = opacity;
}

const engine::Color3B& ModalPanelContent::getOverlayColor() const {
    return _overlayColor;
}

void ModalPanelContent::setOverlayColor(const engine::Color3B& color) {
    _overlayColor = color;
}

engine::SpriteFrame* ModalPanelContent::getOverlaySpriteFrame() const {
    return _overlaySpriteFrame.get();
}

void ModalPanelContent::setOverlaySpriteFrame(engine::SpriteFrame* frame) {
    _overlaySpriteFrame = frame;
}

float ModalPanelContent::getAppearenceDuration() const {
    return _appearenceDuration;
}

void ModalPanelContent::setAppearenceDuration(float seconds) {
    if (isUsableDuration(seconds, "appearance")) {
        _appearenceDuration = seconds;
    }
}

float ModalPanelContent::getDisappearenceDuration() const {
    return _disappearenceDuration;
}

void ModalPanelContent::setDisappearenceDuration(float seconds) {
    if (isUsableDuration(seconds, "disappearance")) {
        _disappearenceDuration = seconds;
    }
}

const ModalPanelContent::AppearenceHook& ModalPanelContent::getOnPresented() const {
    return _onPresented;
}

void ModalPanelContent::setOnPresented(AppearenceHook hook) {
    _onPresented = std::move(hook);
}

const ModalPanelContent::AppearenceHook& ModalPanelContent::getOnDismissed() const {
    return _onDismissed;
}

void ModalPanelContent::setOnDismissed(AppearenceHook hook) {
    _onDismissed = std::move(hook);
}

// Stopping an action also discards the callback at its end, so the completions are called by hand.
// Both actions are stopped first, so no completion runs with an old animation still going. Actions
// with other tags are left running.
void ModalPanelContent::breakAllAnimations() {
    stopAllActionsByTag(kPresentAnimationTag);
    stopAllActionsByTag(kDismissAnimationTag);
    finishAnimation(_presentCompletion);
    finishAnimation(_dismissCompletion);
}

void ModalPanelContent::animatePresent(AnimationCompletion done) {
    // Breaking comes before the new completion is stored; the other way round, `done` would
    // replace the pending one and be called at once.
    breakAllAnimations();
    _presentCompletion = std::move(done);
    runAnimation(prepareForPresentAnimation(), kPresentAnimationTag, _presentCompletion);
}

void ModalPanelContent::animateDismiss(AnimationCompletion done) {
    breakAllAnimations();
    _dismissCompletion = std::move(done);
    runAnimation(prepareForDismissAnimation(), kDismissAnimationTag, _dismissCompletion);
}

// `slot` must be a member of this object: the callback keeps a reference to it after this call
// returns.
void ModalPanelContent::runAnimation(engine::FiniteTimeAction* action, int tag,
                                     AnimationCompletion& slot) {
    // The action manager retains this node while the action runs, so the call may use it.
    auto* sequence =
        action != nullptr
            ? engine::Sequence::create(
                  action, engine::CallFunc::create([this, &slot] { finishAnimation(slot); }))
            : nullptr;
    // An override may return a null action. The completion then runs before `animatePresent` or
    // `animateDismiss` returns, so callers must be ready for that.
    if (sequence == nullptr) {
        engine::log("ModalPanelContent: no animation to run; it ends at once");
        finishAnimation(slot);
        return;
    }
    // The tag sits on the whole sequence, so stopping by tag removes the animation and its
    // callback together.
    sequence->setTag(tag);
    runAction(sequence);
}

void ModalPanelContent::finishAnimation(AnimationCompletion& slot) {
    // The slot is emptied before the call, so a completion runs once at most, even if it breaks
    // the animations or starts a new one. The local copy keeps the function alive while it runs.
    AnimationCompletion completion = std::exchange(slot, nullptr);
    if (completion) {
        completion(this);
    }
}

void ModalPanelContent::beforePresent(bool, AppearenceReason) {}

void ModalPanelContent::afterPresent(bool, AppearenceReason reason) {
    // Calling an empty `std::function` would throw, so an unset hook is skipped.
    if (_onPresented) {
        _onPresented(this, reason);
    }
}

void ModalPanelContent::beforeDismiss(bool, AppearenceReason) {}

void ModalPanelContent::afterDismiss(bool, AppearenceReason reason) {
    if (_onDismissed) {
        _onDismissed(this, reason);
    }
}

engine::FiniteTimeAction* ModalPanelContent::prepareForPresentAnimation() {
    // The scale action starts from the node's current scale, so the zero must be set before it
    // runs. The ease wraps both actions, so the fade follows the eased progress too.
    setScale(0.0f);
    setOpacity(0);
    return engine::EaseElasticOut::create(
        engine::Spawn::create(engine::ScaleTo::create(_appearenceDuration, 1.0f),
                              engine::FadeIn::create(_appearenceDuration / 3.0f)),
        kPresentElasticPeriod);
}

// No starting look is set, so a panel interrupted while appearing leaves from the look it has
// reached. It ends at scale 0 and opacity 0, which `applyPresentedLook` undoes for an appearance
// without animation.
engine::FiniteTimeAction* ModalPanelContent::prepareForDismissAnimation() {
    return engine::Spawn::create(engine::FadeOut::create(_disappearenceDuration),
                                 engine::ScaleTo::create(_disappearenceDuration, 0.0f));
}

void ModalPanelContent::applyPresentedLook() {
    setScale(1.0f);
    setOpacity(255);
}

// An empty name removes the entry at once, while a new name is only stored and gets registered at
// the next `startAppearing`.
void ModalPanelContent::setBackButtonName(const std::string& name) {
    _backButtonName = name;
    if (name.empty()) {
        _backButton.remove();
    }
}

void ModalPanelContent::onBackButton() {
    if (_container != nullptr) {
        _container->popOrDismiss(true);
    }
}

void ModalPanelContent::startAppearing(bool animated, AppearenceReason reason) {
    if (!_backButtonName.empty()) {
        _backButton.add(_backButtonName, [this] { onBackButton(); });
    }
    beforePresent(animated, reason);
}

void ModalPanelContent::startDisappearing(bool animated, AppearenceReason reason) {
    _backButton.remove();
    beforeDismiss(animated, reason);
}

void ModalPanelContent::cleanup() {
    // The base cleanup stops the node's actions first, so no end callback can reach the slots
    // afterwards.
    Node::cleanup();
    _presentCompletion = nullptr;
    _dismissCompletion = nullptr;
}

}  // namespace framework
