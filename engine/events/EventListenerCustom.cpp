/*
 * Builds listeners for one custom event name; `create` turns an empty callback into a log line and
 * null, so callers must check its result before using it.
 */
#include "engine/events/EventListenerCustom.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    if (!callback) {
        log("EventListenerCustom: no callback for custom event \"%s\"", eventName.c_str());
        return nullptr;
    }
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerCustom::EventListenerCustom(std::string eventName,
                                         std::function<void(EventCustom*)> callback)
    : EventListener(Type::CUSTOM),
      _eventName(std::move(eventName)),
      _onCustomEvent(std::move(callback)) {}

bool EventListenerCustom::checkAvailable() const {
    return static_cast<bool>(_onCustomEvent);
}

EventListenerCustom* EventListenerCustom::clone() const {
    // Goes straight to the constructor, so the result is never null, even without a callback. The
    // copy starts enabled, unpaused and unregistered, whatever the state of this one.
    auto* copy = new EventListenerCustom(_eventName, _onCustomEvent);
    copy->autorelease();
    return copy;
}

}  // namespace engine
