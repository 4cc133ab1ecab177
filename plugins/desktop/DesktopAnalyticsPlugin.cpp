#include "plugins/desktop/DesktopAnalyticsPlugin.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "plugins/desktop/AnalyticsEventFormat.h"

namespace plugins {

namespace {

constexpr const char* kDispatchTimerKey = "analyticsDispatch";
constexpr const char* kRetryTimerKey = "analyticsRetry";
constexpr std::size_t kMaxUrlLength = 2048;

// 128 random bits as 32 lowercase hex digits.
std::string randomSessionId() {
    std::random_device device;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        char hex[9];
        std::snprintf(hex, sizeof(hex), "%08x", static_cast<unsigned int>(device()));
        id += hex;
    }
    return id;
}

// Whether `url` is an absolute http or https URL with a host part and no space or control
// character, of a sane length.
bool isCollectorUrl(const std::string& url) {
    if (url.size() > kMaxUrlLength || std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7F;
        })) {
        return false;
    }
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    const std::size_t schemeLength =
        lower.rfind("https://", 0) == 0 ? 8 : (lower.rfind("http://", 0) == 0 ? 7 : 0);
    return schemeLength > 0 && url.size() > schemeLength && url[schemeLength] != '/';
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

// The next unsent lines, read from the log, and what sending them changes.
struct DesktopAnalyticsPlugin::Batch {
    std::string body;
    std::string firstId;
    std::string lastId;
    std::size_t events = 0;
    std::uint64_t bytes = 0;
    AnalyticsLogPosition end;           ///< the position after the batch's last line
    std::uint64_t droppedReported = 0;  ///< the dropped count the batch reports
};

DesktopAnalyticsPlugin* DesktopAnalyticsPlugin::create() {
    return create(engine::FileUtils::getInstance()->getWritablePath() + kFolderName);
}

DesktopAnalyticsPlugin* DesktopAnalyticsPlugin::create(const std::string& folder,
                                                       const AnalyticsLimits& limits) {
    auto* plugin = new DesktopAnalyticsPlugin(folder, limits);
    if (!plugin->init()) {
        engine::log("DesktopAnalyticsPlugin: no analytics: the event log in %s cannot be opened",
                    folder.c_str());
        plugin->release();
        return nullptr;
    }
    plugin->autorelease();
    return plugin;
}

DesktopAnalyticsPlugin::DesktopAnalyticsPlugin(const std::string& folder,
                                               const AnalyticsLimits& limits)
    : AnalyticsPlugin(kPluginName),
      _limits(limits),
      _log(folder, limits.rotationBytes, limits.keptSegments),
      _sentFile(folder + "/" + AnalyticsSentPosition::kFileName),
      _sessionId(randomSessionId()),
      _nextBackOffSeconds(limits.firstBackOffSeconds) {}

DesktopAnalyticsPlugin::~DesktopAnalyticsPlugin() {
    scheduler()->unscheduleAllForTarget(this);
}

bool DesktopAnalyticsPlugin::init() {
    if (!_log.open()) {
        return false;
    }
    restoreSentPosition();
    countBacklog();
    return true;
}

void DesktopAnalyticsPlugin::restoreSentPosition() {
    const AnalyticsSentPosition::Load loaded = _sentFile.load(_state);
    if (loaded == AnalyticsSentPosition::Load::Loaded && _log.isLineStart(_state.position)) {
        return;
    }
    const AnalyticsLogPosition oldest = _log.getOldestPosition();
    if (loaded == AnalyticsSentPosition::Load::Loaded) {
        engine::log(
            "DesktopAnalyticsPlugin: the sent position (segment %llu, byte %llu) is not "
            "the start of a line in the log; sending restarts from the oldest event on "
            "disk (segment %llu), since a collector can drop a duplicate by its id but "
            "cannot get a lost event back",
            static_cast<unsigned long long>(_state.position.segment),
            static_cast<unsigned long long>(_state.position.offset),
            static_cast<unsigned long long>(oldest.segment));
    } else if (loaded == AnalyticsSentPosition::Load::Corrupt) {
        engine::log(
            "DesktopAnalyticsPlugin: sending restarts from the oldest event on disk "
            "(segment %llu), since a collector can drop a duplicate by its id but "
            "cannot get a lost event back",
            static_cast<unsigned long long>(oldest.segment));
        _state.unreportedDropped = 0;
    }
    _state.position = oldest;
}

