#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Drives per-frame updates and keyed timers of any `Ref` target from the frame loop.
//
// Targets are not retained: whoever schedules for a target unschedules it (for example with
// `unscheduleAllForTarget`) before the target is deleted. Every call is safe from inside a
// callback, including unscheduling the running timer or everything of its target.
class Scheduler : public Ref {
public:
    // What a timer or update receives: the seconds the tick stands for.
    using Callback = std::function<void(float dt)>;

    // Repeat count meaning "until unscheduled".
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX;

    // Priority of a plain `scheduleUpdate` of a node.
    static constexpr int PRIORITY_NORMAL = 0;

    // Priority of the action manager's update, which runs before normal updates.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    // An empty scheduler.
    Scheduler();
    // Drops every schedule without calling anything.
    ~Scheduler() override;

    // Calls `callback` every `interval` seconds (0: once every frame) for `target` under `key`.
    // The first tick comes `delay` seconds after the call when `delay` > 0, otherwise one
    // interval after it; then `repeat` more ticks follow (REPEAT_FOREVER: until unscheduled).
    // When a frame spans several intervals the timer ticks once per elapsed interval.
    // Scheduling again under the same key and target replaces the earlier schedule.
    // `paused` is the target's state when it has no schedules yet; otherwise its state holds.
    void schedule(Callback callback, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);

    // Repeats `callback` every `interval` seconds until unscheduled (first tick after one
    // interval).
    void schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key);

    // Calls `callback` once, `delay` seconds from now (0: in the next frame).
    void scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key);

    // Removes the timer `key` of `target`; nothing happens when there is none.
    void unschedule(const std::string& key, Ref* target);

    // Removes every timer and the update of `target`, and forgets its paused state.
    void unscheduleAllForTarget(Ref* target);

    // Removes every timer and update of every target.
    void unscheduleAll();

    // Whether `target` has a timer under `key`.
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Calls `update` once per frame for `target`, lower `priority` first and, for equal
    // priorities, in the order they were scheduled. A target has at most one update:
    // scheduling again replaces the callback and the priority.
    void scheduleUpdate(Callback update, Ref* target, int priority, bool paused);

    // Removes the per-frame update of `target`.
    void unscheduleUpdate(Ref* target);

    // Whether `target` has a per-frame update.
    bool isUpdateScheduled(const Ref* target) const;

    // Declares whether the per-frame update of `target` changes what is drawn every frame
    // (true for every update when it is scheduled). An update that only watches for a state
    // declares false: it then neither keeps the frame loop awake nor asks for a redraw, and
    // while nothing else moves it runs only in the frames that run anyway, with their longer
    // `dt`. Nothing happens when `target` has no update.
    void setUpdateAnimates(Ref* target, bool animates);

    // Whether anything advances every frame: an unpaused per-frame update that animates, or an
    // unpaused timer of interval 0 past its delay.
    bool hasAnimatingUpdates() const;

    // The seconds of real time (the time scale applied) until the next unpaused timer is due:
    // 0 for a timer of interval 0 past its delay, infinity without timers or with a time scale
    // of 0 or less.
    double getTimeUntilNextTimer() const;

    // Stops the timers and the update of `target` from advancing until `resumeTarget`.
    void pauseTarget(Ref* target);

    // Lets the timers and the update of `target` advance again.
    void resumeTarget(Ref* target);

    // Whether `target` is paused.
    bool isTargetPaused(Ref* target) const;

    // Multiplies every `dt` handed to `update` (1: real time, 0.5: half speed).
    void setTimeScale(float scale) { _timeScale = scale; }

    // The factor applied to `dt`.
    float getTimeScale() const { return _timeScale; }

    // Advances every update and timer by `dt` seconds: first the updates in priority order,
    // then the timers, target by target in the order the targets were first scheduled.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry& entryFor(Ref* target, bool paused);
    void eraseEntryIfUnused(Ref* target);
    void insertUpdate(const std::shared_ptr<UpdateEntry>& entry);
    void advanceTimer(Ref* target, const std::shared_ptr<Timer>& timer, float dt);

    std::unordered_map<const Ref*, TargetEntry> _targets;
    std::vector<Ref*> _targetOrder;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<std::shared_ptr<UpdateEntry>> _pendingUpdates;
    std::uint64_t _nextTimerSerial = 0;
    bool _updatingUpdates = false;
    bool _updatesDirty = false;
    float _timeScale = 1.0f;
};

}  // namespace engine
