#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action and reports its end exactly once: `onDone(true)` when the action has run to
// its end, `onDone(false)` when it was cut short (stopAction, stopAllActions, the node's
// cleanup as in removeFromParent(true) or a replaced scene, the action manager's removeAll, or
// the wrapper released without ever running). Code that keeps something alive until an
// animation is over (a popup holding itself while it dismisses) releases it there and cannot
// leak it.
//
// Run the wrapper itself on the node (`node->runAction(ActionWithCompletion::create(...))`);
// it is not a finite-time action, so it cannot be nested in a sequence, where it could be
// skipped. The callback may release the node, remove it, or start other actions on it. A
// node removed without cleanup keeps its actions paused, so the report waits until the node
// runs again or is cleaned up.
class ActionWithCompletion : public Action {
public:
    // What runs at the end: `completed` tells whether the action reached its end.
    using Completion = std::function<void(bool completed)>;

    // A wrapper that runs `action` and then `onDone` (autoreleased). For a null action it logs,
    // calls `onDone(false)` at once and returns null, so the callback still runs once.
    static ActionWithCompletion* create(Action* action, Completion onDone);

    // Reports a cut-short end if the wrapper never reported (it never ran).
    ~ActionWithCompletion() override;

    // The action being run.
    Action* getInnerAction() const { return _inner.get(); }

    // Starts the inner action on `target`; a wrapper that has reported runs without reporting
    // again.
    void startWithTarget(Node* target) override;
    // Stops the inner action, then reports: completed when the inner action was done.
    void stop() override;
    // Advances the inner action.
    void step(float dt) override;
    // Whether the inner action is done.
    bool isDone() const override;
    // Applies the inner action's state at `time`.
    void update(float time) override;

    // A new wrapper around a copy of the inner action with the same callback (autoreleased); it
    // reports on its own, so the callback then runs once for each wrapper that ends.
    ActionWithCompletion* clone() const override;

private:
    ActionWithCompletion() = default;

    void report(bool completed);

    RefPtr<Action> _inner;
    Completion _onDone;
    bool _innerRunning = false;
};

}  // namespace engine
