#include "framework/settings/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

TEST(TimeUtilsTest, CurrentTimeIsSecondsSinceTheEpoch) {
    const std::time_t before = std::time(nullptr);
    const double now = framework::getCurrentTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(std::floor(now), static_cast<double>(before));
    EXPECT_LE(std::floor(now), static_cast<double>(after));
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
