/*
 * Keeps a touch's start, previous and current locations.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

Vec2 Touch::getDelta() const {
    return _location - _previousLocation;
}

void Touch::setLocation(const Vec2& location) {
    // Saved before the overwrite: moving from (10, 10) to (13, 14) gives a delta of (3, 4).
    _previousLocation = _location;
    _location = location;
}

}  // namespace engine
