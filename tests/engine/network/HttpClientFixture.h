#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LoopbackServer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "tests/support/UnusedPort.h"

namespace nettest {

using testsupport::unusedPort;

// What a completion saw.
struct Delivery {
    std::string tag;
    long code = -1;
    bool succeeded = false;
    std::string body;
    std::string error;
    engine::HttpClient* client = nullptr;
    engine::HttpRequest* request = nullptr;
    std::thread::id thread;
    bool duringFrame = false;
};

// Per test: a fresh director, a loopback server, a log capture and a record of every
// completion; the client is destroyed before the server stops.
class HttpClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback traffic must not go through a proxy configured on the machine.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        engine::Director::getInstance()->reset();
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
        ASSERT_TRUE(server.isListening());
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::setLogSink(nullptr);
    }

    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }

    // A request for `url` tagged `tag` whose completion records into `deliveries`, sent
    // through the process-wide client; the returned reference keeps the request for checks.
    engine::RefPtr<engine::HttpRequest> send(const std::string& url, const std::string& tag,
                                             std::function<void()> afterwards = nullptr) {
        engine::RefPtr<engine::HttpRequest> request = makeRequest(url, tag, std::move(afterwards));
        engine::HttpClient::getInstance()->send(request);
        return request;
    }

    // The request `send` sends, not sent yet, for tests that set more of it first.
    engine::RefPtr<engine::HttpRequest> makeRequest(const std::string& url, const std::string& tag,
                                                    std::function<void()> afterwards = nullptr) {
        return engine::HttpRequest::create(
            url,
            [this, afterwards](engine::HttpClient* client, engine::HttpResponse* response) {
                Delivery delivery;
                delivery.tag = response->getHttpRequest()->getTag();
                delivery.code = response->getResponseCode();
                delivery.succeeded = response->isSucceeded();
                delivery.body = response->getResponseDataString();
                delivery.error = response->getErrorText();
                delivery.client = client;
                delivery.request = response->getHttpRequest();
                delivery.thread = std::this_thread::get_id();
                delivery.duringFrame = inFrame;
                deliveries.push_back(delivery);
                if (afterwards) {
                    afterwards();
                }
            },
            tag);
    }

    // Runs frames (one step, then a short sleep) until `done` holds; gives up after about
    // five seconds so that a broken client fails the test instead of hanging it.
    bool stepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 500 && !done(); ++frame) {
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // Runs `frames` frames with short sleeps, giving stray deliveries their chance to arrive.
    void stepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void runFrame() {
        inFrame = true;
        engine::Director::getInstance()->step(1.0f / 60.0f);
        inFrame = false;
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    LoopbackServer server;
    std::vector<Delivery> deliveries;
    bool inFrame = false;
    const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace nettest
