#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpClientFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpWorker.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using nettest::Delivery;
using namespace std::chrono_literals;

class HttpClientDeliveryTest : public nettest::HttpClientFixture {};

// --- Several requests, threads and frames ---------------------------------------------------

TEST_F(HttpClientDeliveryTest, AnswersManyRequestsInFlightEachOnceWithItsOwnTag) {
    // More than run at once, so some wait their turn on the worker.
    constexpr int kRequests = 15;
    for (int i = 0; i < kRequests; ++i) {
        send(server.url("/echo?n=" + std::to_string(i)), "request" + std::to_string(i));
    }
    send(server.url("/missing"), "missing");
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), kRequests + 1u);

    ASSERT_TRUE(stepUntil([&] { return deliveries.size() >= kRequests + 1u; }));
    stepFrames(3);
    ASSERT_EQ(deliveries.size(), kRequests + 1u);
    std::vector<int> answered(kRequests, 0);
    for (const Delivery& delivery : deliveries) {
        EXPECT_EQ(delivery.thread, mainThread);
        EXPECT_TRUE(delivery.duringFrame);
        if (delivery.tag == "missing") {
            EXPECT_EQ(delivery.code, 404);
            continue;
        }
        ASSERT_EQ(delivery.tag.rfind("request", 0), 0u) << delivery.tag;
        EXPECT_EQ(delivery.code, 200);
        EXPECT_EQ("request" + delivery.body, delivery.tag);
        ++answered.at(std::stoul(delivery.body));
    }
    EXPECT_EQ(answered, std::vector<int>(kRequests, 1));
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientDeliveryTest, CountsTheTotalTimeoutFromTheStartOfTheTransferNotFromSending) {
    HttpClient* client = HttpClient::getInstance();
    // These fill every transfer slot until they time out.
    client->setTotalTimeout(400ms);
    for (std::size_t i = 0; i < engine::HttpWorker::kMaxRunningTransfers; ++i) {
        send(server.url("/hold"), "held");
    }
    // This one waits longer than its own limit before it starts, then answers at once.
    client->setTotalTimeout(250ms);
    send(server.url("/ok"), "waiting");

    ASSERT_TRUE(stepUntil(
        [&] { return deliveries.size() == engine::HttpWorker::kMaxRunningTransfers + 1; }));
    for (const Delivery& delivery : deliveries) {
        if (delivery.tag == "waiting") {
            EXPECT_EQ(delivery.code, 200) << delivery.error;
            EXPECT_EQ(delivery.body, "hello");
        } else {
            EXPECT_EQ(delivery.code, 0);
            EXPECT_NE(delivery.error.find("timed out"), std::string::npos) << delivery.error;
        }
    }
}

TEST_F(HttpClientDeliveryTest, AnswersOnlyWhenAFrameRuns) {
    send(server.url("/ok"), "quiet");
    // Long enough for a loopback answer to reach the client; no frame runs meanwhile.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 1u);

    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    EXPECT_EQ(deliveries.front().thread, mainThread);
    EXPECT_TRUE(deliveries.front().duringFrame);
}

TEST_F(HttpClientDeliveryTest, ARequestWithoutCompletionIsStillReleased) {
    RefPtr<HttpRequest> request = HttpRequest::create();
    request->setUrl(server.url("/ok"));
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(stepUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; }));
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

// --- Destroying the client -----------------------------------------------------------------

struct AbandonCase {
    const char* name;
    const char* path;
    bool waitForServer;  ///< wait until the server holds the request, else until it answered
};

// Names the case in test listings.
void PrintTo(const AbandonCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientAbandonTest : public HttpClientDeliveryTest,
                              public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(HttpClientAbandonTest, DestroyingTheClientDropsItsOpenRequests) {
    const AbandonCase& abandon = GetParam();
    RefPtr<HttpRequest> request = send(server.url(abandon.path), "abandoned");
    if (abandon.waitForServer) {
        for (int i = 0; i < 500 && server.heldCount() == 0; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(server.heldCount(), 1);
    } else {
        // The answer reaches the worker and waits in the director's queue.
        std::this_thread::sleep_for(300ms);
    }
    engine::AutoreleasePool::getInstance()->clear();
    HttpClient::destroyInstance();
    EXPECT_EQ(request->getReferenceCount(), 1u);

    // A new client starts numbering its requests afresh; a stale answer of the old one
    // must not be taken for the new request.
    send(server.url("/echo?n=fresh"), "fresh");
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    stepFrames(5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries.front().tag, "fresh");
    EXPECT_EQ(deliveries.front().body, "fresh");
}

INSTANTIATE_TEST_SUITE_P(Abandon, HttpClientAbandonTest,
                         ::testing::Values(AbandonCase{"WhileTheServerHoldsIt", "/hold", true},
                                           AbandonCase{"AfterTheAnswerArrived", "/ok", false}),
                         [](const ::testing::TestParamInfo<AbandonCase>& param) {
                             return param.param.name;
                         });

TEST_F(HttpClientDeliveryTest, ACompletionMayDestroyTheClient) {
    const auto destroy = [] { HttpClient::destroyInstance(); };
    send(server.url("/ok"), "first", destroy);
    send(server.url("/ok"), "second", destroy);
    send(server.url("/hold"), "third", destroy);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    stepFrames(10);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_NE(deliveries.front().tag, "third");
}

}  // namespace
