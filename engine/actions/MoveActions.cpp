#include "engine/actions/MoveActions.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration, "MoveBy");
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void MoveBy::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // Take over whatever else moved the node since our last update.
    _start += _target->getPosition() - _previous;
    const Vec2 position = _start + _delta * t;
    _target->setPosition(position);
    _previous = position;
}

MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration, "MoveTo");
    _end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target != nullptr) {
        _target->setPosition(_start * (1.0f - t) + _end * t);
    }
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}

}  // namespace engine
