#pragma once

#include "engine/base/Value.h"
#include "framework/metrics/MetricsManager.h"

namespace framework {

// The stored form of the manager's metrics: {"metrics": [one map per metric, by name]}.
engine::ValueMap serializeMetrics(const MetricsManager& manager);

// Restores metrics from their stored form: with `cleanFirst`, every metric is removed first.
// A stored metric whose name is held reads its map itself (a time metric stays one); any
// other becomes a plain metric with the stored value, enabled flag and tag. Entries that are
// not maps, or whose name is empty, are skipped (logged). False when "metrics" is missing or
// is not a list.
bool deserializeMetrics(MetricsManager& manager, const engine::ValueMap& data, bool cleanFirst);

}  // namespace framework
