#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by a distance. Moves of several actions on one node add up: each applies
// only its own change since its last update, and the end position is start + delta.
class MoveBy : public ActionInterval {
public:
    // A move by `delta` over `duration` seconds (autoreleased).
    static MoveBy* create(float duration, const Vec2& delta);

    // Sets duration and distance; always succeeds.
    bool initWithDuration(float duration, const Vec2& delta);

    // Remembers the target's position as the start.
    void startWithTarget(Node* target) override;

    // Places the target at start + delta * t.
    void update(float t) override;

    // The same move (autoreleased).
    MoveBy* clone() const override;

    // A move by -delta (autoreleased).
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;

    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Moves the target to a position; the last update puts it exactly there.
class MoveTo : public ActionInterval {
public:
    // A move to `position` over `duration` seconds (autoreleased).
    static MoveTo* create(float duration, const Vec2& position);

    // Sets duration and destination; always succeeds.
    bool initWithDuration(float duration, const Vec2& position);

    // Remembers the target's position as the start.
    void startWithTarget(Node* target) override;

    // Places the target at start * (1 - t) + end * t.
    void update(float t) override;

    // The same move (autoreleased).
    MoveTo* clone() const override;

protected:
    MoveTo() = default;

    Vec2 _end;
    Vec2 _start;
};

}  // namespace engine
