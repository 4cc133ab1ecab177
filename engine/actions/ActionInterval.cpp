#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Elapsed times this close below the duration count as the end (sums of float frame times).
constexpr double kTimeTolerance = 1e-5;
}  // namespace

float ActionInterval::getOvershoot() const {
    return _done ? static_cast<float>(std::max(0.0, _elapsed - _duration)) : 0.0f;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

void ActionInterval::step(float dt) {
    _elapsed += std::max(0.0f, dt);
    _done = _elapsed + kTimeTolerance >= _duration;
    const float t = _done ? 1.0f : std::clamp(static_cast<float>(_elapsed / _duration), 0.0f, 1.0f);
    update(t);
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

bool ActionInterval::initWithDuration(float duration, const char* action) {
    _duration = checkedDuration(duration, action);
    return true;
}

}  // namespace engine
