#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something the event dispatcher delivers to its listeners: a touch, a key, a turn of the mouse
// wheel or a custom event.
class Event : public Ref {
public:
    // The kind of event, which decides the listeners that receive it.
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    // The kind of event.
    Type getType() const { return _type; }

    // Stops the dispatch: no further listener receives this event.
    void stopPropagation() { _stopped = true; }

    // Whether a listener stopped the dispatch.
    bool isStopped() const { return _stopped; }

    // While a listener runs: the node that listener is tied to (null for fixed priority).
    Node* getCurrentTarget() const { return _currentTarget; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
