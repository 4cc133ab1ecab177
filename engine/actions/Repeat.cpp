#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (action == nullptr) {
        log("Repeat: null action; no repeat made");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    _inner = action;
    _times = times;
    _duration = action->getDuration() * static_cast<float>(times);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (_target == nullptr || _completed >= _times) {
        return;
    }
    RefPtr<Repeat> keepAlive(this);
    const bool instant = _inner->getDuration() <= 0.0f;
    // The round reached: every round at once for an instant action.
    const float position = instant ? static_cast<float>(_times) : t * static_cast<float>(_times);
    while (_completed + 1 < _times && position >= static_cast<float>(_completed + 1)) {
        _inner->update(1.0f);
        if (_target == nullptr) {
            return;  // the action stopped the repeat
        }
        _inner->stop();
        ++_completed;
        _inner->startWithTarget(_target);
    }
    if (instant) {
        _inner->update(1.0f);
        ++_completed;  // all rounds done; later updates change nothing
        return;
    }
    float local = position - static_cast<float>(_completed);
    if (_completed > 0) {
        local = std::max(local, 0.0f);
    }
    if (_completed + 1 < _times) {
        local = std::min(local, 1.0f);
    }
    _inner->update(local);
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    if (reversed == nullptr) {
        log("Repeat: the repeated action has no reverse");
        return nullptr;
    }
    return create(reversed, _times);
}

}  // namespace engine
