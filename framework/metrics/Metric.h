#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "framework/metrics/MetricEvent.h"
#include "framework/ui/MultipleCallback.h"

namespace framework {

// A named value that counts something in the game (pairs eaten, rounds won). It changes by
// increments or assignment; after a notified change it calls its on-change listeners and then
// fires those of its events whose condition holds for the new value.
//
// Numbers that are not finite (NaN, infinities) are refused with a log line and leave the
// value unchanged: no increment or assignment can make a stored count unreadable (JSON has no
// NaN). Listeners and events may add or remove listeners, events and metrics, and drop the
// metric itself, while they run: a change walks over the events held when it began and skips
// those removed meanwhile; events added meanwhile first take part in the next change.
class Metric : public engine::Ref {
public:
    // The listeners called with the metric after each notified change.
    using OnChange = MultipleCallback<Metric*>;

    // A new, autoreleased, enabled metric with tag 0 and the integer value 0; null for an
    // empty name.
    static Metric* create(const std::string& name);
    // The same with the value `initialValue`; null also when that value is none or a number
    // that is not finite.
    static Metric* create(const std::string& name, const engine::Value& initialValue);
    // The same as create(name) with the tag `tag`.
    static Metric* create(long tag, const std::string& name);
    // The same as create(name, initialValue) with the tag `tag`.
    static Metric* create(long tag, const std::string& name, const engine::Value& initialValue);

    ~Metric() override = default;

    // The name, unique among the metrics of a manager.
    virtual const std::string& getName() const;
    // Replaces the name (do it before adding the metric to a manager, which files it by name).
    virtual void setName(const std::string& name);
    // The value.
    virtual const engine::Value& getValue() const;
    // Assigns `value` and notifies: the same as setValue(value, true).
    virtual bool setValue(const engine::Value& value);
    // Whether the metric counts: the manager updates and changes only enabled metrics.
    virtual bool getEnabled() const;
    // Lets the metric count or stops it.
    virtual void setEnabled(bool enabled);
    // The listeners called after each notified change.
    virtual OnChange& getOnChange();
    // The events tested after each notified change, in the order they were added.
    virtual const engine::Vector<MetricEvent*>& getEvents() const;
    // The tag its owner gave it, to remove groups of metrics.
    virtual long getTag() const;
    // Replaces the tag.
    virtual void setTag(long tag);
    // Advances the metric by `dt` seconds of frame time; a plain metric does not change with
    // time.
    virtual void update(float dt);
    // Adds `delta` (converted to the value's kind, see incrementValue) and, when `notify` is
    // set, calls the listeners and tests the events. False, with nothing changed and nobody
    // called, when the value is not a number, or when `delta` or the sum is a number that is
    // not finite (logged).
    virtual bool increment(const engine::Value& delta, bool notify);
    // Assigns `value` and, when `notify` is set, calls the listeners and tests the events.
    // False, with nothing changed and nobody called, for a number that is not finite (logged).
    virtual bool setValue(const engine::Value& value, bool notify);
    // The stored form: "name", "value", "enabled" and "tag".
    virtual engine::ValueMap serializeData() const;
    // Reads the stored form; an absent key gives "<N/A>", the integer 0, true and 0.
    virtual void deserializeData(const engine::ValueMap& data);
    // Sets the fields; false for an empty name or an initial value that is none or a number
    // that is not finite.
    virtual bool init(long tag, const std::string& name, const engine::Value& initialValue);
    // Fires, in order, each enabled event whose condition holds for the value.
    virtual void checkEvents();
    // Brings the value back into the metric's domain after each change; a plain metric
    // accepts every value.
    virtual void validateValue();

    // Appends `event` (retained); null is ignored.
    void addEvent(MetricEvent* event);
    // Removes `event`; nothing happens when the metric does not hold it.
    void removeEvent(MetricEvent* event);

protected:
    Metric() = default;

    // Calls the listeners and tests the events, keeping the metric alive meanwhile.
    void notifyChange();
    // Stores `value` in place of the current one.
    void replaceValue(engine::Value value) { _value = std::move(value); }

private:
    std::string _name;
    engine::Value _value;
    bool _enabled = true;
    long _tag = 0;
    engine::Vector<MetricEvent*> _events;
    OnChange _onChange;
};

}  // namespace framework
