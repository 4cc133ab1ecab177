#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for its duration and changes nothing (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    // A wait of `duration` seconds (autoreleased).
    static DelayTime* create(float duration);

    // Changes nothing.
    void update(float t) override;

    // The same wait (autoreleased).
    DelayTime* clone() const override;

    // The same wait (autoreleased): waiting backwards is waiting.
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
