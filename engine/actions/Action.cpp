/*
 * Supplies the default behaviour of actions: starting binds both target pointers, stopping clears
 * only the current one, and updating changes nothing.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::update(float /*time*/) {}

Action* Action::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

}  // namespace engine
