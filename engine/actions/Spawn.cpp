/*
 * Runs a set of actions side by side on one target, each piece moving through WAITING, RUNNING and
 * FINISHED in _states, which is indexed like _actions. The create calls check for null and init
 * sizes both lists; startWithTarget only resets the states, and the first update starts the
 * pieces. Later updates finish the shorter ones as their time passes, while the longest stay
 * RUNNING until stop ends them.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == nullptr) {
            log("Spawn: action %zu of %zu is null; no spawn made", i + 1, actions.size());
            return nullptr;
        }
    }
    auto* spawn = new Spawn();
    spawn->init(actions);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second);
}

void Spawn::logNullPiece() {
    log("Spawn: null action; no spawn made");
}

bool Spawn::init(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    _states.assign(_actions.size(), PieceState::WAITING);
    _duration = 0.0f;
    for (FiniteTimeAction* action : _actions) {
        _duration = std::max(_duration, action->getDuration());
    }
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_states.begin(), _states.end(), PieceState::WAITING);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == PieceState::RUNNING) {
            // Marked before the call, so a nested stop of the spawn skips this piece instead of
            // stopping it twice.
            _states[i] = PieceState::FINISHED;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // Holds a reference for the whole loop, because a piece may stop the spawn and drop its last
    // outside owner.
    RefPtr<Spawn> keepAlive(this);
    const float time = t * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == PieceState::FINISHED) {
            continue;
        }
        FiniteTimeAction* piece = _actions[i];
        if (_states[i] == PieceState::WAITING) {
            _states[i] = PieceState::RUNNING;
            piece->startWithTarget(_target);
        }
        const float duration = piece->getDuration();
        // In a 2 s spawn at t = 0.25, time is 0.5: a 2 s piece gets t unchanged, a 1 s piece gets
        // 0.5 and a 0.5 s piece its final 1. Instant pieces take the second branch even when the
        // whole spawn has length 0, so the division never sees a zero.
        if (duration >= _duration && duration > 0.0f) {
            piece->update(t);
        } else if (duration <= 0.0f || time >= duration) {
            _states[i] = PieceState::FINISHED;
            piece->update(1.0f);
            piece->stop();
        } else {
            piece->update(time / duration);
        }
        if (_target == nullptr) {
            return;  // a piece stopped the spawn
        }
    }
}

Spawn* Spawn::clone() const {
    Vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        copies.pushBack(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    Vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        FiniteTimeAction* piece = _actions[i]->reverse();
        if (piece == nullptr) {
            log("Spawn: piece %zu has no reverse; no reverse spawn", i + 1);
            return nullptr;
        }
        // With pieces of 1 s and 3 s, the reversed short one waits 3 - 1 = 2 s before it runs, so
        // both end at 3 s.
        const float wait = _duration - piece->getDuration();
        if (wait > 0.0f) {
            piece = Sequence::create(DelayTime::create(wait), piece);
        }
        reversed.pushBack(piece);
    }
    return create(reversed);
}

}  // namespace engine
