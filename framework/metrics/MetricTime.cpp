/*
 * Turns frame time into changes of a metric's value. Each update scales the frame time and either
 * adds it at once or gathers it until a unit is due; both ways end in a notified increment. The
 * carried time belongs to the stored form, so a reloaded metric goes on from the same fraction.
 */
#include "framework/metrics/MetricTime.h"

#include <cmath>

#include "framework/metrics/ValueMapEntry.h"

namespace framework {

using engine::Value;

MetricTime* MetricTime::create(long tag, const std::string& name, float initialValue, float scale) {
    auto* metric = new MetricTime();
    if (!metric->init(tag, name, initialValue, scale)) {
        delete metric;
        return nullptr;
    }
    metric->autorelease();
    return metric;
}

MetricTime* MetricTime::create(const std::string& name, float initialValue, float scale) {
    return create(0, name, initialValue, scale);
}

void MetricTime::update(float dt) {
    const float scaled = dt * _scale;
    if (_precise) {
        increment(Value(scaled), true);
        return;
    }
    _accumulatedTime += scaled;
    // With scale 2 and dt 0.375 each update gathers 0.75: the first adds nothing, the second
    // reaches 1.5, adds 1 and carries 0.5.
    if (std::fabs(_accumulatedTime) < 1.0f) {
        return;
    }
    // One whole unit in the direction the time runs; the rest is carried to the next update.
    const float unit = _accumulatedTime > 0.0f ? 1.0f : -1.0f;
    // Taken off before the increment, because that call runs listeners, which must not find the
    // unit still waiting in the carried time.
    _accumulatedTime -= unit;
    increment(Value(unit), true);
}

engine::ValueMap MetricTime::serializeData() const {
    engine::ValueMap data = Metric::serializeData();
    data["scale"] = Value(_scale);
    data["precise"] = Value(_precise);
    data["accumulatedTime"] = Value(_accumulatedTime);
    return data;
}

void MetricTime::deserializeData(const engine::ValueMap& data) {
    Metric::deserializeData(data);
    const Value& scale = valueForKey(data, "scale");
    const Value& precise = valueForKey(data, "precise");
    const Value& accumulatedTime = valueForKey(data, "accumulatedTime");
    _scale = scale.isNull() ? 1.0f : scale.asFloat();
    _precise = precise.isNull() ? false : precise.asBool();
    _accumulatedTime = accumulatedTime.isNull() ? 0.0f : accumulatedTime.asFloat();
}

void MetricTime::validateValue() {
    // The value is replaced directly, so the correction starts no notification of its own. The
    // comparison is strict: a countdown that reaches exactly 0 stays enabled, and the next step,
    // to -1, is what resets it to 0 and disables it.
    if (getValue().asFloat() < 0.0f) {
        replaceValue(Value(0.0f));
        setEnabled(false);
    }
}

float MetricTime::getScale() const {
    return _scale;
}

void MetricTime::setScale(float scale) {
    _scale = scale;
}

bool MetricTime::getPrecise() const {
    return _precise;
}

void MetricTime::setPrecise(bool precise) {
    _precise = precise;
}

bool MetricTime::init(long tag, const std::string& name, float initialValue, float scale) {
    if (!Metric::init(tag, name, Value(initialValue))) {
        return false;
    }
    _scale = scale;
    _precise = false;
    _accumulatedTime = 0.0f;
    return true;
}

}  // namespace framework
