#pragma once

#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace engine {

// A key going down or up.
class EventKeyboard : public Event {
public:
    // The key codes, also reachable as `EventKeyboard::KeyCode`.
    using KeyCode = engine::KeyCode;

    // The event of `keyCode` being pressed (true) or released (false).
    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    // The key.
    KeyCode getKeyCode() const { return _keyCode; }

    // Whether the key went down (true) or up (false).
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

}  // namespace engine
