#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action over and over until it is stopped; it is never done. Time left
// over when a round ends within a frame goes to the next round; an action of zero duration
// runs once per frame.
class RepeatForever : public Action {
public:
    // `action` repeated without end (autoreleased); null with a log line for a null action.
    static RepeatForever* create(ActionInterval* action);

    // Takes the action (retained).
    bool initWithAction(ActionInterval* action);

    // The action being repeated.
    ActionInterval* getInnerAction() const { return _inner.get(); }

    // Starts the first round.
    void startWithTarget(Node* target) override;

    // Stops the round that is running.
    void stop() override;

    // Advances the current round by `dt`, starting new rounds as rounds end.
    void step(float dt) override;

    // Never: only stopping ends it.
    bool isDone() const override { return false; }

    // A repeat of a copy of the action (autoreleased).
    RepeatForever* clone() const override;

    // A repeat of the reversed action (autoreleased); null when it has no reverse.
    RepeatForever* reverse() const override;

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> _inner;
    bool _innerRunning = false;
};

}  // namespace engine
