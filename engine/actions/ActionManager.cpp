#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/nodes/Node.h"

namespace engine {

// The actions of one target. While the manager updates, removed actions leave an empty slot
// and empty entries stay in place; both are swept once the update is over.
struct ActionManager::TargetEntry {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findEntry(const Node* target) const {
    auto found = _targets.find(target);
    return found == _targets.end() ? nullptr : found->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager: cannot add an action without an action and a target");
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        auto created = std::make_unique<TargetEntry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        _targets.emplace(target, std::move(created));
        _targetOrder.push_back(target);
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
        log("ActionManager: the action already runs on this target");
        return;
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(TargetEntry& entry, std::size_t index) {
    RefPtr<Action> action = std::move(entry.actions[index]);
    std::unique_ptr<TargetEntry> emptied;
    if (_updating > 0) {
        entry.actions[index] = nullptr;
        _needsCompaction = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
        if (entry.actions.empty()) {
            emptied = takeEntry(entry.target.get());
        }
    }
    // Stopping runs outside code (a completion) that may add, stop or remove actions of this
    // target, so `entry` is not touched after it; an emptied entry lets go of the target last.
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (auto& [target, entry] : _targets) {
        auto& actions = entry->actions;
        auto found = std::find(actions.begin(), actions.end(), action);
        if (found != actions.end()) {
            removeActionAt(*entry, static_cast<std::size_t>(found - actions.begin()));
            return;
        }
    }
}

void ActionManager::removeAllActions() {
    const std::vector<Node*> targets = _targetOrder;
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return;
    }
    if (_updating > 0) {
        // Keep the entry (and the target) alive until the update has finished with it. Only the
        // actions there now: a stopped action's completion may start new ones, which stay.
        TargetEntry& entry = *found->second;
        const std::size_t count = entry.actions.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entry.actions[i]) {
                removeActionAt(entry, i);
            }
        }
        return;
    }
    // Take the entry out before stopping anything: stopping or releasing may call back in.
    std::unique_ptr<TargetEntry> entry = takeEntry(target);
    for (auto& action : entry->actions) {
        if (action) {
            action->stop();
        }
    }
}

std::unique_ptr<ActionManager::TargetEntry> ActionManager::takeEntry(const Node* target) {
    auto found = _targets.find(target);
    std::unique_ptr<TargetEntry> entry = std::move(found->second);
    _targets.erase(found);
    _targetOrder.erase(std::find(_targetOrder.begin(), _targetOrder.end(), target));
    return entry;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: cannot remove by the invalid tag");
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeActionAt(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) {
        log("ActionManager: cannot remove by the invalid tag");
        return;
    }
    const TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    // The actions with the tag now: a completion that starts a new one with the same tag must
    // not be stopped by the same call (nor loop forever).
    std::vector<RefPtr<Action>> tagged;
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) {
            tagged.push_back(action);
        }
    }
    RefPtr<Node> keep(target);  // the last removal may release the entry's reference
    for (const auto& action : tagged) {
        removeAction(action.get());
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const auto& action) { return action; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry != nullptr && entry->paused;
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(_targets.begin(), _targets.end(), [](const auto& target) {
        const TargetEntry& entry = *target.second;
        return !entry.paused && std::any_of(entry.actions.begin(), entry.actions.end(),
                                            [](const auto& action) { return action; });
    });
}

void ActionManager::update(float dt) {
    ++_updating;
    // Entries are neither erased nor moved while `_updating` is set, so indexes stay valid;
    // targets and actions added meanwhile start next frame.
    const std::size_t targetCount = _targetOrder.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetEntry* entry = findEntry(_targetOrder[t]);
        if (entry == nullptr) {
            continue;
        }
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount && !entry->paused; ++i) {
            RefPtr<Action> action = entry->actions[i];
            if (!action) {
                continue;
            }
            // An action may change anything of its target, so the frame draws.
            RedrawFlag::raise();
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) {
                removeActionAt(*entry, i);
            }
        }
    }
    --_updating;
    if (_updating == 0 && _needsCompaction) {
        compact();
    }
}

void ActionManager::compact() {
    _needsCompaction = false;
    std::vector<std::unique_ptr<TargetEntry>> finished;
    for (auto position = _targets.begin(); position != _targets.end();) {
        auto& actions = position->second->actions;
        std::erase_if(actions, [](const auto& action) { return !action; });
        if (actions.empty()) {
            finished.push_back(std::move(position->second));
            position = _targets.erase(position);
        } else {
            ++position;
        }
    }
    std::erase_if(_targetOrder, [this](Node* target) { return !_targets.contains(target); });
    // Releasing the targets last: a node deleted here may call back into the manager.
    finished.clear();
}

}  // namespace engine
