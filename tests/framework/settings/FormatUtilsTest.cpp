/*
 * Pins down the text produced by the framework number formatters and by formatTime. The number
 * tests cover explicit printf-style formats, the defaults used for a null format, the length cap
 * and the independence of results from later calls. The time tests run a table of seconds, flags
 * and formats against expected clock strings, then check the cap for infinity on its own.
 */
#include "framework/settings/FormatUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using framework::formatTime;

TEST(FormatUtilsTest, FillsTheFormatWithTheNumber) {
    EXPECT_EQ(framework::formatInt(42, "%05d"), "00042");
    EXPECT_EQ(framework::formatInt(-7, "score: %d pts"), "score: -7 pts");
    EXPECT_EQ(framework::formatLong(-1234567890123L, "%ld"), "-1234567890123");
    EXPECT_EQ(framework::formatSizeT(SIZE_MAX, "%zu"), std::to_string(SIZE_MAX));
    EXPECT_EQ(framework::formatSizeT(255, "%zx"), "ff");
    EXPECT_EQ(framework::formatFloat(2.5f, "%.2f"), "2.50");
    // The float nearest to 0.1 is slightly larger, about 0.10000000149, and ten decimals make that
    // visible.
    EXPECT_EQ(framework::formatFloat(0.1f, "%.10f"), "0.1000000015");
    EXPECT_EQ(framework::formatDouble(1.0 / 3.0, "%.3f"), "0.333");
    EXPECT_EQ(framework::formatDouble(1e21, "%g"), "1e+21");
}

TEST(FormatUtilsTest, NullFormatUsesTheDefault) {
    EXPECT_EQ(framework::formatInt(12, nullptr), "12");
    EXPECT_EQ(framework::formatLong(LONG_MIN, nullptr), std::to_string(LONG_MIN));
    EXPECT_EQ(framework::formatSizeT(3, nullptr), "3");
    EXPECT_EQ(framework::formatFloat(1.5f, nullptr), "1.500000");
    // Leaves the format argument out altogether, which must give the same six decimals as passing
    // null.
    EXPECT_EQ(framework::formatDouble(-2.25), "-2.250000");
}

TEST(FormatUtilsTest, LongResultIsCutAt1023Characters) {
    // The 7 sits at the end of 1500 zero-padded characters. Finding only zeros in the result shows
    // that the front is kept and the end is cut.
    const std::string text = framework::formatInt(7, "%01500d");
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_EQ(text.find_first_not_of('0'), std::string::npos);
    EXPECT_EQ(framework::formatDouble(1.0, "%01200.1f").size(), 1023u);
}

TEST(FormatUtilsTest, EarlierResultsSurviveLaterCalls) {
    // Each function formats into one shared buffer; a result must be a copy of it, not a view
    // of the buffer that the next call overwrites. `auto` keeps whatever the functions return.
    const auto first = framework::formatInt(1, "%d");
    const auto second = framework::formatInt(2, "%d");
    const auto third = framework::formatDouble(3.5, "%.1f");
    const auto fourth = framework::formatDouble(4.5, "%.1f");
    // Compared only after all four calls, when a view of the shared buffer would already show
    // later text.
    EXPECT_EQ(std::string_view(first), "1");
    EXPECT_EQ(std::string_view(second), "2");
    EXPECT_EQ(std::string_view(third), "3.5");
    EXPECT_EQ(std::string_view(fourth), "4.5");
}

struct TimeCase {
    double seconds;
    bool showMilliseconds;
    const char* format;
    const char* expected;
};

TEST(FormatUtilsTest, FormatsClockTimes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Without milliseconds the time is rounded first, so 59.5 carries to "01:00" and 3599.5 gains
    // an hour field; with them, 3599.9995 stays at "59:59.999". The sign is dropped and NaN counts
    // as zero. Hours appear from 3600 seconds on and may exceed two digits. A custom format
    // receives the fields in order, so 125 with "%d:%02d" gives "2:05".
    const TimeCase cases[] = {
        {3725.4, false, nullptr, "01:02:05"},
        {65.25, true, nullptr, "01:05.250"},
        {0.0, false, nullptr, "00:00"},
        {0.0, true, nullptr, "00:00.000"},
        {59.5, false, nullptr, "01:00"},
        {59.4, false, nullptr, "00:59"},
        {3599.5, false, nullptr, "01:00:00"},
        {3599.9995, true, nullptr, "59:59.999"},
        {3600.0, true, nullptr, "01:00:00.000"},
        {-65.25, true, nullptr, "01:05.250"},
        {-3725.0, false, nullptr, "01:02:05"},
        {360000.0, false, nullptr, "100:00:00"},
        {0.75, true, nullptr, "00:00.750"},
        {125.0, false, "%d:%02d", "2:05"},
        {3725.0, false, "%dh %02dm %02ds", "1h 02m 05s"},
        {65.5, true, "%d min %d s %d ms", "1 min 5 s 500 ms"},
        {nan, false, nullptr, "00:00"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(formatTime(c.seconds, c.showMilliseconds, c.format), c.expected)
            << c.seconds << " ms=" << c.showMilliseconds;
    }
}

TEST(FormatUtilsTest, InfiniteTimeIsCappedInsteadOfOverflowing) {
    const std::string text = formatTime(std::numeric_limits<double>::infinity(), false);
    // The hour count stops at INT_MAX, with minutes and seconds at zero.
    EXPECT_EQ(text, std::to_string(INT_MAX) + ":00:00");
}

}  // namespace
