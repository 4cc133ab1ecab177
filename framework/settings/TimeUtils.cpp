#include "framework/settings/TimeUtils.h"

#include <chrono>

namespace framework {

double getCurrentTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const long long micros =
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // Whole seconds and the microseconds apart, so that neither loses precision.
    return static_cast<double>(micros / 1000000) +  // NOLINT(bugprone-integer-division)
           static_cast<double>(micros % 1000000) / 1000000.0;
}

std::tm getLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int getLocalDay() {
    const std::tm local = getLocalTime();
    return local.tm_year * 365 + local.tm_yday;
}

}  // namespace framework
