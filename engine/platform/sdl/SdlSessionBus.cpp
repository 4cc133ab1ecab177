/*
 * Sets the bus variable for the scope's life and removes it only if this object set it.
 */
#include "engine/platform/sdl/SdlSessionBus.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

}  // namespace

ScopedSessionBusAutolaunchBlock::ScopedSessionBusAutolaunchBlock() {
#if defined(__linux__)
    // A variable that is set but empty is not null here and stays untouched.
    if (std::getenv(kSessionBusVariable) == nullptr) {
        _set = setenv(kSessionBusVariable, kDisabledAddress, 0) == 0;
    }
#endif
}

ScopedSessionBusAutolaunchBlock::~ScopedSessionBusAutolaunchBlock() {
#if defined(__linux__)
    if (_set) {
        unsetenv(kSessionBusVariable);
    }
#endif
}

}  // namespace engine
