#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that lasts a known number of seconds (0 for an instant action).
class FiniteTimeAction : public Action {
public:
    // How long the action runs, in seconds.
    float getDuration() const { return _duration; }

    // Changes how long the action runs; a negative or non-finite value logs and becomes 0.
    void setDuration(float duration);

    // A new, unstarted copy (autoreleased).
    FiniteTimeAction* clone() const override = 0;

    // The action that undoes this one (autoreleased), or null when there is none.
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    // `duration` when it is usable; otherwise logs (naming `action`) and returns 0.
    static float checkedDuration(float duration, const char* action);

    float _duration = 0.0f;
};

}  // namespace engine
