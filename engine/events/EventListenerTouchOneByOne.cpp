/*
 * Creates and copies touch listeners and answers whether one holds a claim on a touch.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    // Compares objects, not ids: ids are reused, so a new touch with id 0 does not match a claim
    // on an earlier one.
    return std::any_of(_claimedTouches.begin(), _claimedTouches.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

bool EventListenerTouchOneByOne::checkAvailable() const {
    // The other callbacks are optional, but without `onTouchBegan` no touch could be claimed.
    return static_cast<bool>(onTouchBegan);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

}  // namespace engine
