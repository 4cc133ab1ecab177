#pragma once

#include "screens/widgets/PanelIcon.h"

namespace crumbleton {

// The stopwatch beside the time: it rings like an alarm clock when the round's time passes
// the best time of its configuration.
class TimeIcon : public PanelIcon {
public:
    // An icon without a picture (autoreleased).
    static TimeIcon* create();
    // An icon showing `frame` (autoreleased).
    static TimeIcon* create(engine::SpriteFrame* frame);

    // The best time has passed: the watch swells, blushes cherry and rattles from side to
    // side (0.9 s).
    void animateTimePassed();

    static constexpr float kAnimationDuration = 0.9f;

protected:
    TimeIcon() = default;
};

}  // namespace crumbleton
