/*
 * Turns a step into one update(1) and marks the action done; starting again clears that mark.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    _done = true;
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const {
    return nullptr;
}

}  // namespace engine
