#pragma once

#include <cstddef>
#include <string>

namespace framework {

// Each formatXxx fills a printf-style `format` with the number and returns the text, at most
// 1023 characters (longer results are cut). Each function writes into its own shared
// 1024-byte buffer and so is for the main thread only. A null format uses the default shown.

// An int, by default "%d".
std::string formatInt(int value, const char* format = "%d");
// A long, by default "%ld".
std::string formatLong(long value, const char* format = "%ld");
// A size, by default "%zu".
std::string formatSizeT(std::size_t value, const char* format = "%zu");
// A float (passed to the format as a double), by default "%f".
std::string formatFloat(float value, const char* format = "%f");
// A double, by default "%f".
std::string formatDouble(double value, const char* format = "%f");

// A clock text for the absolute value of `seconds`. Without milliseconds the seconds are
// rounded to whole ones and written "%02d:%02d" (minutes, seconds), or "%02d:%02d:%02d"
// (hours, minutes, seconds) from one hour up. With milliseconds the seconds are truncated and
// the truncated thousandths follow: "%02d:%02d.%03d" or "%02d:%02d:%02d.%03d". A non-null
// `format` replaces the chosen default and receives the same int arguments. NaN reads as 0
// and times beyond about 68 years of hours are capped.
std::string formatTime(double seconds, bool showMilliseconds, const char* format = nullptr);

}  // namespace framework
