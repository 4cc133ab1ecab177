#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

// A phase of one or more touches; the dispatcher hands each touch to the listeners one by one.
class EventTouch : public Event {
public:
    // The phase of the touches.
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    // An event of `code` for the given touches (retained for the event's lifetime).
    EventTouch(EventCode code, const std::vector<Touch*>& touches);

    // The phase of the touches.
    EventCode getEventCode() const { return _code; }

    // The touches of this event, in the order the platform reported them.
    const std::vector<RefPtr<Touch>>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<RefPtr<Touch>> _touches;
};

}  // namespace engine
