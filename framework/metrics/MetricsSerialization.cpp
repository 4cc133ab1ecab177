#include "framework/metrics/MetricsSerialization.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/metrics/ValueMapEntry.h"

namespace framework {

using engine::Value;

engine::ValueMap serializeMetrics(const MetricsManager& manager) {
    const MetricsMap& metrics = manager.getMetrics();
    std::vector<std::string> names = metrics.keys();
    std::sort(names.begin(), names.end());
    engine::ValueVector stored;
    stored.reserve(names.size());
    for (const std::string& name : names) {
        stored.emplace_back(metrics.at(name)->serializeData());
    }
    engine::ValueMap data;
    data["metrics"] = Value(std::move(stored));
    return data;
}

bool deserializeMetrics(MetricsManager& manager, const engine::ValueMap& data, bool cleanFirst) {
    if (cleanFirst) {
        manager.cleanMetrics();
    }
    const Value& stored = valueForKey(data, "metrics");
    if (stored.getType() != Value::Type::VECTOR) {
        if (!stored.isNull()) {
            engine::log("Metrics: the stored \"metrics\" is not a list; nothing restored");
        }
        return false;
    }
    for (const Value& entry : stored.asValueVector()) {
        if (entry.getType() != Value::Type::MAP) {
            engine::log("Metrics: skipped a stored metric that is not a map: %s",
                        entry.getDescription().c_str());
            continue;
        }
        const engine::ValueMap& map = entry.asValueMap();
        const Value& storedName = valueForKey(map, "name");
        const std::string name = storedName.isNull() ? std::string("<N/A>") : storedName.asString();
        if (name.empty()) {
            engine::log("Metrics: skipped a stored metric without a name");
            continue;
        }
        if (Metric* known = manager.getMetric(name)) {
            known->deserializeData(map);
            continue;
        }
        Metric* restored = Metric::create("_");
        restored->deserializeData(map);
        manager.addMetric(restored);
    }
    return true;
}

}  // namespace framework
