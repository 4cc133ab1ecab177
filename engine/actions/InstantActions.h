#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once when it is applied.
class CallFunc : public ActionInstant {
public:
    // An action that calls `function` (autoreleased); an empty function does nothing.
    static CallFunc* create(std::function<void()> function);

    // Calls the function; it may stop this action or remove the target.
    void update(float t) override;

    // An action calling the same function (autoreleased).
    CallFunc* clone() const override;

protected:
    CallFunc() = default;

    std::function<void()> _function;
};

// Removes the target from its parent when it is applied.
class RemoveSelf : public ActionInstant {
public:
    // An action that removes its target; with `cleanup` the target's actions and timers stop.
    static RemoveSelf* create(bool cleanup = true);

    // Removes the target from its parent.
    void update(float t) override;

    // The same removal (autoreleased).
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;

    bool _cleanup = true;
};

// Makes the target visible when it is applied.
class Show : public ActionInstant {
public:
    // An action that shows its target (autoreleased).
    static Show* create();

    // Makes the target visible.
    void update(float t) override;

    // Another show (autoreleased).
    Show* clone() const override;

    // A hide (autoreleased).
    ActionInstant* reverse() const override;

protected:
    Show() = default;
};

// Makes the target invisible when it is applied.
class Hide : public ActionInstant {
public:
    // An action that hides its target (autoreleased).
    static Hide* create();

    // Makes the target invisible.
    void update(float t) override;

    // Another hide (autoreleased).
    Hide* clone() const override;

    // A show (autoreleased).
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
};

}  // namespace engine
