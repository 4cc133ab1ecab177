/*
 * Keeps one entry per target, with its keyed timers, its per-frame update and its paused state,
 * and advances them from `update`. Updates also sit in one list sorted by priority, while timers
 * are reached through their targets. Callbacks may change all of this in the middle of a frame, so
 * removed timers and updates are flagged as well as detached, new ones wait for the next frame,
 * and the timer loops work on copies and look the target up again.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"

namespace engine {

namespace {
// Virtual-clock steps such as 1/60 do not add up exactly in floating point; a tick that is
// due within this many seconds fires now rather than one frame late.
constexpr double kTickTolerance = 1e-5;
}  // namespace

// One keyed schedule. It is shared because `update` works on a copy of the target's list, so a
// timer can outlive its removal until the frame is done with it.
struct Scheduler::Timer {
    Callback callback;
    std::string key;
    double interval = 0.0;
    // Replaces the interval for the first tick, and only when above 0.
    double delay = 0.0;
    // Scaled seconds not yet used up by ticks; what a tick leaves over counts toward the next.
    double elapsed = 0.0;
    // Ticks after the first, so 2 means three calls in all.
    unsigned int repeat = 0;
    unsigned int ticks = 0;
    std::uint64_t serial = 0;  ///< order of creation: timers made during a frame wait for the next
    // Tells a frame that has already copied the list to skip this timer.
    bool cancelled = false;

    // Whether the timer ticks in every frame (interval 0, its delay over).
    bool ticksEveryFrame() const { return interval <= 0.0 && (ticks > 0 || delay <= 0.0); }
};

// One per-frame update, shared between its target's entry and the sorted or pending list. A
// removed or replaced one stays in that list, flagged, until `update` drops it.
struct Scheduler::UpdateEntry {
    Callback callback;
    Ref* target = nullptr;
    int priority = 0;
    // Mirrors the target's paused state, so the update loop needs no lookup.
    bool paused = false;
    bool removed = false;
    bool animates = true;  ///< changes what is drawn every frame (see `setUpdateAnimates`)
};

// What is known of one target. `_targets` and `_targetOrder` gain and lose a target together,
// which is why the erasing code uses the result of its search in `_targetOrder` unchecked.
struct Scheduler::TargetEntry {
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
    bool paused = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    auto [position, inserted] = _targets.try_emplace(target);
    if (inserted) {
        position->second.paused = paused;
        _targetOrder.push_back(target);
    }
    return position->second;
}

// A paused entry is kept even without schedules, since dropping it would forget the pause and let
// later schedules run. A reference to the entry may be dead after this call.
void Scheduler::eraseEntryIfUnused(Ref* target) {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return;
    }
    const TargetEntry& entry = found->second;
    if (entry.timers.empty() && !entry.update && !entry.paused) {
        _targets.erase(found);
        _targetOrder.erase(std::find(_targetOrder.begin(), _targetOrder.end(), target));
    }
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    if (target == nullptr || !callback) {
        log("Scheduler: cannot schedule \"%s\" without a target and a callback", key.c_str());
        return;
    }
    if (interval < 0.0f || delay < 0.0f) {
        log("Scheduler: negative interval or delay for \"%s\"; using 0", key.c_str());
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    // Numbers rise with each timer, so `update` can tell those made during a frame from older
    // ones.
    timer->serial = _nextTimerSerial++;

    TargetEntry& entry = entryFor(target, paused);
    for (auto& existing : entry.timers) {
        if (existing->key == key) {
            // The replacement takes over the old timer's place in the list, and the flag stops the
            // old one if the running frame still holds it.
            existing->cancelled = true;
            existing = std::move(timer);
            return;
        }
    }
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

// An interval of 0 with a repeat of 0 gives a single tick, and the timer is unscheduled just
// before that call.
void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key) {
    const bool paused = isTargetPaused(target);
    schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return;
    }
    auto& timers = found->second.timers;
    for (auto position = timers.begin(); position != timers.end(); ++position) {
        if ((*position)->key == key) {
            (*position)->cancelled = true;
            timers.erase(position);
            eraseEntryIfUnused(target);
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return;
    }
    // Move the entry out first: releasing callbacks may run destructors that call back in.
    TargetEntry entry = std::move(found->second);
    _targets.erase(found);
    _targetOrder.erase(std::find(_targetOrder.begin(), _targetOrder.end(), target));
    for (auto& timer : entry.timers) {
        timer->cancelled = true;
    }
    if (entry.update) {
        // The sorted list may still hold this update; the flag keeps it silent until the next
        // sweep.
        entry.update->removed = true;
        _updatesDirty = true;
    }
}

void Scheduler::unscheduleAll() {
    // A copy, because each call below erases from `_targetOrder`.
    std::vector<Ref*> targets = _targetOrder;
    for (Ref* target : targets) {
        unscheduleAllForTarget(target);
    }
    for (auto& update : _pendingUpdates) {
        update->removed = true;
    }
    _updatesDirty = true;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return false;
    }
    const auto& timers = found->second.timers;
    return std::any_of(timers.begin(), timers.end(),
                       [&key](const auto& timer) { return timer->key == key; });
}

void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& entry) {
    // After every entry of equal priority: equal priorities run in scheduling order.
    auto position = std::upper_bound(_updates.begin(), _updates.end(), entry->priority,
                                     [](int priority, const std::shared_ptr<UpdateEntry>& other) {
                                         return priority < other->priority;
                                     });
    _updates.insert(position, entry);
}

void Scheduler::scheduleUpdate(Callback update, Ref* target, int priority, bool paused) {
    if (target == nullptr || !update) {
        log("Scheduler: cannot schedule an update without a target and a callback");
        return;
    }
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update) {
        entry.update->removed = true;
        _updatesDirty = true;
    }
    auto created = std::make_shared<UpdateEntry>();
    created->callback = std::move(update);
    created->target = target;
    created->priority = priority;
    // A target that already has an entry keeps its own state, whatever the `paused` argument says.
    created->paused = entry.paused;
    entry.update = created;
    // Inserting now would shift entries under the index loop in `update`, which could then call
    // one of them twice.
    if (_updatingUpdates) {
        _pendingUpdates.push_back(std::move(created));
    } else {
        insertUpdate(created);
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto found = _targets.find(target);
    if (found == _targets.end() || !found->second.update) {
        return;
    }
    found->second.update->removed = true;
    found->second.update.reset();
    _updatesDirty = true;
    eraseEntryIfUnused(target);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    auto found = _targets.find(target);
    return found != _targets.end() && found->second.update != nullptr;
}

void Scheduler::setUpdateAnimates(Ref* target, bool animates) {
    auto found = _targets.find(target);
    if (found != _targets.end() && found->second.update) {
        found->second.update->animates = animates;
    }
}

bool Scheduler::hasAnimatingUpdates() const {
    for (const auto& [target, entry] : _targets) {
        if (entry.paused) {
            continue;
        }
        if (entry.update && entry.update->animates) {
            return true;
        }
        for (const auto& timer : entry.timers) {
            if (!timer->cancelled && timer->ticksEveryFrame()) {
                return true;
            }
        }
    }
    return false;
}

double Scheduler::getTimeUntilNextTimer() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double soonest = kNever;
    for (const auto& [target, entry] : _targets) {
        if (entry.paused) {
            continue;
        }
        for (const auto& timer : entry.timers) {
            if (timer->cancelled) {
                continue;
            }
            if (timer->ticksEveryFrame()) {
                return 0.0;
            }
            // The first tick waits for the delay if there is one, later ticks for the interval.
            // With a delay of 2, an interval of 0.5 and 1.5 elapsed before the first tick, 0.5
            // seconds remain.
            const double due =
                (timer->ticks == 0 && timer->delay > 0.0) ? timer->delay : timer->interval;
            soonest = std::min(soonest, std::max(0.0, due - timer->elapsed));
        }
    }
    if (soonest == kNever || soonest == 0.0) {
        return soonest;
    }
    // Timers count scaled time, so 1 second left at a scale of 0.5 takes 2 real seconds.
    return _timeScale > 0.0f ? soonest / static_cast<double>(_timeScale) : kNever;
}

void Scheduler::pauseTarget(Ref* target) {
    if (target == nullptr) {
        return;
    }
    // Creates an entry even for a target without schedules, so that whatever is scheduled for it
    // later starts paused.
    TargetEntry& entry = entryFor(target, true);
    entry.paused = true;
    if (entry.update) {
        entry.update->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    auto found = _targets.find(target);
    if (found == _targets.end()) {
        return;
    }
    found->second.paused = false;
    if (found->second.update) {
        found->second.update->paused = false;
    }
    eraseEntryIfUnused(target);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto found = _targets.find(target);
    return found != _targets.end() && found->second.paused;
}

// Gives one timer its share of a frame. The caller must keep `timer` alive, because the last tick
// drops the target's own pointer to it before the callback runs.
void Scheduler::advanceTimer(Ref* target, const std::shared_ptr<Timer>& timer, float dt) {
    if (timer->ticksEveryFrame()) {
        // An every-frame timer ticks once per frame with the frame's time; like a per-frame
        // update it may change what is drawn in every frame.
        RedrawFlag::raise();
        timer->elapsed = 0.0;
        ++timer->ticks;
        const bool last = timer->repeat != REPEAT_FOREVER && timer->ticks > timer->repeat;
        if (last) {
            unschedule(timer->key, target);
        }
        timer->callback(dt);
        return;
    }

    timer->elapsed += dt;
    // Catches up tick by tick: an interval of 0.5 and a frame of 1.2 give two calls with 0.5 each
    // and leave 0.2 for the next frame. The flag is read again each round, as the callback may
    // unschedule or replace this very timer.
    while (!timer->cancelled) {
        const double due =
            (timer->ticks == 0 && timer->delay > 0.0) ? timer->delay : timer->interval;
        if (timer->elapsed + kTickTolerance < due) {
            return;
        }
        if (due <= 0.0 && timer->ticks > 0) {
            return;  // a delayed every-frame timer: one tick per frame
        }
        // Subtracting instead of zeroing keeps late frames from adding up to a drift. A tick let
        // through by the tolerance leaves a slightly negative rest, which the next one makes up
        // for.
        timer->elapsed -= due;
        ++timer->ticks;
        const bool last = timer->repeat != REPEAT_FOREVER && timer->ticks > timer->repeat;
        if (last) {
            // Unschedule before the call so that the callback may schedule the key anew.
            unschedule(timer->key, target);
        }
        timer->callback(static_cast<float>(due));
        if (last) {
            return;
        }
        // If the callback paused its target, the ticks still owed stay in `elapsed` and follow
        // after it is resumed.
        auto found = _targets.find(target);
        if (found == _targets.end() || found->second.paused) {
            return;
        }
    }
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    // Timers created from here on (by any callback of this frame) start counting next frame.
    const std::uint64_t firstNewSerial = _nextTimerSerial;

    // Per-frame updates, in priority order. Updates scheduled meanwhile start next frame.
    _updatingUpdates = true;
    // The list keeps its size during this loop, since additions go to `_pendingUpdates` and
    // removals only set a flag.
    const std::size_t count = _updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<UpdateEntry> entry = _updates[i];
        if (!entry->removed && !entry->paused) {
            if (entry->animates) {
                RedrawFlag::raise();
            }
            entry->callback(dt);
        }
    }
    _updatingUpdates = false;
    if (_updatesDirty) {
        std::erase_if(_updates, [](const auto& entry) { return entry->removed; });
        _updatesDirty = false;
    }
    std::vector<std::shared_ptr<UpdateEntry>> pending;
    pending.swap(_pendingUpdates);
    for (auto& entry : pending) {
        // An update scheduled and then removed or replaced within the same frame never reaches the
        // sorted list.
        if (!entry->removed) {
            insertUpdate(entry);
        }
    }

    // Timers, target by target. Targets and timers added meanwhile wait for the next frame.
    const std::vector<Ref*> targets = _targetOrder;
    // Each pointer is first used only as a lookup key, so a target that an earlier callback
    // unscheduled is skipped without being touched.
    for (Ref* target : targets) {
        auto found = _targets.find(target);
        if (found == _targets.end() || found->second.paused || found->second.timers.empty()) {
            continue;
        }
        // The copy keeps the timers alive and the iteration valid while callbacks schedule and
        // unschedule on this target.
        const std::vector<std::shared_ptr<Timer>> timers = found->second.timers;
        for (const auto& timer : timers) {
            // With `firstNewSerial` at 7, timers 0 to 6 may run, while timer 7, created by a
            // callback of this frame, waits.
            if (timer->cancelled || timer->serial >= firstNewSerial) {
                continue;
            }
            // Looked up again for each timer, because the callback before it may have erased or
            // paused the target.
            auto current = _targets.find(target);
            if (current == _targets.end() || current->second.paused) {
                break;
            }
            advanceTimer(target, timer, dt);
        }
    }
}

}  // namespace engine
