#include "engine/network/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The longest the worker sleeps in one wait when nothing happens; a wake-up ends it early.
constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 5;

// Why the body callback stopped a transfer.
enum class Abort { None, BodyTooLarge, OutOfMemory };

// One running transfer: the easy handle and everything libcurl writes into.
struct Transfer {
    explicit Transfer(HttpWorker::Job j) : job(std::move(j)) { errorBuffer[0] = '\0'; }
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    HttpWorker::Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::vector<char> data;
    Abort abort = Abort::None;  ///< why the body callback stopped the transfer, if it did
    char errorBuffer[CURL_ERROR_SIZE];
};

// Keeps the body bytes libcurl delivers (after content decoding). Returning fewer bytes than
// given aborts the transfer with CURLE_WRITE_ERROR: done for a body past the job's limit, and
// for a failed allocation, since no exception may unwind through libcurl. Nothing here
// allocates but the body itself; the error text is made once the transfer has ended.
std::size_t appendBody(char* bytes, std::size_t size, std::size_t count, void* userData) noexcept {
    auto* transfer = static_cast<Transfer*>(userData);
    const std::size_t length = size * count;
    const std::size_t room =
        transfer->job.maxBodyBytes - std::min(transfer->job.maxBodyBytes, transfer->data.size());
    if (length > room) {
        transfer->abort = Abort::BodyTooLarge;
        return 0;
    }
    try {
        transfer->data.insert(transfer->data.end(), bytes, bytes + length);
    } catch (...) {
        transfer->abort = Abort::OutOfMemory;
        return 0;
    }
    return length;
}

HttpWorker::Result failure(std::uint64_t id, std::string errorText) {
    HttpWorker::Result result;
    result.id = id;
    result.errorText = std::move(errorText);
    return result;
}

// The protocols a transfer of `url` may be redirected to: an https URL only to https (no
// downgrade to plain text), anything else to http or https. The scheme is matched without
// regard to case, as URLs define it.
const char* redirectProtocolsFor(const std::string& url) {
    constexpr std::string_view secure = "https:";
    const bool isSecure =
        url.size() >= secure.size() &&
        std::equal(secure.begin(), secure.end(), url.begin(), [](char expected, char actual) {
            return expected == std::tolower(static_cast<unsigned char>(actual));
        });
    return isSecure ? "https" : "http,https";
}

// Creates and configures the easy handle of `transfer`; false when libcurl refuses.
bool configure(Transfer& transfer) {
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) {
        return false;
    }
    std::vector<std::string> headers = transfer.job.headers;
    if (transfer.job.post) {
        if (!transfer.job.contentType.empty()) {
            headers.push_back("Content-Type: " + transfer.job.contentType);
        }
        // No "Expect: 100-continue" round trip before a larger body: it only adds latency.
        headers.emplace_back("Expect:");
    }
    for (const std::string& header : headers) {
        curl_slist* extended = curl_slist_append(transfer.headerList, header.c_str());
        if (extended == nullptr) {
            return false;
        }
        transfer.headerList = extended;
    }
    CURL* easy = transfer.easy;
    // Signals would reach the game's threads; timeouts run without them.
    bool ok = curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_URL, transfer.job.url.c_str()) == CURLE_OK;
    if (transfer.job.post) {
        // The body stays in the job, which outlives the transfer's handle.
        ok = ok && curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                    static_cast<curl_off_t>(transfer.job.body.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.job.body.data()) == CURLE_OK;
    } else {
        ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                                redirectProtocolsFor(transfer.job.url)) == CURLE_OK;
    // A redirected POST could arrive as a GET (301, 302, 303), so a POST follows none.
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer.job.post ? 0L : 1L) ==
                   CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer.job.connectTimeoutMs) ==
                   CURLE_OK;
    // The handle is added to the multi handle when the transfer starts, so the total limit
    // counts from then and not from when the job was queued.
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer.job.totalTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, transfer.job.lowSpeedTimeSeconds) ==
                   CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer) == CURLE_OK;
    if (!transfer.job.caBundle.empty()) {
        ok =
            ok && curl_easy_setopt(easy, CURLOPT_CAINFO, transfer.job.caBundle.c_str()) == CURLE_OK;
        // Only that bundle: no directory of the system's authorities beside it.
        ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    return ok;
}

// The result of a finished transfer; `code` was copied from the message before the handle
// left the multi handle.
HttpWorker::Result resultOf(Transfer& transfer, CURLcode code) {
    if (code == CURLE_WRITE_ERROR && transfer.abort == Abort::BodyTooLarge) {
        return failure(transfer.job.id, "the response body is larger than " +
                                            std::to_string(transfer.job.maxBodyBytes) + " bytes");
    }
    if (code == CURLE_WRITE_ERROR && transfer.abort == Abort::OutOfMemory) {
        return failure(transfer.job.id, "out of memory for the response body");
    }
    if (code != CURLE_OK) {
        return failure(transfer.job.id, transfer.errorBuffer[0] != '\0'
                                            ? std::string(transfer.errorBuffer)
                                            : std::string(curl_easy_strerror(code)));
    }
    HttpWorker::Result result;
    result.id = transfer.job.id;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.responseCode) !=
        CURLE_OK) {
        result.responseCode = 0;
    }
    result.succeeded = result.responseCode >= 200 && result.responseCode < 300;
    if (result.responseCode == 0) {
        result.errorText = "no HTTP status received";
    } else if (!result.succeeded) {
        result.errorText = "HTTP status " + std::to_string(result.responseCode);
    }
    result.data = std::move(transfer.data);
    return result;
}

}  // namespace

HttpWorker::HttpWorker(ResultHandler handler) : _handler(std::move(handler)) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return;
    }
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        curl_global_cleanup();
        return;
    }
    _thread = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    if (_multi == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(_multi);
    if (_thread.joinable()) {
        _thread.join();
    }
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
}

bool HttpWorker::enqueue(Job job) {
    if (!isRunning()) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(job));
    }
    curl_multi_wakeup(_multi);
    return true;
}

void HttpWorker::run() {
    std::deque<Job> waiting;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) {
                break;
            }
            while (!_queue.empty()) {
                waiting.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }

        while (running.size() < kMaxRunningTransfers && !waiting.empty()) {
            auto transfer = std::make_unique<Transfer>(std::move(waiting.front()));
            waiting.pop_front();
            if (!configure(*transfer) ||
                curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
                _handler(failure(transfer->job.id, "cannot set up the transfer"));
                continue;
            }
            CURL* easy = transfer->easy;
            running.emplace(easy, std::move(transfer));
        }

        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);

        int messagesLeft = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &messagesLeft)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto found = running.find(easy);
            if (found == running.end()) {
                continue;
            }
            Result result = resultOf(*found->second, code);
            curl_multi_remove_handle(_multi, easy);
            running.erase(found);
            _handler(std::move(result));
        }

        if (!waiting.empty() && running.size() < kMaxRunningTransfers) {
            continue;
        }
        curl_multi_poll(_multi, nullptr, 0, kPollMilliseconds, nullptr);
    }

    // Abandoned: the transfers still running are dropped without a result.
    for (auto& entry : running) {
        curl_multi_remove_handle(_multi, entry.first);
    }
}

}  // namespace engine
