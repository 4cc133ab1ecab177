/*
 * Measures a line, formats it into a string of that size and hands it to the sink or to stderr.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {
LogSink currentSink = nullptr;
}

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // Measuring uses up the list it reads, so it gets a copy.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The extra byte is the string's own terminator.
        std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    }
    va_end(arguments);

    if (currentSink != nullptr) {
        currentSink(line.c_str());
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(LogSink sink) {
    currentSink = sink;
}

}  // namespace engine
