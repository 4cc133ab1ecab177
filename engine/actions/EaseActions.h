#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner interval action with its progress reshaped by an easing curve. The curves end
// exactly at 1, so the inner action still ends on its exact end value.
class ActionEase : public ActionInterval {
public:
    // The action whose progress is eased.
    ActionInterval* getInnerAction() const { return _inner.get(); }

    // Starts the inner action too.
    void startWithTarget(Node* target) override;

    // Stops the inner action too.
    void stop() override;

    // Updates the inner action with the eased progress.
    void update(float t) override;

    // The eased progress for the linear progress `t`.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;

    // Takes the inner action (retained) and its duration; false (with a log line naming
    // `ease`) for a null action.
    bool initWithAction(ActionInterval* action, const char* ease);

    RefPtr<ActionInterval> _inner;
};

// Starts slowly and speeds up: progress t^rate.
class EaseIn : public ActionEase {
public:
    // `action` eased in with `rate` (2 is quadratic) (autoreleased); null for a null action.
    static EaseIn* create(ActionInterval* action, float rate);

    // t^rate.
    float ease(float t) const override;

    // A copy around a copy of the inner action (autoreleased).
    EaseIn* clone() const override;

    // The reversed inner action, eased out with the same rate (autoreleased); null when the
    // inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseIn() = default;

    float _rate = 2.0f;
};

// Starts fast and slows down: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    // `action` eased out with `rate` (autoreleased); null for a null action.
    static EaseOut* create(ActionInterval* action, float rate);

    // t^(1/rate).
    float ease(float t) const override;

    // A copy around a copy of the inner action (autoreleased).
    EaseOut* clone() const override;

    // The reversed inner action, eased in with the same rate (autoreleased); null when the
    // inner action has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseOut() = default;

    float _rate = 2.0f;
};

// Speeds up over the first half and slows down over the second.
class EaseInOut : public ActionEase {
public:
    // `action` eased in and out with `rate` (autoreleased); null for a null action.
    static EaseInOut* create(ActionInterval* action, float rate);

    // (2t)^rate / 2, then 1 - (2 - 2t)^rate / 2.
    float ease(float t) const override;

    // A copy around a copy of the inner action (autoreleased).
    EaseInOut* clone() const override;

    // The reversed inner action with the same (symmetric) easing (autoreleased); null when
    // the inner action has no reverse.
    EaseInOut* reverse() const override;

protected:
    EaseInOut() = default;

    float _rate = 2.0f;
};

// Falls onto the end and bounces (three decreasing bounces). It has no reverse.
class EaseBounceOut : public ActionEase {
public:
    // `action` with a bounce at the end (autoreleased); null for a null action.
    static EaseBounceOut* create(ActionInterval* action);

    // The bounce curve.
    float ease(float t) const override;

    // A copy around a copy of the inner action (autoreleased).
    EaseBounceOut* clone() const override;

protected:
    EaseBounceOut() = default;
};

// Overshoots the end and settles like a spring. It has no reverse.
class EaseElasticOut : public ActionEase {
public:
    // `action` with a springy end; `period` is the length of one oscillation as a fraction
    // of the duration (autoreleased); null for a null action.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    // The elastic curve.
    float ease(float t) const override;

    // The oscillation period.
    float getPeriod() const { return _period; }

    // A copy around a copy of the inner action (autoreleased).
    EaseElasticOut* clone() const override;

protected:
    EaseElasticOut() = default;

    float _period = 0.3f;
};

}  // namespace engine
