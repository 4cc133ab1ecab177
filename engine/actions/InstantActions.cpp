#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float /*t*/) {
    if (_function) {
        // The function may stop and release this action; keep it (and the function) alive.
        RefPtr<CallFunc> keepAlive(this);
        _function();
    }
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

void RemoveSelf::update(float /*t*/) {
    if (_target != nullptr) {
        RefPtr<RemoveSelf> keepAlive(this);
        _target->removeFromParent(_cleanup);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float /*t*/) {
    if (_target != nullptr) {
        _target->setVisible(true);
    }
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float /*t*/) {
    if (_target != nullptr) {
        _target->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

}  // namespace engine
