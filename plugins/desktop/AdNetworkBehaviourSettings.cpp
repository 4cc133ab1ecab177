/*
 * Lays a settings map over an existing network behaviour. Each of the four keys is read on its
 * own, so one bad value leaves the others in force. Numbers pass a range check before they are
 * stored, and fault names are compared with what adNetworkFaultName returns, so both places share
 * one spelling. Keys other than these four are passed over without a log line.
 */
#include "plugins/desktop/AdNetworkBehaviourSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace plugins {

namespace {

// The modes that settings can select; a new mode must be added here too, or its name is logged as
// unknown.
constexpr AdNetworkFault kFaults[] = {AdNetworkFault::kNone, AdNetworkFault::kFail,
                                      AdNetworkFault::kNetworkError, AdNetworkFault::kSlow,
                                      AdNetworkFault::kNeverAnswer};

// The number under `key` when it is a finite number within [low, high].
bool readNumber(const engine::ValueMap& settings, const char* key, double low, double high,
                double& out) {
    auto found = settings.find(key);
    if (found == settings.end()) {
        // A missing key is no mistake, so it is not logged.
        return false;
    }
    // A value of another kind becomes NaN, which the check below refuses with the same log line as
    // a number out of range.
    const double number = found->second.isNumber() ? found->second.asDouble() : std::nan("");
    if (!std::isfinite(number) || number < low || number > high) {
        engine::log("Test ads: \"%s\" must be a number from %g to %g; the setting is ignored", key,
                    low, high);
        return false;
    }
    out = number;
    return true;
}

}  // namespace

AdNetworkBehaviour adNetworkBehaviourFromSettings(const engine::ValueMap& settings,
                                                  const AdNetworkBehaviour& current) {
    AdNetworkBehaviour behaviour = current;
    double number = 0.0;
    if (readNumber(settings, "fill_rate", 0.0, 1.0, number)) {
        behaviour.fillRate = number;
    }
    if (readNumber(settings, "latency_seconds", 0.0, AdNetworkBehaviour::kMaxLatencySeconds,
                   number)) {
        behaviour.latencySeconds = number;
    }
    // The upper limit, 2147483647, is exact in a double and fits the unsigned seed, so the cast
    // below loses nothing.
    if (readNumber(settings, "seed", 0.0, std::numeric_limits<std::int32_t>::max(), number)) {
        // A seed of 3.5 passes the range check but is refused here instead of being cut to 3.
        if (number == std::floor(number)) {
            behaviour.seed = static_cast<std::uint32_t>(number);
        } else {
            engine::log("Test ads: \"seed\" must be a whole number; the setting is ignored");
        }
    }
    if (auto found = settings.find("fault"); found != settings.end()) {
        const std::string name = found->second.getType() == engine::Value::Type::STRING
                                     ? found->second.asString()
                                     : std::string();
        bool known = false;
        for (AdNetworkFault fault : kFaults) {
            if (name == adNetworkFaultName(fault)) {
                behaviour.fault = fault;
                known = true;
            }
        }
        if (!known) {
            engine::log("Test ads: unknown \"fault\"; the setting is ignored");
        }
    }
    return behaviour;
}

}  // namespace plugins
