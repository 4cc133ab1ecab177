#pragma once

#include "engine/base/Value.h"
#include "framework/metrics/MetricCondition.h"

namespace framework {

// True when the metric's value equals a stored value: same kind and same content, so the
// integer 3 does not equal the double 3.0.
class MetricConditionEqual : public MetricCondition {
public:
    // A new, autoreleased condition comparing with `value`.
    static MetricConditionEqual* create(const engine::Value& value);
    // A new, autoreleased condition read from a map: "val" (none when absent) and
    // "user_data".
    static MetricConditionEqual* createWithValueMap(const engine::ValueMap& map);

    bool isTrue(const engine::Value& value, const MetricsMap* context) const override;
    bool initWithValueMap(const engine::ValueMap& map) override;

    // The value compared with.
    virtual const engine::Value& getValue() const;
    // Replaces the value compared with.
    virtual void setValue(const engine::Value& value);
    // Sets the value compared with.
    virtual bool init(const engine::Value& value);

protected:
    MetricConditionEqual() = default;

private:
    engine::Value _value;
};

}  // namespace framework
