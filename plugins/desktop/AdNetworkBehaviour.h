#pragma once

#include <cstdint>
#include <string>

namespace plugins {

// How a desktop ad network answers, so that tests (and a curious developer) can play through
// every outcome a real network has: ads that fill or not, answers that come late, fail, or
// never come.
enum class AdNetworkFault {
    kNone,          ///< preloads load by the fill rate
    kFail,          ///< every preload is answered 6 (failed)
    kNetworkError,  ///< every preload is answered 5 (network error)
    kSlow,          ///< answers come after ten times the latency
    kNeverAnswer,   ///< preloads are never answered
};

struct AdNetworkBehaviour {
    // The share of preloads that load, 0 (none) to 1 (all); drawn from the network's own
    // generator seeded with `seed`, so a run can be repeated.
    double fillRate = 1.0;
    // Seconds of director time between a preload and its answer, 0 to kMaxLatencySeconds.
    double latencySeconds = 0.5;
    AdNetworkFault fault = AdNetworkFault::kNone;
    std::uint32_t seed = 1;

    // The longest latency accepted; a longer one is surely a mistake in the settings.
    static constexpr double kMaxLatencySeconds = 60.0;
    // How much longer than the latency the answers of a slow network take.
    static constexpr double kSlowFactor = 10.0;

    // Whether every value lies in its range (finite numbers included); otherwise false with
    // `reason` saying which value is wrong.
    bool isValid(std::string* reason = nullptr) const;
    // The seconds from a preload to its answer under the fault mode.
    double answerDelaySeconds() const;
};

// The name of a fault mode ("none", "fail", "network_error", "slow", "never_answer").
const char* adNetworkFaultName(AdNetworkFault fault);

}  // namespace plugins
