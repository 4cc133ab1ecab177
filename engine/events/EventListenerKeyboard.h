#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

namespace engine {

class Event;

// Receives key presses and releases (the hardware back key arrives as a key too).
class EventListenerKeyboard : public EventListener {
public:
    // Called when a key goes down.
    std::function<void(KeyCode, Event*)> onKeyPressed;
    // Called when a key goes up.
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // A listener with no callbacks (autoreleased).
    static EventListenerKeyboard* create();

    // True when at least one callback is set.
    bool checkAvailable() const override;

    // A copy with the same callbacks (autoreleased).
    EventListenerKeyboard* clone() const override;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
