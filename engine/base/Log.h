#pragma once

namespace engine {

// Writes one printf-style line to the standard error stream (a line break is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where log lines go, for tests that check what was logged. Null restores stderr.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

}  // namespace engine
