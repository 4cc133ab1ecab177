/*
 * Passes start, step and update on to an inner action and funnels the end into report(). stop()
 * gets there with the inner action's done state, the destructor with false. Whichever comes first
 * empties _onDone, so the other finds nothing left to call.
 */
#include "engine/actions/ActionWithCompletion.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

ActionWithCompletion* ActionWithCompletion::create(Action* action, Completion onDone) {
    if (action == nullptr) {
        log("ActionWithCompletion: null action; reporting it as cut short");
        if (onDone) {
            onDone(false);
        }
        return nullptr;
    }
    auto* wrapper = new ActionWithCompletion();
    wrapper->_inner = action;
    wrapper->_onDone = std::move(onDone);
    wrapper->autorelease();
    return wrapper;
}

ActionWithCompletion::~ActionWithCompletion() {
    report(false);
}

void ActionWithCompletion::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
    _innerRunning = true;
}

void ActionWithCompletion::stop() {
    // The callback may drop the last other reference to this wrapper.
    RefPtr<ActionWithCompletion> keepAlive(this);
    // Read before the inner stop(), which could change the answer.
    const bool completed = _inner->isDone();
    if (_innerRunning) {
        // Cleared before the call, so a nested stop() does not stop the inner action twice.
        _innerRunning = false;
        _inner->stop();
    }
    Action::stop();
    report(completed);
}

void ActionWithCompletion::step(float dt) {
    if (_target == nullptr) {
        return;
    }
    RefPtr<ActionWithCompletion> keepAlive(this);
    _inner->step(dt);
}

bool ActionWithCompletion::isDone() const {
    return _inner->isDone();
}

void ActionWithCompletion::update(float time) {
    _inner->update(time);
}

ActionWithCompletion* ActionWithCompletion::clone() const {
    // After a report _onDone is empty, so a later copy has no callback.
    return create(_inner->clone(), _onDone);
}

void ActionWithCompletion::report(bool completed) {
    if (!_onDone) {
        return;
    }
    // Taken out first: the callback runs once even if it stops or releases this wrapper.
    Completion onDone = std::move(_onDone);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    _onDone = nullptr;
    onDone(completed);
}

}  // namespace engine
