#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Node.h"

namespace engine {

class Event;
class Touch;

// Base of the interactive widgets: a node with an enabled, highlighted and selected state
// that turns touches into control events for the handlers registered on it.
//
// While the control runs on the running scene it listens to touches one by one (with the
// scene-graph priority of the control) and claims a touch that begins inside its content
// rectangle while it is enabled and it and all its ancestors are visible. A claimed touch is
// swallowed: listeners below the control never see it. A touch that begins on a disabled or
// hidden control is left to the others.
//
// Events of a claimed touch: TOUCH_DOWN when it begins (the control turns highlighted);
// while it moves DRAG_INSIDE / DRAG_OUTSIDE, or DRAG_ENTER / DRAG_EXIT when it crosses the
// edge (highlighted follows whether the touch is inside); at the end TOUCH_UP_INSIDE or
// TOUCH_UP_OUTSIDE; TOUCH_CANCEL when the platform cancels it. A control disabled while it
// holds a touch sends nothing more for that touch. VALUE_CHANGED is for subclasses to send.
class Control : public Node {
public:
    // Control events as bit flags: handlers register for several at once with `|`.
    enum class EventType : std::uint32_t {
        TOUCH_DOWN = 1u << 0,
        DRAG_INSIDE = 1u << 1,
        DRAG_OUTSIDE = 1u << 2,
        DRAG_ENTER = 1u << 3,
        DRAG_EXIT = 1u << 4,
        TOUCH_UP_INSIDE = 1u << 5,
        TOUCH_UP_OUTSIDE = 1u << 6,
        TOUCH_CANCEL = 1u << 7,
        VALUE_CHANGED = 1u << 8,
    };

    // The state a control shows; used as a key by subclasses (pictures per state).
    enum class State { NORMAL, HIGHLIGHTED, DISABLED, SELECTED };

    // Receives the control that sent the event and the one event (a single bit).
    using Handler = std::function<void(Ref* sender, EventType event)>;

    // An enabled, empty control (autoreleased).
    static Control* create();

    bool init() override;

    // Calls `handler` for every event of `events` sent from now on. `target` only groups
    // handlers for removal; it is not retained and may be null.
    void addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events);
    // Removes the handlers registered by `target` for any of `events` (a handler registered
    // for several events keeps the others). A null target removes the handlers of every target.
    void removeTargetWithActionForControlEvents(Ref* target, EventType events);
    // Calls the handlers of every event in `events`, in the order of the bits, and for one
    // event in the order they were registered. A handler removed meanwhile is not called.
    void sendActionsForControlEvents(EventType events);

    // Turns touch handling on or off; a disabled control shows the DISABLED state.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Marks the control selected (shown as SELECTED while enabled and not highlighted).
    virtual void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Marks the control highlighted (normally done by the touch handling).
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // The state shown: DISABLED, else HIGHLIGHTED, else SELECTED, else NORMAL.
    State getState() const;

    // Whether the touch lies inside the content rectangle (in the control's own space, so
    // rotation and scale are honoured).
    virtual bool isTouchInside(const Touch* touch) const;
    // Whether the control and every ancestor are visible.
    bool hasVisibleParents() const;

    // Touch handling; subclasses may extend it (call the base).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Starts listening to touches.
    void onEnter() override;
    // Stops listening to touches (a touch held at that moment is dropped without events).
    void onExit() override;

    ~Control() override;

protected:
    Control() = default;

    // Called after a change of state so that subclasses update their look.
    virtual void needsLayout() {}

private:
    struct Registration {
        std::uint64_t id;
        Ref* target;
        Handler handler;
        std::uint32_t events;
    };
    void stopListening();

    std::vector<Registration> _registrations;
    std::uint64_t _nextRegistrationId = 1;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    bool _tracking = false;  ///< holds a claimed touch
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr Control::EventType operator&(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(b));
}
// Whether `events` holds any bit of `event`.
constexpr bool hasEvent(Control::EventType events, Control::EventType event) {
    return (static_cast<std::uint32_t>(events) & static_cast<std::uint32_t>(event)) != 0;
}

}  // namespace engine
