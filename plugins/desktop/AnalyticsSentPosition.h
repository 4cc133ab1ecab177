#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "plugins/desktop/AnalyticsEventLog.h"

namespace plugins {

// How far the collector has taken the event log, as kept on disk.
struct AnalyticsSentState {
    AnalyticsLogPosition position;        ///< the first line not acknowledged by a 2xx
    std::uint64_t unreportedDropped = 0;  ///< events dropped and not yet reported to the collector
    bool operator==(const AnalyticsSentState&) const = default;
};

// The file "sent.json" of the analytics folder: {"segment": n, "offset": bytes,
// "unreported_dropped": n}, replaced atomically, so a kill leaves the old or the new state.
class AnalyticsSentPosition {
public:
    // The file's name inside the analytics folder.
    static constexpr const char* kFileName = "sent.json";

    // What `load` found.
    enum class Load {
        Missing,  ///< no file: nothing was ever acknowledged
        Loaded,   ///< `state` holds what the file says
        Corrupt,  ///< the file could not be read; it was moved aside (logged)
    };

    explicit AnalyticsSentPosition(std::string path) : _path(std::move(path)) {}

    // Reads the state into `state`. A file that is not such an object (torn, edited, of
    // another version) is renamed to "sent.json.corrupt-<UTC stamp>" with a log line, so it
    // is kept for a look and never read again.
    Load load(AnalyticsSentState& state) const;
    // Replaces the file with `state`; false (logged) when it cannot be written.
    bool save(const AnalyticsSentState& state) const;

    const std::string& getPath() const { return _path; }

private:
    std::string _path;
};

}  // namespace plugins
