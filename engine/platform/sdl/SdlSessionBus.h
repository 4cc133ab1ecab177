#pragma once

#include <string>

namespace engine {

// While it lives, keeps D-Bus from starting a session bus of its own.
//
// SDL's video start-up links to the session bus (screen saver, input methods). When the
// environment names no bus (DBUS_SESSION_BUS_ADDRESS unset) but an X display is there, D-Bus
// "autolaunches" one: it runs dbus-launch, which starts a bus daemon that outlives the game,
// and the start waits for it (some 80 ms). A bus made that way has none of the services SDL
// looks for, so the link is worth nothing: for the scope's life the address is "disabled:",
// which makes the link fail at once, and the variable is unset again afterwards, so that
// programs the game starts later see the environment as it was. A bus named in the
// environment is left alone.
class ScopedSessionBusAutolaunchBlock {
public:
    ScopedSessionBusAutolaunchBlock();
    ~ScopedSessionBusAutolaunchBlock();

    ScopedSessionBusAutolaunchBlock(const ScopedSessionBusAutolaunchBlock&) = delete;
    ScopedSessionBusAutolaunchBlock& operator=(const ScopedSessionBusAutolaunchBlock&) = delete;

    // The address that stands for "no bus".
    static constexpr const char* kDisabledAddress = "disabled:";

private:
    bool _set = false;
};

}  // namespace engine
