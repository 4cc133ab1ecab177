#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        log("RepeatForever: null action; nothing to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->initWithAction(action);
    repeat->autorelease();
    return repeat;
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
    _innerRunning = true;
}

void RepeatForever::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (_target == nullptr) {
        return;
    }
    RefPtr<RepeatForever> keepAlive(this);
    _inner->step(dt);
    while (_target != nullptr && _inner->isDone()) {
        const float leftover = _inner->getOvershoot();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0.0f || leftover <= 0.0f) {
            break;  // the next round starts with the next frame
        }
        _inner->step(leftover);
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    if (reversed == nullptr) {
        log("RepeatForever: the repeated action has no reverse");
        return nullptr;
    }
    return create(reversed);
}

}  // namespace engine
