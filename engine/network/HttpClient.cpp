/*
 * Runs HTTP requests as jobs on a worker and answers them on the main thread. Sending files the
 * request under a fresh id and enqueues a job carrying that id; the result returns through the
 * director's main-thread queue, where the id finds the request again and its callback runs. The
 * open requests, ids and timeouts have no lock, so they depend on main-thread use. Queued tasks
 * reach the client only through a weak pointer and do nothing once it has expired.
 */
#include "engine/network/HttpClient.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/network/HttpWorker.h"

namespace engine {

namespace {
HttpClient* instance = nullptr;
}

HttpClient* HttpClient::getInstance() {
    if (instance == nullptr) {
        instance = new HttpClient();
    }
    return instance;
}

void HttpClient::destroyInstance() {
    // The pointer is cleared before the destructor starts, so `instance` never refers to a client
    // being torn down.
    delete std::exchange(instance, nullptr);
}

HttpClient::HttpClient()
    : _director(Director::getInstance()), _self(std::make_shared<HttpClient*>(this)) {
    // The handler runs on the worker thread: it only queues a task for the main thread, and
    // the task finds the client through a weak reference.
    std::weak_ptr<HttpClient*> self = _self;
    // A local copy lets the handler capture the director itself instead of reading a client member
    // from the worker thread.
    Director* director = _director;
    _worker = std::make_unique<HttpWorker>([self, director](HttpWorker::Result&& result) {
        // `mutable` allows the task to move the body and error text out of its captured result.
        director->performInMainThread([self, result = std::move(result)]() mutable {
            if (std::shared_ptr<HttpClient*> client = self.lock()) {
                (*client)->deliver(result.id, result.responseCode, result.succeeded,
                                   std::move(result.data), std::move(result.errorText));
            }
        });
    });
    if (!_worker->isRunning()) {
        log("HttpClient: cannot start the network worker; every request will fail");
    }
}

HttpClient::~HttpClient() {
    // Joining first means no delivery can be queued afterwards; dropping `_self` then
    // disarms those already queued.
    _worker.reset();
    _self.reset();
    _pending.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient: cannot send a null request");
        return;
    }
    // Each send takes its own id, so sending one request object twice makes two entries and two
    // answers.
    const std::uint64_t id = _nextId++;
    // Filed before the job is enqueued, because `deliver` drops a result whose id it cannot find.
    _pending.emplace(id, request);

    HttpWorker::Job job;
    job.id = id;
    job.post = request->getMethod() == HttpRequest::Method::Post;
    job.url = request->getUrl();
    if (job.post) {
        job.body = request->getRequestData();
        job.contentType = request->getContentType();
    }
    job.headers = request->getHeaders();
    job.maxBodyBytes = request->getMaxBodySize();
    job.caBundle = _caBundle;
    job.connectTimeoutMs = static_cast<long>(_connectTimeout.count());
    // A request timeout of zero or less falls back to the client's: with the defaults, 0 gives
    // 30000 ms, while 5000 stays 5000.
    job.totalTimeoutMs = static_cast<long>(
        (request->getTimeout().count() > 0 ? request->getTimeout() : _totalTimeout).count());
    job.lowSpeedTimeSeconds = static_cast<long>(_lowSpeedTimeout.count());
    if (!_worker->enqueue(std::move(job))) {
        // Still answered in a later frame, like every other request.
        std::weak_ptr<HttpClient*> self = _self;
        _director->performInMainThread([self, id] {
            if (std::shared_ptr<HttpClient*> client = self.lock()) {
                (*client)->deliver(id, 0, false, {}, "the network worker is not running");
            }
        });
    }
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        log("HttpClient: ignoring a connect timeout of %lld ms",
            static_cast<long long>(timeout.count()));
        return;
    }
    _connectTimeout = timeout;
}

void HttpClient::setTotalTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        log("HttpClient: ignoring a total timeout of %lld ms",
            static_cast<long long>(timeout.count()));
        return;
    }
    _totalTimeout = timeout;
}

void HttpClient::setLowSpeedTimeout(std::chrono::seconds timeout) {
    if (timeout.count() <= 0) {
        log("HttpClient: ignoring a low-speed timeout of %lld s",
            static_cast<long long>(timeout.count()));
        return;
    }
    _lowSpeedTimeout = timeout;
}

void HttpClient::deliver(std::uint64_t id, long responseCode, bool succeeded,
                         std::vector<char> data, std::string errorText) {
    auto found = _pending.find(id);
    // An id that has already been answered ends here, so its callback cannot run again.
    if (found == _pending.end()) {
        return;
    }
    // Ownership leaves the map before the callback runs: the request outlives the erase, and
    // `getPendingCount` called from the callback no longer counts it.
    RefPtr<HttpRequest> request = std::move(found->second);
    _pending.erase(found);
    // Logged before the response is built, since `errorText` is moved into it.
    if (!succeeded) {
        log("HttpClient: %s %s failed (%ld): %s",
            request->getMethod() == HttpRequest::Method::Post ? "POST" : "GET",
            request->getUrl().c_str(), responseCode, errorText.c_str());
    }
    // The new response's initial reference is adopted, so it is released on return unless the
    // callback retained it.
    RefPtr<HttpResponse> response = adoptRef(new HttpResponse(
        request.get(), responseCode, succeeded, std::move(data), std::move(errorText)));
    // A copy: the completion may replace its request's callback or destroy this client, so
    // nothing of the client is touched after the call.
    HttpRequest::ResponseCallback callback = request->getResponseCallback();
    if (callback) {
        callback(this, response.get());
    }
}

}  // namespace engine
