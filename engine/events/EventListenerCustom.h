#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    // A listener for events named `eventName` that calls `callback` (autoreleased); null when
    // the callback is empty.
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    // The name of the events this listener receives.
    const std::string& getEventName() const { return _eventName; }

    // True when the callback is set.
    bool checkAvailable() const override;

    // A copy for the same name and callback (autoreleased).
    EventListenerCustom* clone() const override;

protected:
    EventListenerCustom(std::string eventName, std::function<void(EventCustom*)> callback);

private:
    friend class EventDispatcher;

    std::string _eventName;
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace engine
