#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger (or the pressed mouse) from touch-down to touch-up. Locations are in design
// (world) coordinates: the platform converts window pixels before it reports a touch.
class Touch : public Ref {
public:
    // A touch with the platform's `id` that starts at `location` (start, previous and current
    // location are all `location`).
    Touch(int id, const Vec2& location);

    // The platform's id of the finger; ids are reused after a touch ends.
    int getId() const { return _id; }

    // Where the touch is now.
    const Vec2& getLocation() const { return _location; }

    // Where the touch was before its last move (the start location before any move).
    const Vec2& getPreviousLocation() const { return _previousLocation; }

    // Where the touch began.
    const Vec2& getStartLocation() const { return _startLocation; }

    // The last move: location minus previous location.
    Vec2 getDelta() const;

    // Moves the touch: the current location becomes the previous one.
    void setLocation(const Vec2& location);

private:
    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
