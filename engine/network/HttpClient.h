#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {

class Director;
class HttpWorker;

// Performs HTTP GET and POST requests asynchronously on one worker thread and delivers every
// completion on the main thread, from the director's per-frame task queue.
//
// Use it from the main thread only. Each request sent is answered exactly once, in a later
// frame than the one that sent it, unless the client is destroyed first: destroying it stops
// the worker, abandons every request still open and guarantees that none of their
// completions runs afterwards. (A director `reset` discards answers waiting in its queue;
// their requests stay open until the client is destroyed.)
class HttpClient {
public:
    // The process-wide client, created on first use.
    static HttpClient* getInstance();
    // Destroys the process-wide client if there is one (at shutdown and between tests); open
    // requests are released without being answered. The next `getInstance` makes a new one.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts fetching `request` (retained until answered); a null request is logged and
    // ignored. Limits in force now apply to this request.
    void send(HttpRequest* request);

    // Sets how long establishing a connection may take (10 s by default); a value that is
    // not positive is logged and ignored.
    void setConnectTimeout(std::chrono::milliseconds timeout);
    // How long establishing a connection may take.
    std::chrono::milliseconds getConnectTimeout() const { return _connectTimeout; }

    // Sets how long a whole transfer may take from its start (30 s by default; a request's own
    // `setTimeout` takes its place); a value that is not positive is logged and ignored.
    void setTotalTimeout(std::chrono::milliseconds timeout);
    // How long a whole transfer may take from its start.
    std::chrono::milliseconds getTotalTimeout() const { return _totalTimeout; }

    // Sets how long a transfer may stay under 1 byte per second before it is aborted (15 s by
    // default); a value that is not positive is logged and ignored.
    void setLowSpeedTimeout(std::chrono::seconds timeout);
    // How long a transfer may stay under 1 byte per second.
    std::chrono::seconds getLowSpeedTimeout() const { return _lowSpeedTimeout; }

    // Sets a PEM file of certificate authorities that https servers are verified against, in
    // place of the system's store (an empty path: the system's store). A platform without a
    // store of its own ships its bundle with the application.
    void setCaBundle(const std::string& path) { _caBundle = path; }
    // The file of certificate authorities in use; empty for the system's store.
    const std::string& getCaBundle() const { return _caBundle; }

    // The number of requests sent and not answered yet.
    std::size_t getPendingCount() const { return _pending.size(); }

private:
    HttpClient();
    ~HttpClient();

    // Answers the open request that `id` names, on the main thread.
    void deliver(std::uint64_t id, long responseCode, bool succeeded, std::vector<char> data,
                 std::string errorText);

    Director* _director;
    // Lives as long as the client; queued deliveries hold it weakly to see that it is gone.
    std::shared_ptr<HttpClient*> _self;
    std::unique_ptr<HttpWorker> _worker;
    std::unordered_map<std::uint64_t, RefPtr<HttpRequest>> _pending;
    std::uint64_t _nextId = 1;
    std::chrono::milliseconds _connectTimeout{10000};
    std::chrono::milliseconds _totalTimeout{30000};
    std::chrono::seconds _lowSpeedTimeout{15};
    std::string _caBundle;
};

}  // namespace engine
