#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class EventMouse;

// Receives the mouse events that are not touches (the wheel).
class EventListenerMouse : public EventListener {
public:
    // Called when the wheel turns.
    std::function<void(EventMouse*)> onMouseScroll;

    // A listener with no callbacks (autoreleased).
    static EventListenerMouse* create();

    // True when the scroll callback is set.
    bool checkAvailable() const override;

    // A copy with the same callback (autoreleased).
    EventListenerMouse* clone() const override;

protected:
    EventListenerMouse() : EventListener(Type::MOUSE) {}
};

}  // namespace engine
