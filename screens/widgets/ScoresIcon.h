#pragma once

#include "screens/widgets/PanelIcon.h"

namespace crumbleton {

// The star beside the score: it pops up with a golden glint when the score grows and shakes,
// darkened, when it shrinks.
class ScoresIcon : public PanelIcon {
public:
    // An icon without a picture (autoreleased).
    static ScoresIcon* create();
    // An icon showing `frame` (autoreleased).
    static ScoresIcon* create(engine::SpriteFrame* frame);

    // The score grew: a quick scale pop with a warm tint (0.42 s).
    void animateIncrease();
    // The score shrank: a sideways shake, shrunk and darkened (0.42 s).
    void animateDecrease();

    static constexpr float kAnimationDuration = 0.42f;

protected:
    ScoresIcon() = default;
};

}  // namespace crumbleton
