#pragma once

namespace engine {

// Turns the system's requests to end the process (SIGTERM, SIGINT) into a flag that the frame
// loop reads, so that the game quits through its normal path (the director ends, the
// application's exit hook saves) instead of being killed mid-frame.
//
// The handlers only set an atomic flag: nothing else is safe inside a signal handler. The
// platform back end installs them while it runs and polls `takeRequest` between frames.
class TerminationSignals {
public:
    // Installs the handlers for SIGTERM and SIGINT (remembering the ones they replace) and
    // clears the flag. A signal the process was started with ignored stays ignored. Installing
    // again while installed only clears the flag.
    static void install();
    // Puts back the handlers that `install` replaced; does nothing when not installed.
    static void uninstall();
    // Whether the handlers are installed.
    static bool isInstalled();
    // Whether a termination signal arrived since the last call (or `install`); clears the flag.
    static bool takeRequest();
};

}  // namespace engine
