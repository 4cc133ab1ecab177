/*
 * Creates and copies wheel listeners; `onMouseScroll` must be set before registration.
 */
#include "engine/events/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

bool EventListenerMouse::checkAvailable() const {
    return static_cast<bool>(onMouseScroll);
}

EventListenerMouse* EventListenerMouse::clone() const {
    // The copy starts enabled, even when this listener is disabled.
    auto* copy = create();
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

}  // namespace engine
