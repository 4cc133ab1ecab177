/*
 * Builds an interval in which only time passes: update() is empty, and clone() and reverse() both
 * make a new wait from _duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration, "DelayTime");
    action->autorelease();
    return action;
}

void DelayTime::update(float /*t*/) {}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}

DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

}  // namespace engine
