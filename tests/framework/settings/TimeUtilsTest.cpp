#include "framework/settings/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// The system clock in seconds since the epoch, to the microsecond.
double clockSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()) /
           1e6;
}

TEST(TimeUtilsTest, CurrentTimeIsSecondsSinceTheEpoch) {
    const std::time_t before = std::time(nullptr);
    const double now = framework::getCurrentTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(std::floor(now), static_cast<double>(before));
    EXPECT_LE(std::floor(now), static_cast<double>(after));

    // With the fraction of the second to the microsecond: the reading lies between two clock
    // readings to the microsecond. A reading that dropped the fraction, or cut it to
    // milliseconds, would lie before the first of them all but every time.
    const double preciseBefore = clockSeconds();
    const double preciseNow = framework::getCurrentTime();
    const double preciseAfter = clockSeconds();
    EXPECT_GE(preciseNow - preciseBefore, -1e-6) << "seconds behind the clock";
    EXPECT_LE(preciseNow - preciseAfter, 1e-6) << "seconds ahead of the clock";
}

TEST(TimeUtilsTest, LocalTimeAndDayDescribeToday) {
    const std::time_t before = std::time(nullptr);
    const std::tm local = framework::getLocalTime();
    const int day = framework::getLocalDay();
    const std::time_t after = std::time(nullptr);

    // The calls may straddle midnight: accept the day at either end.
    std::tm start{};
    std::tm end{};
    localtime_r(&before, &start);
    localtime_r(&after, &end);
    EXPECT_TRUE(local.tm_yday == start.tm_yday || local.tm_yday == end.tm_yday);
    EXPECT_TRUE(local.tm_year == start.tm_year || local.tm_year == end.tm_year);
    EXPECT_TRUE(day == start.tm_year * 365 + start.tm_yday ||
                day == end.tm_year * 365 + end.tm_yday)
        << day;
}

}  // namespace
