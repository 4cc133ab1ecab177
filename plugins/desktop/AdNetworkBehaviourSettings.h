#pragma once

#include "engine/base/Value.h"
#include "plugins/desktop/AdNetworkBehaviour.h"

namespace plugins {

// The key of the ad settings' map that tunes the desktop ad networks for tests:
// {"fill_rate": 0..1, "latency_seconds": 0..60, "fault": "none" | "fail" | "network_error" |
// "slow" | "never_answer", "seed": 0..2147483647}: a seed stays within what the settings'
// JSON reader keeps of an integer (32 bits).
inline constexpr const char* kTestAdsSettingsKey = "test_ads";

// `current` with the values that `settings` (the map under "test_ads") gives in their ranges;
// each missing value keeps the current one, each bad one (another kind, out of range, an
// unknown fault) is logged and keeps the current one too.
AdNetworkBehaviour adNetworkBehaviourFromSettings(const engine::ValueMap& settings,
                                                  const AdNetworkBehaviour& current);

}  // namespace plugins
