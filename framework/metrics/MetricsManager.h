#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricEvent.h"

namespace framework {

// Owns the metrics (one per name) and the events over several metrics, and drives the
// metrics that grow with time: while not paused, a per-frame update on the director's
// scheduler updates every enabled metric and then fires each enabled manager event whose
// condition over several metrics (MetricConditionSuper) holds.
//
// The update does not ask for frames of its own (it only counts, it draws nothing), so an
// idle game sleeps; the next frame that runs brings the whole elapsed time in its `dt`. It is
// unscheduled when the manager pauses or goes away. Callbacks may add or remove metrics and
// events while the manager walks them: each walk covers what was held when it began and
// skips what was removed meanwhile. Main thread only.
class MetricsManager : public engine::Ref {
public:
    // A new, autoreleased, running (unpaused) manager without metrics or events.
    static MetricsManager* create();

    // Unschedules the per-frame update.
    ~MetricsManager() override;

    // The metrics by name.
    virtual const MetricsMap& getMetrics() const;
    // The events over several metrics, in the order they were added.
    virtual const engine::Vector<MetricEvent*>& getEvents() const;
    // Whether the per-frame update is stopped.
    virtual bool getIsPaused() const;
    // Stops (unschedules) or starts (schedules, priority 0) the per-frame update.
    virtual void setIsPaused(bool paused);
    // Updates every enabled metric by `dt` seconds, then fires the manager's events.
    virtual void update(float dt);
    // Adds `metric` (retained), replacing the metric of the same name; false for null.
    virtual bool addMetric(Metric* metric);
    // Removes `metric` when it is the one held under its name.
    virtual void removeMetric(Metric* metric);
    // Removes the metric `name`.
    virtual void removeMetric(const std::string& name);
    // The metric `name`, or null.
    virtual Metric* getMetric(const std::string& name) const;
    // Removes every metric.
    virtual void cleanMetrics();
    // Removes the metrics of tag `tag`.
    virtual void cleanMetrics(long tag);
    // Increments the metric `name` by `delta`, notifying; false when there is no such
    // enabled metric or the increment did not apply.
    virtual bool incrementMetric(const std::string& name, const engine::Value& delta);
    // Increments the metric `name` by the integer 1, notifying.
    virtual bool incrementMetric(const std::string& name);
    // Assigns `value` to the metric `name`, notifying; false when there is no such enabled
    // metric or the value was refused.
    virtual bool setMetric(const std::string& name, const engine::Value& value);
    // Enables or disables every metric.
    virtual void setAllMetricsEnabled(bool enabled);
    // Appends `event` (retained); false for null.
    virtual bool addEvent(MetricEvent* event);
    // Removes `event`.
    virtual void removeEvent(MetricEvent* event);
    // The first event named `name`, or null.
    virtual MetricEvent* getEvent(const std::string& name) const;
    // Removes every event.
    virtual void cleanEvents();
    // Removes the events of tag `tag`.
    virtual void cleanEvents(long tag);
    // Enables or disables every event.
    virtual void setAllEventsEnabled(bool enabled);
    // Starts the manager empty and running.
    virtual bool init();
    // Fires, in order, each enabled event whose condition is a MetricConditionSuper that
    // holds for the metrics; the callback gets no metric.
    virtual void checkEvents();

protected:
    MetricsManager() = default;

private:
    // The metrics held now, in name order, so a walk is the same on every run.
    engine::Vector<Metric*> metricsSnapshot() const;

    MetricsMap _metrics;
    engine::Vector<MetricEvent*> _events;
    bool _paused = true;
    // The scheduler the update is on, kept so that it is taken off that same one.
    engine::RefPtr<engine::Scheduler> _scheduler;
};

}  // namespace framework
