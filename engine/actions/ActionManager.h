#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs actions on their target nodes, once per frame, target by target in the order the
// targets got their first action and, per target, in the order the actions were added.
//
// The manager retains an action and its target while the action runs. A finished action is
// stopped and removed. Every call is safe from inside an action's step or stop (where
// completions run), including removing the running action, other actions or everything of
// the target, and starting new actions on it.
class ActionManager : public Ref {
public:
    // A manager without actions.
    ActionManager();
    // Stops and releases every action and target.
    ~ActionManager() override;

    // Starts `action` on `target`; `paused` is the target's state when it has no actions yet,
    // otherwise its state holds. Adding an action that already runs logs and does nothing.
    void addAction(Action* action, Node* target, bool paused);

    // Stops and removes one action.
    void removeAction(Action* action);

    // Stops and removes every action of every target.
    void removeAllActions();

    // Stops and removes every action of `target`.
    void removeAllActionsFromTarget(Node* target);

    // Stops and removes the first action of `target` with the tag.
    void removeActionByTag(int tag, Node* target);

    // Stops and removes every action of `target` with the tag.
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of `target` with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;

    // The number of actions running (or paused) on `target`.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Stops the actions of `target` from advancing until `resumeTarget`.
    void pauseTarget(Node* target);

    // Lets the actions of `target` advance again.
    void resumeTarget(Node* target);

    // Whether the actions of `target` are paused.
    bool isTargetPaused(const Node* target) const;

    // Whether any action advances in the next update (one of a target that is not paused).
    bool hasRunningActions() const;

    // Advances every unpaused action by `dt` seconds; stepping any raises the `RedrawFlag`.
    void update(float dt);

private:
    struct TargetEntry;

    TargetEntry* findEntry(const Node* target) const;
    void removeActionAt(TargetEntry& entry, std::size_t index);
    std::unique_ptr<TargetEntry> takeEntry(const Node* target);
    void compact();

    std::unordered_map<const Node*, std::unique_ptr<TargetEntry>> _targets;
    std::vector<Node*> _targetOrder;
    int _updating = 0;
    bool _needsCompaction = false;
};

}  // namespace engine
