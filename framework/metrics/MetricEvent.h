#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricCondition.h"

namespace framework {

class Metric;

// A condition with a callback: held by a metric, it fires after a notified change of that
// metric's value when its condition holds for the value; held by the metrics manager (with
// a condition over several metrics), it fires after each frame's update when the condition
// holds for the manager's metrics. It fires every time the condition holds, not only on the
// change from false to true.
class MetricEvent : public engine::Ref {
public:
    // What a firing event calls: the metric whose change made it fire (null for the
    // manager's events) and the event itself.
    using Callback = std::function<void(Metric* metric, MetricEvent* event)>;

    // A new, autoreleased, enabled event.
    static MetricEvent* create(long tag, const std::string& name, MetricCondition* condition,
                               Callback callback);
    // A new, autoreleased, enabled event with tag 0.
    static MetricEvent* create(const std::string& name, MetricCondition* condition,
                               Callback callback);

    ~MetricEvent() override = default;

    // The name it is found by.
    virtual const std::string& getName() const;
    // Replaces the name.
    virtual void setName(const std::string& name);
    // What it calls when it fires (may be empty: it then fires without effect).
    virtual const Callback& getCallback() const;
    // Replaces what it calls.
    virtual void setCallback(Callback callback);
    // The condition tested (an event without one never fires).
    virtual MetricCondition* getCondition() const;
    // Replaces the condition.
    virtual void setCondition(MetricCondition* condition);
    // Whether it may fire.
    virtual bool getEnabled() const;
    // Lets it fire or keeps it from firing.
    virtual void setEnabled(bool enabled);
    // The tag its owner gave it, to remove groups of events.
    virtual long getTag() const;
    // Replaces the tag.
    virtual void setTag(long tag);
    // Sets every field and enables the event.
    virtual bool init(long tag, const std::string& name, MetricCondition* condition,
                      Callback callback);

    // Whether it is enabled, has a condition and that condition holds for `value` (with
    // `context` for conditions over several metrics).
    bool shouldFire(const engine::Value& value, const MetricsMap* context) const;
    // Calls the callback (when set) with `metric` and this event. The event and its callable
    // stay alive through the call, so the callback may replace itself or drop the event.
    void fire(Metric* metric);

protected:
    MetricEvent() = default;

private:
    std::string _name;
    long _tag = 0;
    bool _enabled = false;
    engine::RefPtr<MetricCondition> _condition;
    Callback _callback;
};

}  // namespace framework
