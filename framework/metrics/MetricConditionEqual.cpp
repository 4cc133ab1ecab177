/*
 * Compares a metric's value with one stored value. Both factories construct the object, initialise
 * it and hand it over autoreleased, so a caller that wants to keep it must retain it. The map
 * route ends in the same init as the direct one.
 */
#include "framework/metrics/MetricConditionEqual.h"

#include "framework/metrics/ValueMapEntry.h"

namespace framework {

MetricConditionEqual* MetricConditionEqual::create(const engine::Value& value) {
    auto* condition = new MetricConditionEqual();
    if (!condition->init(value)) {
        delete condition;
        return nullptr;
    }
    condition->autorelease();
    return condition;
}

MetricConditionEqual* MetricConditionEqual::createWithValueMap(const engine::ValueMap& map) {
    auto* condition = new MetricConditionEqual();
    if (!condition->initWithValueMap(map)) {
        delete condition;
        return nullptr;
    }
    condition->autorelease();
    return condition;
}

bool MetricConditionEqual::isTrue(const engine::Value& value, const MetricsMap* /*context*/) const {
    return value == _value;
}

bool MetricConditionEqual::initWithValueMap(const engine::ValueMap& map) {
    // A map without "val" is accepted too: none then becomes the value compared with.
    return MetricCondition::initWithValueMap(map) && init(valueForKey(map, "val"));
}

const engine::Value& MetricConditionEqual::getValue() const {
    return _value;
}

void MetricConditionEqual::setValue(const engine::Value& value) {
    _value = value;
}

bool MetricConditionEqual::init(const engine::Value& value) {
    _value = value;
    return true;
}

}  // namespace framework
