/*
 * Builds two short effects, a pop and a shake, and hands them to PanelIcon::play, which cuts off a
 * running effect and restores the rest pose at the end. An effect is a set of parallel tracks for
 * scale, tint and, in the shake, position, all equally long. The tracks end at the rest values
 * themselves, so the closing reset causes no visible jump.
 */
#include "screens/widgets/ScoresIcon.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/math/Color.h"

namespace crumbleton {

namespace {

constexpr float kRise = 0.12f;
// 0.42 - 0.12 leaves 0.30 s; kAnimationDuration must stay above kRise, or this turns negative.
constexpr float kSettle = ScoresIcon::kAnimationDuration - kRise;
constexpr float kPopScale = 1.35f;
// Tangerine over the lemon star: a golden glint.
const engine::Color3B kGlint(255, 176, 96);
// 6 x 0.07 s = 0.42 s. Unlike kSettle, this does not follow kAnimationDuration, so the two must be
// changed together.
constexpr float kShakeStep = 0.07f;  // six steps make the whole animation
constexpr float kShakeDistance = 7.0f;
constexpr float kShrunkScale = 0.85f;
// Chocolate-tinged shade: the star dims while it shakes.
const engine::Color3B kDimmed(150, 112, 96);

}  // namespace

ScoresIcon* ScoresIcon::create() {
    auto* icon = new ScoresIcon();
    if (!icon->init()) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

ScoresIcon* ScoresIcon::create(engine::SpriteFrame* frame) {
    ScoresIcon* icon = create();
    if (icon != nullptr) {
        icon->setSpriteFrame(frame);
    }
    return icon;
}

void ScoresIcon::animateIncrease() {
    auto* scale = engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(kRise, kPopScale), 2.0f),
        engine::EaseBounceOut::create(engine::ScaleTo::create(kSettle, 1.0f)));
    auto* tint = engine::Sequence::create(engine::TintTo::create(kRise, kGlint),
                                          engine::TintTo::create(kSettle, engine::Color3B::WHITE));
    play(engine::Spawn::create(scale, tint));
}

void ScoresIcon::animateDecrease() {
    const engine::Vec2 right(kShakeDistance, 0.0f);
    const engine::Vec2 left(-kShakeDistance, 0.0f);
    // The moves are relative and must add up to zero. The offsets from the centre after each step
    // are -7, 7, -7, 7, -7 and 0, which is why the first and last moves are half as long as the
    // others.
    auto* shake = engine::Sequence::create(
        engine::MoveBy::create(kShakeStep, left), engine::MoveBy::create(kShakeStep, right * 2.0f),
        engine::MoveBy::create(kShakeStep, left * 2.0f),
        engine::MoveBy::create(kShakeStep, right * 2.0f),
        engine::MoveBy::create(kShakeStep, left * 2.0f), engine::MoveBy::create(kShakeStep, right));
    // One step to shrink, three held and two to recover make six, matching the shake; the tint
    // below keeps the same timing.
    auto* shrink = engine::Sequence::create(
        engine::ScaleTo::create(kShakeStep, kShrunkScale), engine::DelayTime::create(kShakeStep * 3),
        engine::ScaleTo::create(kShakeStep * 2, 1.0f));
    auto* dim = engine::Sequence::create(engine::TintTo::create(kShakeStep, kDimmed),
                                         engine::DelayTime::create(kShakeStep * 3),
                                         engine::TintTo::create(kShakeStep * 2,
                                                                engine::Color3B::WHITE));
    play(engine::Spawn::create(shake, shrink, dim));
}

}  // namespace crumbleton