void DesktopAnalyticsPlugin::countBacklog() {
    _unsentEvents = 0;
    _unsentBytes = 0;
    _log.forEachLine(_state.position, [this](std::string_view line, const AnalyticsLogPosition&) {
        if (eventIdOfLine(line)) {
            ++_unsentEvents;
            _unsentBytes += line.size() + 1;
        }
        return true;
    });
}

void DesktopAnalyticsPlugin::startSession(const std::string& trackingId) {
    _trackingId = trackingId;
}

void DesktopAnalyticsPlugin::logEvent(const std::string& name,
                                      const engine::PluginStringMap& parameters) {
    AnalyticsEvent event;
    event.id = _sessionId + "-" + std::to_string(_sequence + 1);
    event.time = formatUtcTime(std::chrono::system_clock::now());
    event.session = _sessionId;
    event.trackingId = _trackingId;
    event.name = name;
    event.params = parameters;
    const std::string line = formatEventLine(event);
    if (line.size() > _limits.maxLineBytes) {
        engine::log(
            "DesktopAnalyticsPlugin: the event \"%s\" takes %zu bytes, more than %zu; "
            "dropped",
            toValidUtf8(name).c_str(), line.size(), _limits.maxLineBytes);
        dropEvent(nullptr);
        return;
    }
    if (!_collectorUrl.empty() && (_unsentEvents >= _limits.maxUnsentEvents ||
                                   _unsentBytes + line.size() > _limits.maxUnsentBytes)) {
        dropEvent("the backlog of unsent events is full");
        return;
    }
    if (!_log.append(line)) {
        dropEvent(nullptr);
        return;
    }
    ++_sequence;
    ++_unsentEvents;
    _unsentBytes += line.size();
}

void DesktopAnalyticsPlugin::dropEvent(const char* why) {
    ++_droppedEvents;
    ++_state.unreportedDropped;
    if (why != nullptr && !_dropping) {
        engine::log(
            "DesktopAnalyticsPlugin: %s (%zu events); new events are dropped and "
            "counted until it drains",
            why, _unsentEvents);
    }
    _dropping = why != nullptr;
}

bool DesktopAnalyticsPlugin::setCollectorUrl(const std::string& url) {
    if (!url.empty() && !isCollectorUrl(url)) {
        engine::log(
            "DesktopAnalyticsPlugin: refusing the collector URL \"%s\": only http and "
            "https URLs are sent to",
            toValidUtf8(url.substr(0, 200)).c_str());
        return false;
    }
    _collectorUrl = url;
    // Unsent segments stay until the collector has them; without one, rotation removes them.
    _log.setRetainFrom(_collectorUrl.empty() ? UINT64_MAX : _state.position.segment);
    dispatchNow();
    return true;
}

void DesktopAnalyticsPlugin::handleVoid(const std::string& method,
                                        const engine::PluginParameters& parameters) {
    if (method == "dispatch") {
        dispatchNow();
    } else if (method == "setDispatchInterval") {
        setDispatchInterval(parameters.empty() ? 0 : parameters.front().asInteger());
    } else {
        Plugin::handleVoid(method, parameters);
    }
}

void DesktopAnalyticsPlugin::setDispatchInterval(int seconds) {
    if (seconds <= 0) {
        scheduler()->unschedule(kDispatchTimerKey, this);
        return;
    }
    scheduler()->schedule([this](float) { dispatchNow(); }, this, static_cast<float>(seconds),
                          false, kDispatchTimerKey);
}

void DesktopAnalyticsPlugin::dispatchNow() {
    if (_collectorUrl.empty() || _sending || _backingOff || _flushing || _unsentEvents == 0) {
        return;
    }
    sendNextBatch(_limits.requestTimeout);
}

DesktopAnalyticsPlugin::Batch DesktopAnalyticsPlugin::readNextBatch() const {
    Batch batch;
    batch.end = _state.position;
    _log.forEachLine(
        _state.position, [&](std::string_view line, const AnalyticsLogPosition& after) {
            const std::optional<std::string> id = eventIdOfLine(line);
            if (!id) {
                engine::log(
                    "DesktopAnalyticsPlugin: skipping a torn line in segment %llu before "
                    "byte %llu; it is not sent",
                    static_cast<unsigned long long>(after.segment),
                    static_cast<unsigned long long>(after.offset));
                batch.end = after;
                return true;
            }
            const std::size_t size = line.size() + 1;
            if (batch.events > 0 && (batch.events >= _limits.batchEvents ||
                                     batch.body.size() + size > _limits.batchBytes)) {
                return false;
            }
            if (batch.events == 0) {
                batch.firstId = *id;
            }
            batch.lastId = *id;
            batch.body.append(line);
            batch.body += '\n';
            ++batch.events;
            batch.bytes += size;
            batch.end = after;
            return true;
        });
    batch.droppedReported = _state.unreportedDropped;
    return batch;
}

