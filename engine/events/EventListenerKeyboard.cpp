/*
 * Creates and copies key listeners whose callbacks are filled in after `create`.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    // Either callback is enough, so the other may be empty when a key event arrives.
    return static_cast<bool>(onKeyPressed) || static_cast<bool>(onKeyReleased);
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace engine
