#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration, "RotateTo");
    _end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _difference = std::fmod(_end - _start, 360.0f);
    if (_difference > 180.0f) {
        _difference -= 360.0f;
    } else if (_difference < -180.0f) {
        _difference += 360.0f;
    }
}

void RotateTo::update(float t) {
    if (_target != nullptr) {
        _target->setRotation(t == 1.0f ? _end : _start + _difference * t);
    }
}

RotateTo* RotateTo::clone() const {
    return create(_duration, _end);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration, "RotateBy");
    _angle = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target != nullptr) {
        _target->setRotation(_start + _angle * t);
    }
}

RotateBy* RotateBy::clone() const {
    return create(_duration, _angle);
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_angle);
}

}  // namespace engine
