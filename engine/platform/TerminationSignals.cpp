/*
 * Swaps the process-wide SIGTERM and SIGINT handlers in and out, keeping the earlier ones in a
 * small table. The handler and `takeRequest` share only the atomic flag; the table and `installed`
 * are plain variables, so calls to `install` and `uninstall` must not overlap.
 */
#include "engine/platform/TerminationSignals.h"

#include <atomic>
#include <csignal>

#include "engine/base/Log.h"

namespace engine {

namespace {

// A lock-free atomic may be written from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> requested{false};

using SignalHandler = void (*)(int);

struct SavedHandler {
    int signal;
    SignalHandler previous;
    // True only while our handler stands in for `previous`; `uninstall` leaves other entries
    // alone.
    bool replaced;
};
SavedHandler saved[] = {{SIGTERM, SIG_DFL, false}, {SIGINT, SIG_DFL, false}};
bool installed = false;

void onTerminationSignal(int /*signal*/) {
    requested.store(true);
}

}  // namespace

void TerminationSignals::install() {
    // Cleared before the handlers go in, so a signal arriving during the loop below still counts.
    requested.store(false);
    if (installed) {
        return;
    }
    for (SavedHandler& handler : saved) {
        const SignalHandler previous = std::signal(handler.signal, onTerminationSignal);
        if (previous == SIG_ERR) {
            log("TerminationSignals: cannot handle signal %d; it keeps its old handling",
                handler.signal);
            handler.replaced = false;
        } else if (previous == SIG_IGN) {
            // Whoever started the process chose to ignore it (a background job, nohup): keep it so.
            std::signal(handler.signal, SIG_IGN);
            handler.replaced = false;
        } else {
            handler.previous = previous;
            handler.replaced = true;
        }
    }
    // Set even when a signal was refused, so a repeated call does not retry it before `uninstall`.
    installed = true;
}

void TerminationSignals::uninstall() {
    if (!installed) {
        return;
    }
    for (SavedHandler& handler : saved) {
        if (handler.replaced) {
            std::signal(handler.signal, handler.previous);
            handler.replaced = false;
        }
    }
    installed = false;
}

bool TerminationSignals::isInstalled() {
    return installed;
}

bool TerminationSignals::takeRequest() {
    // Reading and clearing in one step loses no signal arriving in between; several signals before
    // a call count as one request.
    return requested.exchange(false);
}

}  // namespace engine
