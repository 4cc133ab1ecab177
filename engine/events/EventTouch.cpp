/*
 * Stores the raw touch pointers as retaining references, in the given order.
 */
#include "engine/events/EventTouch.h"

namespace engine {

EventTouch::EventTouch(EventCode code, const std::vector<Touch*>& touches)
    : Event(Type::TOUCH), _code(code), _touches(touches.begin(), touches.end()) {}

}  // namespace engine
