#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a given number of times in a row; its duration is that many times the
// action's. Each round restarts the action from the target's state at that moment (a MoveBy
// repeated three times moves three times as far) and ends with the action's final update.
class Repeat : public ActionInterval {
public:
    // `action` run `times` times (autoreleased); null with a log line for a null action.
    // Zero times makes an action that does nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    // Takes the action (retained) and the count.
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    // The action being repeated.
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

    // The number of rounds.
    unsigned int getTimes() const { return _times; }

    // Starts the first round.
    void startWithTarget(Node* target) override;

    // Stops the round that is running.
    void stop() override;

    // Finishes the rounds that `t` has passed and advances the current one.
    void update(float t) override;

    // A repeat of a copy of the action (autoreleased).
    Repeat* clone() const override;

    // A repeat of the reversed action (autoreleased); null when it has no reverse.
    Repeat* reverse() const override;

protected:
    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 0;
    unsigned int _completed = 0;
    bool _innerRunning = false;
};

}  // namespace engine
