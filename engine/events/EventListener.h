#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners registered with the `EventDispatcher`. A listener is tied either to a
// node (scene-graph priority) or to a fixed priority, and the dispatcher retains it while it is
// registered.
class EventListener : public Ref {
public:
    // The kind of listener, which decides the events it receives.
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };

    // The kind of listener.
    Type getType() const { return _type; }

    // Whether the callbacks the dispatcher needs are set; unavailable listeners are rejected.
    virtual bool checkAvailable() const = 0;

    // A new, unregistered listener with the same callbacks and settings (autoreleased).
    virtual EventListener* clone() const = 0;

    // Turns the listener on or off; a disabled listener stays registered but receives nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }

    // Whether the listener is on (the default).
    bool isEnabled() const { return _enabled; }

    // Whether the listener was paused through `EventDispatcher::pauseEventListenersForTarget`.
    bool isPaused() const { return _paused; }

    // Whether the listener is registered with a dispatcher.
    bool isRegistered() const { return _registered; }

    // The node the listener is tied to, or null for a fixed-priority listener.
    Node* getAssociatedNode() const { return _node; }

    // The fixed priority (0 for a scene-graph listener).
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node* _node = nullptr;  ///< Not retained: a node removes its listeners when it is destroyed.
    int _fixedPriority = 0;
    std::uint64_t _addStamp = 0;  ///< order of addition; keeps additions out of a dispatch
};

}  // namespace engine
