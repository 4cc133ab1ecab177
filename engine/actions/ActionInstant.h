#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that takes no time: its first step applies it (`update(1)`) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    // Whether the action has been applied.
    bool isDone() const override { return _done; }

    // Starts the action; it is applied by the next step.
    void startWithTarget(Node* target) override;

    // Applies the action once.
    void step(float dt) override;

    // A new, unstarted copy (autoreleased).
    ActionInstant* clone() const override = 0;

    // The action that undoes this one (autoreleased), or null when there is none.
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

}  // namespace engine
