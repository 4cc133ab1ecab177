#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle the short way round (at most 180 degrees); the last update
// sets the rotation to exactly the given angle (which may differ from the running value by a
// multiple of 360 degrees).
class RotateTo : public ActionInterval {
public:
    // A turn to `degrees` (clockwise) over `duration` seconds (autoreleased).
    static RotateTo* create(float duration, float degrees);

    // Sets duration and end angle; always succeeds.
    bool initWithDuration(float duration, float degrees);

    // Remembers the target's rotation and picks the shorter direction.
    void startWithTarget(Node* target) override;

    // Sets the rotation to start + difference * t (the end angle itself at t = 1).
    void update(float t) override;

    // The same turn (autoreleased).
    RotateTo* clone() const override;

protected:
    RotateTo() = default;

    float _end = 0.0f;
    float _start = 0.0f;
    float _difference = 0.0f;
};

// Turns the target by an angle, ending at exactly start + angle.
class RotateBy : public ActionInterval {
public:
    // A turn by `degrees` (clockwise) over `duration` seconds (autoreleased).
    static RotateBy* create(float duration, float degrees);

    // Sets duration and angle; always succeeds.
    bool initWithDuration(float duration, float degrees);

    // Remembers the target's rotation.
    void startWithTarget(Node* target) override;

    // Sets the rotation to start + angle * t.
    void update(float t) override;

    // The same turn (autoreleased).
    RotateBy* clone() const override;

    // A turn by -angle (autoreleased).
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;

    float _angle = 0.0f;
    float _start = 0.0f;
};

}  // namespace engine
