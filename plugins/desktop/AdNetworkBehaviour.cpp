/*
 * Checks the values of a network's behaviour, derives the answer delay from latency and fault
 * mode, and names the fault modes; the settings reader matches its text against the same names.
 */
#include "plugins/desktop/AdNetworkBehaviour.h"

#include <cmath>

namespace plugins {

bool AdNetworkBehaviour::isValid(std::string* reason) const {
    const auto refuse = [reason](const char* why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    // The isfinite test is needed because both range comparisons are false for NaN.
    if (!std::isfinite(fillRate) || fillRate < 0.0 || fillRate > 1.0) {
        return refuse("the fill rate must lie between 0 and 1");
    }
    if (!std::isfinite(latencySeconds) || latencySeconds < 0.0 ||
        latencySeconds > kMaxLatencySeconds) {
        return refuse("the latency must lie between 0 and 60 seconds");
    }
    // An enum class can hold a number outside its enumerators, after a cast for instance; such a
    // value falls out of the switch and is refused.
    switch (fault) {
        case AdNetworkFault::kNone:
        case AdNetworkFault::kFail:
        case AdNetworkFault::kNetworkError:
        case AdNetworkFault::kSlow:
        case AdNetworkFault::kNeverAnswer:
            return true;
    }
    return refuse("the fault mode is unknown");
}

double AdNetworkBehaviour::answerDelaySeconds() const {
    // The default latency of 0.5 seconds becomes 5 seconds in slow mode, and the longest one, 60,
    // becomes 600.
    return fault == AdNetworkFault::kSlow ? latencySeconds * kSlowFactor : latencySeconds;
}

const char* adNetworkFaultName(AdNetworkFault fault) {
    switch (fault) {
        case AdNetworkFault::kNone:
            return "none";
        case AdNetworkFault::kFail:
            return "fail";
        case AdNetworkFault::kNetworkError:
            return "network_error";
        case AdNetworkFault::kSlow:
            return "slow";
        case AdNetworkFault::kNeverAnswer:
            return "never_answer";
    }
    return "unknown";
}

}  // namespace plugins
