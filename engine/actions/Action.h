#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time, run by the `ActionManager`.
//
// The manager calls `startWithTarget` when the action is added, `step` once per frame with the
// frame's seconds, and `stop` once `isDone` turns true or the action is removed.
class Action : public Ref {
public:
    // The tag of an action that was given none.
    static constexpr int INVALID_TAG = -1;

    // Releases the action (the target is not retained, so nothing else).
    ~Action() override;

    // Binds the action to the node it changes and starts it from its beginning.
    virtual void startWithTarget(Node* target);

    // Ends the action; afterwards it has no target.
    virtual void stop();

    // Advances the action by `dt` seconds.
    virtual void step(float dt) = 0;

    // Whether the action has finished (the base action is finished at once).
    virtual bool isDone() const;

    // Applies the state at `time`, from 0 (start) to 1 (end).
    virtual void update(float time);

    // A new, unstarted action with the same settings (autoreleased).
    virtual Action* clone() const = 0;

    // The action that undoes this one (autoreleased), or null when there is none.
    virtual Action* reverse() const;

    // The node the action currently changes, or null.
    Node* getTarget() const { return _target; }

    // Sets the node the action changes (used by composite actions for their parts).
    void setTarget(Node* target) { _target = target; }

    // The node the action was started on; unlike `getTarget` it stays set after `stop`.
    Node* getOriginalTarget() const { return _originalTarget; }

    // Sets the node reported by `getOriginalTarget`.
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    // The tag used to find or remove the action, INVALID_TAG by default.
    int getTag() const { return _tag; }

    // Sets the tag used to find or remove the action.
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;          ///< not retained: the action manager retains it
    Node* _originalTarget = nullptr;  ///< not retained
    int _tag = INVALID_TAG;
};

}  // namespace engine
