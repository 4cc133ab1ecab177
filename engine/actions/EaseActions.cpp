/*
 * Wraps an interval action so that it receives a curved progress instead of the linear one.
 * ActionEase holds the shared part: it takes over the inner action's duration, passes start and
 * stop on, and sends each update through the virtual ease(). The subclasses supply the curve from
 * the easing functions, along with their rate or period, and their create() methods all finish
 * through one helper. Copies and reverses are built around a new inner action, so two eases do not
 * drive the same one.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/EaseFunctions.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Autoreleases a freshly made ease, or deletes it when it could not be set up.
template <typename T>
T* finish(T* ease, bool initialised) {
    if (!initialised) {
        // Nothing else refers to the ease yet, so it is deleted here rather than autoreleased.
        delete ease;
        return nullptr;
    }
    ease->autorelease();
    return ease;
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action, const char* ease) {
    if (action == nullptr) {
        log("%s: null action; nothing to ease", ease);
        return false;
    }
    _inner = action;
    // Easing changes the progress within the time, not the time itself, so both durations match.
    _duration = action->getDuration();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The inner action is driven through update() alone, not through its own step(). Its progress
    // may pass 1 on the way, as with the elastic curve.
    _inner->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    ease->_rate = rate;
    return finish(ease, ease->initWithAction(action, "EaseIn"));
}

float EaseIn::ease(float t) const {
    return easing::easeIn(t, _rate);
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    // A slow start played backwards is a slow finish, so the curve changes sides along with the
    // inner action.
    return reversed == nullptr ? nullptr : EaseOut::create(reversed, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    ease->_rate = rate;
    return finish(ease, ease->initWithAction(action, "EaseOut"));
}

float EaseOut::ease(float t) const {
    return easing::easeOut(t, _rate);
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed == nullptr ? nullptr : EaseIn::create(reversed, _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    ease->_rate = rate;
    return finish(ease, ease->initWithAction(action, "EaseInOut"));
}

float EaseInOut::ease(float t) const {
    return easing::easeInOut(t, _rate);
}

EaseInOut* EaseInOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseInOut* EaseInOut::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    // The curve is its own mirror image: with rate 2, progress 0.25 gives 0.125 and 0.75 gives
    // 0.875, which add up to 1.
    return reversed == nullptr ? nullptr : create(reversed, _rate);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* ease = new EaseBounceOut();
    return finish(ease, ease->initWithAction(action, "EaseBounceOut"));
}

float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}

EaseBounceOut* EaseBounceOut::clone() const {
    return create(_inner->clone());
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    // Replaced before it is stored, so getPeriod() and clones see the value in use.
    ease->_period = period > 0.0f ? period : 0.3f;
    if (period <= 0.0f) {
        log("EaseElasticOut: period %f is not positive, using 0.3", static_cast<double>(period));
    }
    return finish(ease, ease->initWithAction(action, "EaseElasticOut"));
}

float EaseElasticOut::ease(float t) const {
    return easing::elasticOut(t, _period);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return create(_inner->clone(), _period);
}

}  // namespace engine
