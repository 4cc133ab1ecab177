#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plugins/desktop/AnalyticsEventFormat.h"

namespace analyticstest {

// How the collector answers one batch.
enum class Answer {
    Accept,       ///< 200 at once
    Slow,         ///< 200 after `slowDelay` (shorter than the plugin's timeout)
    ServerError,  ///< 500
    Stall,        ///< 200 after `stallDelay` (longer than the plugin's timeout)
    Cut,          ///< a 200 that announces a body and drops the connection halfway
};

// One batch as the collector received it.
struct ReceivedBatch {
    Answer answer = Answer::Accept;
    std::vector<std::string> ids;  ///< the event ids of its lines, in order
    std::size_t bytes = 0;
    std::size_t tornLines = 0;  ///< lines that are not events (must stay 0)
    std::string contentType;
    std::string batchId;
    std::string dropped;  ///< the "X-Dropped-Events" header, empty when absent
};

// An analytics collector on 127.0.0.1: POST "/collect" takes newline-separated event lines
// and answers as its script says (Accept once the script is used up). It records every batch
// and how many requests it held at once.
class AnalyticsCollector {
public:
    std::chrono::milliseconds slowDelay{150};
    std::chrono::milliseconds stallDelay{800};

    AnalyticsCollector() {
        _server.Post(
            "/collect", [this](const httplib::Request& request, httplib::Response& response) {
                const int inFlight = ++_inFlight;
                int seen = _maxInFlight.load();
                while (inFlight > seen && !_maxInFlight.compare_exchange_weak(seen, inFlight)) {
                }
                ReceivedBatch batch = parse(request);
                {
                    std::lock_guard<std::mutex> lock(_mutex);
                    if (!_script.empty()) {
                        batch.answer = _script.front();
                        _script.pop_front();
                    }
                    _batches.push_back(batch);
                }
                answer(batch.answer, response);
                --_inFlight;
            });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && _port > 0 && !_server.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~AnalyticsCollector() {
        _server.stop();
        _thread.join();
    }

    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    bool isListening() const { return _port > 0 && _server.is_running(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/collect"; }

    // The answers to the next batches, in order.
    void script(std::vector<Answer> answers) {
        std::lock_guard<std::mutex> lock(_mutex);
        _script.assign(answers.begin(), answers.end());
    }

    std::vector<ReceivedBatch> batches() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _batches;
    }

    // The ids of the batches answered with a 200 the plugin could read, in order.
    std::vector<std::string> acceptedIds() const {
        std::vector<std::string> ids;
        for (const ReceivedBatch& batch : batches()) {
            if (batch.answer == Answer::Accept || batch.answer == Answer::Slow) {
                ids.insert(ids.end(), batch.ids.begin(), batch.ids.end());
            }
        }
        return ids;
    }

    int maxInFlight() const { return _maxInFlight.load(); }

private:
    static ReceivedBatch parse(const httplib::Request& request) {
        ReceivedBatch batch;
        batch.bytes = request.body.size();
        batch.contentType = request.get_header_value("Content-Type");
        batch.batchId = request.get_header_value("X-Batch-Id");
        batch.dropped = request.get_header_value("X-Dropped-Events");
        std::istringstream lines(request.body);
        for (std::string line; std::getline(lines, line);) {
            if (auto id = plugins::eventIdOfLine(line)) {
                batch.ids.push_back(*id);
            } else {
                ++batch.tornLines;
            }
        }
        return batch;
    }

    void answer(Answer answer, httplib::Response& response) const {
        switch (answer) {
            case Answer::Accept:
                response.set_content("ok", "text/plain");
                break;
            case Answer::Slow:
                std::this_thread::sleep_for(slowDelay);
                response.set_content("ok", "text/plain");
                break;
            case Answer::ServerError:
                response.status = 500;
                response.set_content("down", "text/plain");
                break;
            case Answer::Stall:
                std::this_thread::sleep_for(stallDelay);
                response.set_content("late", "text/plain");
                break;
            case Answer::Cut:
                response.set_content_provider(
                    1000, "text/plain",
                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset > 0) {
                            return false;
                        }
                        const std::string part(100, 'c');
                        sink.write(part.data(), part.size());
                        return true;
                    });
                break;
        }
    }

    httplib::Server _server;
    int _port = -1;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::deque<Answer> _script;
    std::vector<ReceivedBatch> _batches;
    std::atomic<int> _inFlight{0};
    std::atomic<int> _maxInFlight{0};
};

}  // namespace analyticstest