void DesktopAnalyticsPlugin::sendNextBatch(std::chrono::milliseconds timeout) {
    Batch batch = readNextBatch();
    if (batch.events == 0) {
        // Only torn lines, or nothing, lay ahead.
        if (!(batch.end == _state.position)) {
            acceptPosition(batch.end);
        }
        _unsentEvents = 0;
        _unsentBytes = 0;
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(_collectorUrl);
    request->setMethod(engine::HttpRequest::Method::Post);
    request->setContentType(kBatchContentType);
    std::vector<std::string> headers{"X-Batch-Id: " + batch.firstId + ".." + batch.lastId};
    if (batch.droppedReported > 0) {
        headers.push_back("X-Dropped-Events: " + std::to_string(batch.droppedReported));
    }
    request->setHeaders(std::move(headers));
    request->setTimeout(timeout);
    request->setRequestData(std::move(batch.body));
    batch.body.clear();
    engine::RefPtr<DesktopAnalyticsPlugin> self(this);
    request->setResponseCallback(
        [self, batch = std::move(batch)](engine::HttpClient*, engine::HttpResponse* response) {
            self->onBatchAnswered(batch, *response);
        });
    _sending = true;
    engine::HttpClient::getInstance()->send(request);
}

void DesktopAnalyticsPlugin::onBatchAnswered(const Batch& batch,
                                             const engine::HttpResponse& response) {
    _sending = false;
    if (!response.isSucceeded()) {
        engine::log(
            "DesktopAnalyticsPlugin: the collector did not take %zu events (%ld: %s); "
            "next try in %g s",
            batch.events, response.getResponseCode(), response.getErrorText().c_str(),
            static_cast<double>(_nextBackOffSeconds));
        backOff();
        return;
    }
    _nextBackOffSeconds = _limits.firstBackOffSeconds;
    _backingOff = false;
    scheduler()->unschedule(kRetryTimerKey, this);
    _unsentEvents -= std::min(_unsentEvents, batch.events);
    _unsentBytes -= std::min(_unsentBytes, batch.bytes);
    if (batch.droppedReported > 0) {
        engine::log("DesktopAnalyticsPlugin: reported %llu dropped events to the collector",
                    static_cast<unsigned long long>(batch.droppedReported));
    }
    _state.unreportedDropped -= std::min(_state.unreportedDropped, batch.droppedReported);
    acceptPosition(batch.end);
    if (_unsentEvents < _limits.maxUnsentEvents) {
        _dropping = false;
    }
    dispatchNow();
}

void DesktopAnalyticsPlugin::acceptPosition(const AnalyticsLogPosition& position) {
    _state.position = position;
    // A failed save is logged; this run goes on from the new position, the next may resend.
    _sentFile.save(_state);
    if (!_collectorUrl.empty()) {
        _log.setRetainFrom(position.segment);
    }
}

void DesktopAnalyticsPlugin::backOff() {
    _backingOff = true;
    scheduler()->scheduleOnce(
        [this](float) {
            _backingOff = false;
            dispatchNow();
        },
        this, _nextBackOffSeconds, kRetryTimerKey);
    _nextBackOffSeconds = std::min(_nextBackOffSeconds * 2.0f, _limits.maxBackOffSeconds);
}

void DesktopAnalyticsPlugin::flush() {
    _log.sync();
    if (!_collectorUrl.empty() && (_sending || _unsentEvents > 0)) {
        const auto deadline = std::chrono::steady_clock::now() + _limits.flushDeadline;
        // One last batch, also during a wait after a failure, and none after it.
        _flushing = true;
        if (!_sending) {
            sendNextBatch(std::min(_limits.requestTimeout, _limits.flushDeadline));
        }
        while (_sending && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::getInstance()->runQueued();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        _flushing = false;
        if (_sending) {
            engine::log(
                "DesktopAnalyticsPlugin: the collector did not answer within %lld ms at "
                "exit; the events wait for the next run",
                static_cast<long long>(_limits.flushDeadline.count()));
        }
    }
    _sentFile.save(_state);
}

}  // namespace plugins
