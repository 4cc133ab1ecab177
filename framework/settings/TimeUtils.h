#pragma once

#include <ctime>

namespace framework {

// Seconds since the Unix epoch from the wall clock, with microsecond resolution (whole
// seconds plus microseconds / 1 000 000).
double getCurrentTime();

// The broken-down local calendar time of now.
std::tm getLocalTime();

// A day counter for comparing days: years since 1900 × 365 + day of the year (0 for
// 1 January). Not an exact count of days.
int getLocalDay();

}  // namespace framework
