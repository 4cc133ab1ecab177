#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"

namespace fuzzsupport {

// Drops log lines: malformed input logs on nearly every run, and writing them would slow the
// fuzzer down to the speed of the terminal.
inline void silenceLog() {
    engine::setLogSink([](const char*) {});
}

// Stops the run as a finding when a property that must hold for every input does not.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property violated: %s\n", property);
        std::abort();
    }
}

}  // namespace fuzzsupport
