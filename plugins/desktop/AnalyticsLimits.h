#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace plugins {

// The bounds the desktop analytics plugin works within; the defaults are the game's, tests
// make them small.
struct AnalyticsLimits {
    std::uint64_t rotationBytes =
        std::uint64_t{1024} * 1024;  ///< the live file rotates before passing this
    std::size_t keptSegments = 4;    ///< rotated segments kept once sent
    std::size_t batchEvents = 100;   ///< the most events one POST carries
    std::size_t batchBytes = std::size_t{256} * 1024;   ///< the most bytes one POST carries
    std::size_t maxLineBytes = std::size_t{16} * 1024;  ///< a longer event line is dropped
    std::size_t maxUnsentEvents = 10000;  ///< with a collector, newer events are dropped
    std::uint64_t maxUnsentBytes = std::uint64_t{8} * 1024 * 1024;  ///< the same bound in bytes
    float firstBackOffSeconds = 2.0f;  ///< the wait after a first failure; doubled each time
    float maxBackOffSeconds = 300.0f;  ///< the longest wait between two tries
    std::chrono::milliseconds requestTimeout{15000};  ///< one POST's whole transfer
    std::chrono::milliseconds flushDeadline{2000};    ///< how long `flush` waits for the collector
};

}  // namespace plugins
