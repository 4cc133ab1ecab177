/*
 * Builds a panel icon and the alarm animation it plays. Both factories return an autoreleased icon
 * or null, and the one taking a frame goes through the plain one. The animation spawns three
 * strands side by side, rattle, swell and blush, each timed to fill kAnimationDuration, and hands
 * them to play().
 */
#include "screens/widgets/TimeIcon.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Vector.h"
#include "engine/math/Color.h"

namespace crumbleton {

namespace {

constexpr float kSwell = 0.15f;
constexpr float kShrink = 0.2f;
// The hold fills what the two ends leave: 0.9 - 0.15 - 0.2 = 0.55 s.
constexpr float kHold = TimeIcon::kAnimationDuration - kSwell - kShrink;
constexpr float kSwellScale = 1.25f;
// Cherry over the sky-blue watch: it turns alarm red.
const engine::Color3B kAlarm(255, 110, 120);
constexpr float kRattleAngle = 16.0f;
constexpr int kRattles = 6;
// Six whole steps and two half ones make seven, so a step lasts 0.9 / 7, about 0.129 s.
constexpr float kRattleStep = TimeIcon::kAnimationDuration / (kRattles + 1);

}  // namespace

TimeIcon* TimeIcon::create() {
    auto* icon = new TimeIcon();
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

TimeIcon* TimeIcon::create(engine::SpriteFrame* frame) {
    TimeIcon* icon = create();
    if (icon != nullptr) {
        icon->setSpriteFrame(frame);
    }
    return icon;
}

void TimeIcon::animateTimePassed() {
    // Half a step out to one side, whole steps across, half a step back to upright.
    engine::Vector<engine::FiniteTimeAction*> rattle;
    rattle.pushBack(engine::RotateTo::create(kRattleStep / 2.0f, -kRattleAngle));
    for (int i = 0; i < kRattles; ++i) {
        // A whole step covers 32 degrees and the opening half step 16, which keeps the speed even.
        // The last one, i = 5, ends at -16.
        rattle.pushBack(
            engine::RotateTo::create(kRattleStep, i % 2 == 0 ? kRattleAngle : -kRattleAngle));
    }
    rattle.pushBack(
        engine::EaseOut::create(engine::RotateTo::create(kRattleStep / 2.0f, 0.0f), 2.0f));
    auto* swell = engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(kSwell, kSwellScale), 2.0f),
        engine::DelayTime::create(kHold),
        engine::EaseIn::create(engine::ScaleTo::create(kShrink, 1.0f), 2.0f));
    auto* blush = engine::Sequence::create(engine::TintTo::create(kSwell, kAlarm),
                                           engine::DelayTime::create(kHold),
                                           engine::TintTo::create(kShrink, engine::Color3B::WHITE));
    play(engine::Spawn::create(engine::Sequence::create(rattle), swell, blush));
}

}  // namespace crumbleton
