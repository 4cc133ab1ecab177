#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == nullptr) {
            log("Sequence: action %zu of %zu is null; no sequence made", i + 1, actions.size());
            return nullptr;
        }
    }
    auto* sequence = new Sequence();
    sequence->init(actions);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(first, second);
}

void Sequence::logNullPiece() {
    log("Sequence: null action; no sequence made");
}

bool Sequence::init(const Vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    _ends.clear();
    float end = 0.0f;
    for (FiniteTimeAction* action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
    _duration = end;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _lastApplied = false;
}

void Sequence::stop() {
    if (_currentStarted && _current < _actions.size()) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::startCurrent() {
    if (!_currentStarted) {
        _currentStarted = true;
        _actions[_current]->startWithTarget(_target);
    }
}

void Sequence::finishCurrent() {
    startCurrent();
    FiniteTimeAction* piece = _actions[_current];
    piece->update(1.0f);
    if (_target == nullptr) {
        return;  // the piece stopped the whole sequence (which stopped the piece)
    }
    _currentStarted = false;
    piece->stop();
    ++_current;
}

void Sequence::update(float t) {
    const std::size_t count = _actions.size();
    if (count == 0 || _target == nullptr) {
        return;
    }
    // Keep the sequence alive should a piece make the manager let go of it.
    RefPtr<Sequence> keepAlive(this);
    const float time = t * _duration;
    while (_current + 1 < count && time >= _ends[_current]) {
        finishCurrent();
        if (_target == nullptr) {
            return;
        }
    }
    startCurrent();
    FiniteTimeAction* piece = _actions[_current];
    const float duration = piece->getDuration();
    const float start = _ends[_current] - duration;
    if (duration <= 0.0f) {
        // Only the last piece can be an instant one here: apply it once its time has come.
        if (!_lastApplied && time >= start) {
            _lastApplied = true;
            piece->update(1.0f);
        }
        return;
    }
    float local = (time - start) / duration;
    if (_current > 0) {
        local = std::max(local, 0.0f);
    }
    if (_current + 1 < count) {
        local = std::min(local, 1.0f);
    } else if (t == 1.0f) {
        local = 1.0f;  // the very end: no rounding left in the last piece
    }
    piece->update(local);
}

Sequence* Sequence::clone() const {
    Vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        copies.pushBack(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    Vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (std::size_t i = _actions.size(); i-- > 0;) {
        FiniteTimeAction* piece = _actions[i]->reverse();
        if (piece == nullptr) {
            log("Sequence: piece %zu has no reverse; no reverse sequence", i + 1);
            return nullptr;
        }
        reversed.pushBack(piece);
    }
    return create(reversed);
}

}  // namespace engine
