#pragma once

#include <string>
#include <utility>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace framework {

class Metric;

// The metrics of a metrics manager by name; what conditions over several metrics read.
using MetricsMap = engine::Map<std::string, Metric*>;

// A test of a metric's value, which makes a metric event fire. Conditions also carry free
// user data for their owners, read from the key "user_data" of their value map.
class MetricCondition : public engine::Ref {
public:
    ~MetricCondition() override = default;

    // The user data (none unless set from a value map).
    virtual const engine::Value& getUserData() const;
    // Whether `value` passes the test. `context` is the manager's metrics for conditions that
    // read several metrics, and null for the others.
    virtual bool isTrue(const engine::Value& value, const MetricsMap* context) const = 0;
    // Reads the user data from "user_data" (none when absent); subclasses read their own keys.
    virtual bool initWithValueMap(const engine::ValueMap& map);

protected:
    MetricCondition() = default;

    // Replaces the user data.
    void setUserData(engine::Value userData) { _userData = std::move(userData); }

private:
    engine::Value _userData;
};

}  // namespace framework
