#include "engine/actions/ScaleActions.h"

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration, "ScaleTo");
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target != nullptr) {
        _target->setScale(_startX * (1.0f - t) + _endX * t, _startY * (1.0f - t) + _endY * t);
    }
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->ActionInterval::initWithDuration(duration, "ScaleBy");
    action->_factorX = factorX;
    action->_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    if (_factorX == 0.0f || _factorY == 0.0f) {
        log("ScaleBy: a scaling by 0 has no reverse");
        return nullptr;
    }
    return create(_duration, 1.0f / _factorX, 1.0f / _factorY);
}

}  // namespace engine
