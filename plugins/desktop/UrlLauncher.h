#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace plugins {

// Opens web addresses in the user's browser through `xdg-open`, started with the address as its
// one argument (never through a shell). Only addresses `isAllowedUrl` accepts are opened.
//
// The launcher does not wait for xdg-open: it keeps the pids of the children it started and
// reaps those that have ended without blocking, at every later `open` and whenever its owner
// calls `reapFinished` (the native plugin does so on a timer while children are pending), so
// no ended child stays a zombie. No SIGCHLD handler is involved. Main thread only.
class UrlLauncher {
public:
    // The longest address opened, in bytes.
    static constexpr std::size_t kMaxUrlLength = 2048;
    // The program that opens an address.
    static constexpr const char* kOpener = "xdg-open";

    UrlLauncher() = default;
    UrlLauncher(const UrlLauncher&) = delete;
    UrlLauncher& operator=(const UrlLauncher&) = delete;

    // Whether `url` may be opened: it starts with "http://" or "https://" (scheme in any case),
    // holds no control character and no space, and is at most kMaxUrlLength bytes long.
    static bool isAllowedUrl(const std::string& url);

    // Starts the opener for `url`; true when it was started. A refused address or a failed start
    // logs a line (without the address, which may carry the player's data) and gives false.
    bool open(const std::string& url);

    // Reaps the children that have ended and returns how many are still running.
    std::size_t reapFinished();
    // The number of children started and not yet reaped.
    std::size_t getPendingCount() const { return _pending.size(); }

private:
    std::vector<pid_t> _pending;
};

}  // namespace plugins
