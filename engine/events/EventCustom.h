#pragma once

#include <string>
#include <utility>

#include "engine/events/Event.h"

namespace engine {

// A notification by name with an untyped pointer to data the sender owns.
class EventCustom : public Event {
public:
    // An event named `eventName` carrying `userData` (not owned, may be null).
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData) {}

    // The name the listeners registered for.
    const std::string& getEventName() const { return _eventName; }

    // The sender's data; valid only during the dispatch.
    void* getUserData() const { return _userData; }

    // Replaces the sender's data.
    void setUserData(void* userData) { _userData = userData; }

private:
    std::string _eventName;
    void* _userData;
};

}  // namespace engine
