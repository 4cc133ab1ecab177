/*
 * Holds one named value and tells listeners and events when it changes. `increment` and `setValue`
 * follow the same path: refuse a non-finite number, store the value, run `validateValue`, then
 * notify if asked. `notifyChange` calls the on-change listeners before it tests the events. `init`
 * and `deserializeData` write the fields directly, so creating or restoring a metric notifies
 * nobody.
 */
#include "framework/metrics/Metric.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "framework/metrics/ValueMapEntry.h"
#include "framework/settings/ValueUtils.h"

namespace framework {

using engine::Value;

namespace {

// Whether `value` is a float or double that is NaN or an infinity.
bool isNonFiniteNumber(const Value& value) {
    // The type is tested first, so `asDouble` is called for floats and doubles only.
    const Value::Type type = value.getType();
    return (type == Value::Type::FLOAT || type == Value::Type::DOUBLE) &&
           !std::isfinite(value.asDouble());
}

}  // namespace

Metric* Metric::create(const std::string& name) {
    // The integer 0 makes this a whole-number metric, which `synchronizeMetricsToAchievements`
    // raises to whole values only.
    return create(0, name, Value(0));
}

Metric* Metric::create(const std::string& name, const Value& initialValue) {
    return create(0, name, initialValue);
}

Metric* Metric::create(long tag, const std::string& name) {
    return create(tag, name, Value(0));
}

Metric* Metric::create(long tag, const std::string& name, const Value& initialValue) {
    auto* metric = new Metric();
    if (!metric->init(tag, name, initialValue)) {
        // Deleted directly, as a metric that failed `init` has not been handed to the autorelease
        // pool yet.
        delete metric;
        return nullptr;
    }
    metric->autorelease();
    return metric;
}

const std::string& Metric::getName() const {
    return _name;
}

void Metric::setName(const std::string& name) {
    _name = name;
}

const Value& Metric::getValue() const {
    return _value;
}

bool Metric::setValue(const Value& value) {
    return setValue(value, true);
}

bool Metric::getEnabled() const {
    return _enabled;
}

// Only stores the flag; `increment`, `setValue` and `checkEvents` here run the same either way.
void Metric::setEnabled(bool enabled) {
    _enabled = enabled;
}

Metric::OnChange& Metric::getOnChange() {
    return _onChange;
}

const engine::Vector<MetricEvent*>& Metric::getEvents() const {
    return _events;
}

long Metric::getTag() const {
    return _tag;
}

void Metric::setTag(long tag) {
    _tag = tag;
}

void Metric::update(float /*dt*/) {}

bool Metric::increment(const Value& delta, bool notify) {
    if (isNonFiniteNumber(delta)) {
        engine::log("Metric \"%s\": refused to add %s, which is not a finite number", _name.c_str(),
                    delta.asString().c_str());
        return false;
    }
    // The sum is built in a copy, so a refused addition leaves `_value` untouched.
    Value sum = _value;
    if (!incrementValue(sum, delta)) {
        return false;
    }
    // Two finite numbers can still overflow: as doubles, 1e308 + 1e308 is infinity.
    if (isNonFiniteNumber(sum)) {
        engine::log("Metric \"%s\": refused to add %s to %s, the sum is not a finite number",
                    _name.c_str(), delta.asString().c_str(), _value.asString().c_str());
        return false;
    }
    _value = std::move(sum);
    validateValue();
    if (notify) {
        notifyChange();
    }
    return true;
}

bool Metric::setValue(const Value& value, bool notify) {
    if (isNonFiniteNumber(value)) {
        engine::log("Metric \"%s\": refused the value %s, which is not a finite number",
                    _name.c_str(), value.asString().c_str());
        return false;
    }
    _value = value;
    // Runs before the notification, so listeners and events see the value as validation left it.
    validateValue();
    if (notify) {
        notifyChange();
    }
    return true;
}

engine::ValueMap Metric::serializeData() const {
    engine::ValueMap data;
    data["name"] = Value(_name);
    data["value"] = _value;
    data["enabled"] = Value(_enabled);
    data["tag"] = Value(static_cast<int>(_tag));
    return data;
}

// Missing entries fall back to defaults: the name "<N/A>", the value 0, enabled, and tag 0.
void Metric::deserializeData(const engine::ValueMap& data) {
    const Value& name = valueForKey(data, "name");
    const Value& value = valueForKey(data, "value");
    const Value& enabled = valueForKey(data, "enabled");
    const Value& tag = valueForKey(data, "tag");
    _name = name.isNull() ? std::string("<N/A>") : name.asString();
    _value = value.isNull() ? Value(0) : value;
    _enabled = enabled.isNull() ? true : enabled.asBool();
    _tag = tag.isNull() ? 0 : tag.asInt();
}

bool Metric::init(long tag, const std::string& name, const Value& initialValue) {
    // Checked before any field is written, so a refused call changes nothing.
    if (name.empty() || initialValue.isNull() || isNonFiniteNumber(initialValue)) {
        return false;
    }
    _tag = tag;
    _name = name;
    _value = initialValue;
    _enabled = true;
    return true;
}

void Metric::checkEvents() {
    // The events held now; a callback may add or remove events (or drop this metric).
    const engine::RefPtr<Metric> keepAlive(this);
    const engine::Vector<MetricEvent*> events = _events;
    for (MetricEvent* event : events) {
        // An event removed by an earlier callback is skipped, and one added meanwhile waits for
        // the next check. `_value` is read afresh each time, so a change made by a callback counts
        // for the events after it.
        if (_events.contains(event) && event->shouldFire(_value, nullptr)) {
            event->fire(this);
        }
    }
}

void Metric::validateValue() {}

void Metric::addEvent(MetricEvent* event) {
    if (event != nullptr) {
        _events.pushBack(event);
    }
}

void Metric::removeEvent(MetricEvent* event) {
    _events.eraseObject(event);
}

void Metric::notifyChange() {
    // A listener may drop the last reference to this metric, which `checkEvents` still needs
    // afterwards.
    const engine::RefPtr<Metric> keepAlive(this);
    _onChange(this);
    checkEvents();
}

}  // namespace framework
