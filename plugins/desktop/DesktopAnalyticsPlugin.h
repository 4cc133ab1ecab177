#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/plugin/Plugin.h"
#include "plugins/desktop/AnalyticsEventLog.h"
#include "plugins/desktop/AnalyticsLimits.h"
#include "plugins/desktop/AnalyticsSentPosition.h"

namespace engine {
class HttpResponse;
}

namespace plugins {

// The desktop analytics plugin "PluginGAnalytics": every event becomes one JSON line in
// <writable>/analytics/events.jsonl (see `AnalyticsEventLog` and `formatEventLine`), and,
// when a collector URL is set, the lines go to it in batches by HTTP POST.
//
// Sending. A batch is the next unsent lines (at most `batchEvents` and `batchBytes`), sent as
// "application/x-ndjson": the stored lines as they stand, each ending in "\n". Its header
// "X-Batch-Id" is "<first event id>..<last event id>", so a collector can tell a batch sent
// again; "X-Dropped-Events" carries the number of events dropped since the last report.
// One request is in flight at a time. Only a 2xx answer moves the sent position past the
// batch; it is saved at once in "sent.json" (atomically), and the next batch follows while
// events wait. Any other outcome (another status, a timeout, a cut connection) waits
// `firstBackOffSeconds`, doubling up to `maxBackOffSeconds`, on the director's scheduler,
// then tries again. "dispatch" sends now unless a request is in flight or a wait runs;
// "setDispatchInterval" (integer seconds, 0 or less: none) also sends on a timer.
//
// The backlog. With a collector, at most `maxUnsentEvents` events (and `maxUnsentBytes`) wait
// unsent; newer events are dropped and counted, and the count is logged, kept in "sent.json"
// and reported with the next batch. Without a collector nothing is sent or dropped and old
// segments are removed by rotation.
//
// Start. Events left unsent by an earlier run are sent first. A "sent.json" that cannot be
// read is moved aside (logged) and sending restarts from the oldest event still on disk, as
// does a position that no longer starts a line: sending an event twice is better than losing
// it, and every event carries its id, so a collector can drop the second copy. Events are
// never sent twice within a run; across a kill between the collector's 2xx and the saving of
// the position, the batch is sent again under the same first id.
class DesktopAnalyticsPlugin : public engine::AnalyticsPlugin {
public:
    // The name the plugin is registered under.
    static constexpr const char* kPluginName = "PluginGAnalytics";
    // The folder below the writable folder that `create()` uses.
    static constexpr const char* kFolderName = "analytics";
    // The media type of a batch.
    static constexpr const char* kBatchContentType = "application/x-ndjson";

    // A plugin keeping its events in <writable>/analytics/ (autoreleased); null (logged) when
    // its event log cannot be opened.
    static DesktopAnalyticsPlugin* create();
    // A plugin keeping its events in `folder` within `limits` (autoreleased); null (logged)
    // when its event log cannot be opened.
    static DesktopAnalyticsPlugin* create(const std::string& folder,
                                          const AnalyticsLimits& limits = {});

    ~DesktopAnalyticsPlugin() override;

    // Sets the tracking id written into every event from now on.
    void startSession(const std::string& trackingId) override;
    // Writes the event to the log, unless the backlog is full (then it is dropped and counted).
    void logEvent(const std::string& name, const engine::PluginStringMap& parameters) override;

    // Sets the collector's http or https URL and starts sending what waits; empty: nothing is
    // sent. Any other URL is refused (logged, false) and the earlier one kept.
    bool setCollectorUrl(const std::string& url);
    const std::string& getCollectorUrl() const { return _collectorUrl; }

    // For the application's exit hook: puts every logged event on the disk and, with a
    // collector, makes one last attempt to send (or waits for the request in flight) for at
    // most `flushDeadline`, running the main-thread queue meanwhile; never waits longer.
    void flush();

    // The random id of this run's session, the start of every event id.
    const std::string& getSessionId() const { return _sessionId; }
    // Events in the log not acknowledged by the collector.
    std::size_t getUnsentCount() const { return _unsentEvents; }
    // Events dropped since the plugin was made (a full backlog, a line too long, a failed write).
    std::uint64_t getDroppedCount() const { return _droppedEvents; }
    // Dropped events the collector has not been told of yet.
    std::uint64_t getUnreportedDroppedCount() const { return _state.unreportedDropped; }
    // Whether a batch is on its way.
    bool isSending() const { return _sending; }
    // Whether a failure's wait runs.
    bool isBackingOff() const { return _backingOff; }
    // The position of the first unsent line.
    const AnalyticsLogPosition& getSentPosition() const { return _state.position; }

protected:
    // "setDispatchInterval" (integer seconds) and "dispatch".
    void handleVoid(const std::string& method, const engine::PluginParameters& parameters) override;

private:
    struct Batch;

    DesktopAnalyticsPlugin(const std::string& folder, const AnalyticsLimits& limits);
    bool init();
    void restoreSentPosition();
    void countBacklog();
    void setDispatchInterval(int seconds);
    void dispatchNow();
    void sendNextBatch(std::chrono::milliseconds timeout);
    Batch readNextBatch() const;
    void onBatchAnswered(const Batch& batch, const engine::HttpResponse& response);
    void acceptPosition(const AnalyticsLogPosition& position);
    void backOff();
    void dropEvent(const char* why);

    AnalyticsLimits _limits;
    AnalyticsEventLog _log;
    AnalyticsSentPosition _sentFile;
    AnalyticsSentState _state;
    std::string _sessionId;
    std::uint64_t _sequence = 0;
    std::string _trackingId;
    std::string _collectorUrl;
    std::size_t _unsentEvents = 0;
    std::uint64_t _unsentBytes = 0;
    std::uint64_t _droppedEvents = 0;
    bool _dropping = false;  ///< the backlog is full; logged once until it drains
    bool _sending = false;
    bool _backingOff = false;
    bool _flushing = false;  ///< `flush` sends its one batch; no other follows meanwhile
    float _nextBackOffSeconds = 0.0f;
};

}  // namespace plugins
