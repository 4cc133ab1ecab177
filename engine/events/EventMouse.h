#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"

namespace engine {

// A mouse event that is not a touch: the left button and the pointer's moves already arrive as
// the single touch, so this carries only what a touch cannot, the turns of the wheel.
class EventMouse : public Event {
public:
    // What happened.
    enum class MouseEventType { SCROLL };

    // The wheel turned by `scrollX`, `scrollY` notches while the pointer was at `location`
    // (design coordinates). Positive y is a turn away from the user (the content above comes
    // into view), positive x a turn to the right.
    EventMouse(MouseEventType type, const Vec2& location, float scrollX, float scrollY)
        : Event(Type::MOUSE),
          _mouseEventType(type),
          _location(location),
          _scrollX(scrollX),
          _scrollY(scrollY) {}

    MouseEventType getMouseEventType() const { return _mouseEventType; }
    // Where the pointer was, in design coordinates.
    const Vec2& getLocation() const { return _location; }
    // Notches turned to the right (negative: to the left).
    float getScrollX() const { return _scrollX; }
    // Notches turned away from the user (negative: towards the user).
    float getScrollY() const { return _scrollY; }

private:
    MouseEventType _mouseEventType;
    Vec2 _location;
    float _scrollX;
    float _scrollY;
};

}  // namespace engine
