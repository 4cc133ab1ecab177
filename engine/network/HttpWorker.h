#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Runs HTTP GET and POST transfers with libcurl on one worker thread of its own.
//
// Internal to the HTTP client: it knows nothing of reference-counted objects or the main
// thread. Jobs are plain data; each finished job produces one Result, handed to the result
// handler on the worker thread. Destroying the worker stops and joins the thread; transfers
// still queued or running then are abandoned without a result.
class HttpWorker {
public:
    // One transfer to run, with the limits it runs under.
    struct Job {
        std::uint64_t id = 0;  ///< the client's number for the request
        bool post = false;     ///< POST `body` instead of GET
        std::string url;
        std::string body;                  ///< what a POST sends
        std::string contentType;           ///< its media type; empty: none named
        std::vector<std::string> headers;  ///< "Name: value" lines
        long connectTimeoutMs = 0;         ///< limit for establishing the connection
        long totalTimeoutMs = 0;           ///< limit for the whole transfer, from its start
        long lowSpeedTimeSeconds = 0;      ///< abort when under 1 byte/s for this long
        std::size_t maxBodyBytes = 0;      ///< abort when the decoded body grows past this
        std::string caBundle;              ///< PEM file of trusted authorities; empty: the system's
    };

    // What became of one job.
    struct Result {
        std::uint64_t id = 0;
        long responseCode = 0;  ///< HTTP status, 0 when the transfer failed
        bool succeeded = false;
        std::vector<char> data;
        std::string errorText;
    };

    // Called on the worker thread once per finished job; must not block for long.
    using ResultHandler = std::function<void(Result&&)>;

    // Starts the worker thread; `isRunning` tells whether libcurl could be set up.
    explicit HttpWorker(ResultHandler handler);
    // Stops the thread, abandoning queued and running transfers, and joins it.
    ~HttpWorker();

    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Whether the worker thread runs and accepts jobs.
    bool isRunning() const { return _thread.joinable(); }
    // Queues `job` (safe from any thread); false when the worker is not running.
    bool enqueue(Job job);

    // At most this many transfers run at once; later jobs wait their turn, and their time
    // limits count from when they start.
    static constexpr std::size_t kMaxRunningTransfers = 6;

private:
    void run();

    ResultHandler _handler;
    void* _multi = nullptr;  ///< the CURLM handle, used only by the worker thread
    std::mutex _mutex;
    std::deque<Job> _queue;  ///< guarded by _mutex
    bool _stopping = false;  ///< guarded by _mutex
    std::thread _thread;
};

}  // namespace engine
