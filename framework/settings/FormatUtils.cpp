/*
 * Turns numbers and durations into text through snprintf, with a default format standing in for a
 * null one. The number functions each fill a static buffer of their own, while formatTime uses a
 * local one and first brings its input into a range that converts to int without overflow. A
 * format is passed on unchecked, so its conversions must match the argument types.
 */
#include "framework/settings/FormatUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace framework {

namespace {

constexpr std::size_t kFormatBufferSize = 1024;

// The largest number of seconds whose hours still fit an int.
constexpr double kMaxFormattedSeconds = static_cast<double>(INT_MAX) * 3600.0;

// Digits of a field width or precision: two, so that no conversion fills more than 99 places.

}  // namespace

// The format strings come from the callers by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

std::string formatInt(int value, const char* format) {
    static char buffer[kFormatBufferSize];
    std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%d", value);
    // The return value is a std::string copy of the buffer, so a later call does not change text
    // already returned.
    return buffer;
}

// A custom format needs the "l" length modifier, since snprintf learns the argument's type from
// the format alone.
std::string formatLong(long value, const char* format) {
    static char buffer[kFormatBufferSize];
    std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%ld", value);
    return buffer;
}

std::string formatSizeT(std::size_t value, const char* format) {
    static char buffer[kFormatBufferSize];
    std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%zu", value);
    return buffer;
}

std::string formatFloat(float value, const char* format) {
    static char buffer[kFormatBufferSize];
    std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%f",
                  static_cast<double>(value));
    return buffer;
}

std::string formatDouble(double value, const char* format) {
    static char buffer[kFormatBufferSize];
    std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%f", value);
    return buffer;
}

std::string formatTime(double seconds, bool showMilliseconds, const char* format) {
    // The sign is dropped, so -65 seconds reads "01:05".
    double t = std::fabs(seconds);
    if (std::isnan(t)) {
        t = 0.0;
    }
    // Infinity ends up here too. At the cap the hours come to exactly INT_MAX, so the cast to int
    // below can not overflow.
    if (t > kMaxFormattedSeconds) {
        t = kMaxFormattedSeconds;
    }

    long long whole = 0;
    int milliseconds = 0;
    // Truncating keeps the seconds and thousandths consistent: 61.25 gives 61 and 250, hence
    // "01:01.250". Rounding can carry into the next unit: 3599.6 becomes 3600 and reads
    // "01:00:00".
    if (showMilliseconds) {
        whole = static_cast<long long>(t);
        milliseconds = static_cast<int>((t - static_cast<double>(whole)) * 1000.0);
        if (milliseconds > 999) {
            milliseconds = 999;
        } else if (milliseconds < 0) {
            milliseconds = 0;
        }
    } else {
        whole = std::llround(t);
    }
    // For 3725 seconds this gives 1 hour, 125 / 60 = 2 minutes and 5 seconds.
    const int hours = static_cast<int>(whole / 3600);
    const int minutes = static_cast<int>((whole % 3600) / 60);
    const int secs = static_cast<int>(whole % 60);

    char buffer[kFormatBufferSize];
    if (showMilliseconds) {
        // The hours choose the argument list as well as the default format. Below one hour a
        // custom format receives the minutes first and no hours, so it must not hold a conversion
        // for them.
        if (hours != 0) {
            std::snprintf(buffer, sizeof(buffer),
                          format != nullptr ? format : "%02d:%02d:%02d.%03d", hours, minutes, secs,
                          milliseconds);
        } else {
            std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%02d:%02d.%03d",
                          minutes, secs, milliseconds);
        }
    } else if (hours != 0) {
        std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%02d:%02d:%02d", hours,
                      minutes, secs);
    } else {
        std::snprintf(buffer, sizeof(buffer), format != nullptr ? format : "%02d:%02d", minutes,
                      secs);
    }
    return buffer;
}

#pragma GCC diagnostic pop

}  // namespace framework
