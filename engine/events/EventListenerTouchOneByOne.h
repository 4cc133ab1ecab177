#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Event;

// Receives touches one at a time. `onTouchBegan` claims a touch by returning true; only the
// listeners that claimed a touch receive its moves, end and cancellation.
class EventListenerTouchOneByOne : public EventListener {
public:
    // Called when a touch begins; return true to claim the touch.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    // Called when a claimed touch moves.
    std::function<void(Touch*, Event*)> onTouchMoved;
    // Called when a claimed touch ends.
    std::function<void(Touch*, Event*)> onTouchEnded;
    // Called when the platform cancels a claimed touch.
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A listener with no callbacks and swallowing off (autoreleased).
    static EventListenerTouchOneByOne* create();

    // When on, a touch this listener claims reaches no listener of lower priority.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }

    // Whether claimed touches are swallowed (off by default).
    bool isSwallowTouches() const { return _swallowTouches; }

    // Whether this listener holds a claim on the touch (between began and ended/cancelled).
    bool hasClaimed(const Touch* touch) const;

    // True when `onTouchBegan` is set.
    bool checkAvailable() const override;

    // A copy with the same callbacks and swallowing, holding no claims (autoreleased).
    EventListenerTouchOneByOne* clone() const override;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    friend class EventDispatcher;

    bool _swallowTouches = false;
    std::vector<RefPtr<Touch>> _claimedTouches;
};

}  // namespace engine
