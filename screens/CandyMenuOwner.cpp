/*
 * Animates candy buttons and the bottom row of candies for the menus built on this class. A tap
 * goes from tapCandyButton through a turn or a hop into runTap, which holds the screen's input,
 * restores the rest pose and then runs the completion. The bottom row works apart from that: each
 * candy's first known position is remembered, and hiding or showing moves it relative to that. The
 * two kinds of animation carry different tags, so stopping one on a node leaves the other running.
 */
#include "screens/CandyMenuOwner.h"

#include <cstdlib>
#include <utility>

#include "engine/actions/ActionWithCompletion.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/Control.h"
#include "framework/sound/SoundManager.h"

namespace crumbleton {

void CandyMenuOwner::tapCandyButton(Ref* sender, engine::Node* candy, float factor,
                                    TapWobble wobble, Completion then) {
    framework::SoundManager::getInstance()->playEffect(kSoundLick, false, 1.0f);
    // The completion captures this reference, so the button still exists when the wobble ends; a
    // sender that is no control leaves it null.
    engine::RefPtr<engine::Control> button(dynamic_cast<engine::Control*>(sender));
    if (button) {
        button->setEnabled(false);
    }
    // The button is enabled before the follow-up runs, so the follow-up may disable it again
    // without being overruled.
    Completion done = [button, then = std::move(then)] {
        if (button) {
            button->setEnabled(true);
        }
        if (then) {
            then();
        }
    };
    if (wobble == TapWobble::Turn) {
        animateCandyTapRotation(candy, std::move(done), factor);
    } else {
        animateCandyTap(candy, std::move(done), factor);
    }
}

void CandyMenuOwner::animateCandyTap(engine::Node* node, Completion done, float factor) {
    if (lrand48() % 2 == 0) {
        animateCandyTapRotation(node, std::move(done), factor);
    } else {
        animateCandyTapJump(node, std::move(done), factor);
    }
}

void CandyMenuOwner::animateCandyTapRotation(engine::Node* node, Completion done, float factor) {
    if (node == nullptr) {
        engine::log("CandyMenuOwner: no candy to turn; running its completion at once");
        if (done) {
            done();
        }
        return;
    }
    // One random sign and the factor scale all three turns, which add up to zero: with factor 0.5
    // and a positive sign they are 5, -7.5 and 2.5 degrees. A changed angle must keep that sum, or
    // the candy jumps when its start angle is restored.
    const float turn = (lrand48() % 2 == 1 ? 1.0f : -1.0f) * factor;
    auto* wobble = engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateBy::create(0.15f, 10.0f * turn), 2.0f),
        engine::EaseInOut::create(engine::RotateBy::create(0.2f, -15.0f * turn), 2.0f),
        engine::EaseBounceOut::create(engine::RotateBy::create(0.3f, 5.0f * turn)));
    runTap(node, wobble, std::move(done));
}

void CandyMenuOwner::animateCandyTapJump(engine::Node* node, Completion done, float factor) {
    if (node == nullptr) {
        engine::log("CandyMenuOwner: no candy to lift; running its completion at once");
        if (done) {
            done();
        }
        return;
    }
    // The two moves cancel out: factor 0.5 lifts the candy by 15 points and drops it by 15.
    auto* hop = engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveBy::create(0.15f, engine::Vec2(0.0f, 30.0f * factor)),
                                  2.0f),
        engine::EaseBounceOut::create(
            engine::MoveBy::create(0.3f, engine::Vec2(0.0f, -30.0f * factor))));
    runTap(node, hop, std::move(done));
}

void CandyMenuOwner::runTap(engine::Node* node, engine::FiniteTimeAction* wobble, Completion done) {
    // A tap still running on this candy ends first, so the new one starts from the rest pose.
    node->stopAllActionsByTag(kCandyTapTag);
    // Read after the stop above, and before the new action can change either value.
    const float startAngle = node->getRotation();
    const engine::Vec2 startPosition = node->getPosition();
    // Keeps this menu alive while the action's callback refers to it. This retain and the input
    // hold are both undone at the end of that callback.
    retain();
    holdInput();
    engine::RefPtr<engine::Node> candy(node);
    auto* tap = engine::ActionWithCompletion::create(
        wobble, [this, candy, startAngle, startPosition, done = std::move(done)](bool completed) {
            // Relative turns and moves add up to the start only up to rounding; end exactly.
            candy->setRotation(startAngle);
            candy->setPosition(startPosition);
            // Cut short (the screen went away), the action is not performed.
            if (completed && done) {
                done();
            }
            // Comes after the completion, so input stays held while it runs, and outside the
            // condition, so a tap cut short gives the input back too. The autorelease that follows
            // defers the drop of the reference, so the menu is not destroyed in the middle of its
            // own callback.
            releaseInput();
            autorelease();
        });
    if (tap != nullptr) {
        tap->setTag(kCandyTapTag);
        node->runAction(tap);
    }
}

void CandyMenuOwner::hideBottomCandys(const std::vector<engine::Node*>& nodes, bool animated) {
    moveBottomCandys(nodes, animated, kBottomCandysOffset);
}

void CandyMenuOwner::showBottomCandys(const std::vector<engine::Node*>& nodes, bool animated) {
    moveBottomCandys(nodes, animated, 0.0f);
}

void CandyMenuOwner::moveBottomCandys(const std::vector<engine::Node*>& nodes, bool animated,
                                      float drop) {
    for (engine::Node* node : nodes) {
        if (node == nullptr) {
            continue;
        }
        // Targets are measured from the remembered position, not the current one, so hiding twice
        // does not sink a candy further: shown at y = 100, it goes to -130 both times, and a drop
        // of 0 brings it back to 100.
        const engine::Vec2 shown = shownPositionOf(node);
        const engine::Vec2 target(shown.x, shown.y - drop);
        // Ends an earlier move first, also in the unanimated case, where it would otherwise carry
        // the node away from the position just set.
        node->stopAllActionsByTag(kBottomCandyMoveTag);
        if (animated) {
            auto* move = engine::EaseIn::create(
                engine::MoveTo::create(kBottomCandysMoveDuration, target), 2.0f);
            move->setTag(kBottomCandyMoveTag);
            node->runAction(move);
        } else {
            node->setPosition(target);
        }
    }
}

engine::Vec2 CandyMenuOwner::shownPositionOf(engine::Node* node) {
    for (const auto& [candy, position] : _shownPositions) {
        if (candy.get() == node) {
            return position;
        }
    }
    // The first call for a node takes wherever it stands as its shown position, so that call must
    // come while the candy is in its normal place. Later changes to the layout are not picked up.
    _shownPositions.emplace_back(node, node->getPosition());
    return node->getPosition();
}

}  // namespace crumbleton
