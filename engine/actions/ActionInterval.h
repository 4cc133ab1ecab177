#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each `step` adds the frame's seconds to the elapsed
// time and calls `update` with the progress t = elapsed / duration in [0, 1].
//
// Every frame counts, the first one included: an action stepped by frames that add up to its
// duration is done after the last of them, and that last `update` is exactly t = 1 (elapsed
// times within 10 microseconds of the duration count as reached, against float rounding).
// A zero-duration action finishes on its first step with t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    // Seconds run since the action started.
    float getElapsed() const { return static_cast<float>(_elapsed); }

    // Seconds run beyond the duration by the last step (0 while the action runs).
    float getOvershoot() const;

    // Whether the duration has been reached.
    bool isDone() const override { return _done; }

    // Starts from the beginning: no time elapsed.
    void startWithTarget(Node* target) override;

    // Advances by `dt` seconds (negative counts as 0) and applies the new progress.
    void step(float dt) override;

    // A new, unstarted copy (autoreleased).
    ActionInterval* clone() const override = 0;

    // The action that undoes this one (autoreleased), or null when there is none.
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;

    // Sets the duration (see `checkedDuration`); always succeeds.
    bool initWithDuration(float duration, const char* action);

private:
    double _elapsed = 0.0;
    bool _done = false;
};

}  // namespace engine
