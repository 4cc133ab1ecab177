#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Node.h"
#include "screens/MenuOwner.h"

namespace engine {
class FiniteTimeAction;
}  // namespace engine

namespace crumbleton {

// The effect every candy button plays when tapped.
inline constexpr const char* kSoundLick = "sounds/lick";

// A menu with the candy-button animations all menus share: the wobble of a tapped candy
// (a turn or a hop) and the bottom row of candies moving down out of the way and back.
//
// A candy tap is the start of the screen's one action: from the start of the wobble until
// its completion has run, the screen's input is held (see MenuOwner), so a second button or
// the back key cannot start another action meanwhile.
class CandyMenuOwner : public MenuOwner {
public:
    // What runs when a tap animation has reached its end.
    using Completion = std::function<void()>;

    // How far the bottom candies move down when hidden, in points.
    static constexpr float kBottomCandysOffset = 230.0f;
    // The length of the bottom candies' move, in seconds.
    static constexpr float kBottomCandysMoveDuration = 0.2f;
    // The length of the turning wobble, in seconds.
    static constexpr float kTapRotationDuration = 0.65f;
    // The length of the hop, in seconds.
    static constexpr float kTapJumpDuration = 0.45f;
    // The tag of a running tap animation.
    static constexpr int kCandyTapTag = 6501;
    // The tag of a running bottom-candy move.
    static constexpr int kBottomCandyMoveTag = 6502;

    // Plays the turn or the hop on `node` (drawn at random) and then `done`; `factor` scales
    // the amplitude.
    virtual void animateCandyTap(engine::Node* node, Completion done, float factor);
    // Turns `node` by 10, -15 and 5 degrees (times `factor`, in a random direction), back to
    // exactly its start angle, then runs `done`.
    virtual void animateCandyTapRotation(engine::Node* node, Completion done, float factor);
    // Lifts `node` by 30 points times `factor` and lets it bounce back to exactly its start
    // position, then runs `done`.
    virtual void animateCandyTapJump(engine::Node* node, Completion done, float factor);
    // Which wobble a candy button plays.
    enum class TapWobble {
        Any,   // the turn or the hop, drawn at random (`animateCandyTap`)
        Turn,  // the turn (`animateCandyTapRotation`)
    };
    // A candy button's tap: plays the lick, disables `sender` when it is a control, wobbles
    // `candy`; once the wobble is over, enables the sender again and runs `then` (if any).
    void tapCandyButton(Ref* sender, engine::Node* candy, float factor, TapWobble wobble,
                        Completion then);
    // Moves each node to 230 points below its shown position (animated: a 0.2 s eased move).
    virtual void hideBottomCandys(const std::vector<engine::Node*>& nodes, bool animated);
    // Moves each node back to its shown position (animated: a 0.2 s eased move).
    virtual void showBottomCandys(const std::vector<engine::Node*>& nodes, bool animated);

protected:
    CandyMenuOwner() = default;

private:
    void runTap(engine::Node* node, engine::FiniteTimeAction* wobble, Completion done);
    void moveBottomCandys(const std::vector<engine::Node*>& nodes, bool animated, float drop);
    engine::Vec2 shownPositionOf(engine::Node* node);

    // The position each bottom candy had when it was first moved: its shown position.
    std::vector<std::pair<engine::RefPtr<engine::Node>, engine::Vec2>> _shownPositions;
};

}  // namespace crumbleton
