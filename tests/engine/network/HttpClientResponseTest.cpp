/*
 * Checks what a completion receives for a single GET: the server's answer, an oversized body cut
 * off at the limit, or a failure without any answer. Each of these three groups has a table of
 * cases and one test body that sends the request, runs frames until a delivery is recorded and
 * compares it with the row. The remaining tests cover header lines, a null request and the
 * client's timeout setters. Settings on a request or on the client are made before the send they
 * are meant for.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpClientFixture.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using nettest::Delivery;
using namespace std::chrono_literals;

class HttpClientTest : public nettest::HttpClientFixture {};

// --- One request, one answer --------------------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* path;
    long code;
    // Kept apart from the code because a completed exchange can still count as a failure: 404 and
    // 500 arrive with their bodies but do not succeed.
    bool succeeded;
    std::string body;
};

// Names the case in test listings.
void PrintTo(const AnswerCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientAnswerTest : public HttpClientTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpClientAnswerTest, DeliversTheServersAnswerOnceOnTheMainThread) {
    const AnswerCase& answer = GetParam();
    RefPtr<HttpRequest> request = send(server.url(answer.path), answer.name);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // The wait above ends at the first delivery, so a few more frames run to expose a repeated
    // one.
    stepFrames(3);

    ASSERT_EQ(deliveries.size(), 1u);
    const Delivery& delivery = deliveries.front();
    EXPECT_EQ(delivery.tag, answer.name);
    EXPECT_EQ(delivery.code, answer.code);
    EXPECT_EQ(delivery.succeeded, answer.succeeded);
    EXPECT_EQ(delivery.body.size(), answer.body.size());
    // A bool comparison, so that a mismatch in the mebibyte or binary rows does not fill the
    // output with the body. The size check before it still says how far off it was.
    EXPECT_TRUE(delivery.body == answer.body);
    // The error text is empty exactly when the request succeeded, so a 404 must carry one as well.
    EXPECT_EQ(delivery.error.empty(), answer.succeeded) << delivery.error;
    EXPECT_EQ(delivery.client, HttpClient::getInstance());
    // Comparing addresses is sound here because the test still holds its reference to the request.
    EXPECT_EQ(delivery.request, request.get());
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_TRUE(delivery.duringFrame);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    // The client has let go of the request and of the response it made.
    EXPECT_EQ(request->getReferenceCount(), 1u);  // only this test holds it now
    EXPECT_EQ(logged("HttpClient: GET " + server.url(answer.path) + " failed"), !answer.succeeded);
}

// The rows with code 0 end without a usable answer and must deliver an empty body, even "/cut",
// where part of it had already arrived. The compressed row expects 100003 decoded bytes, and its
// closing "end" reveals a lost tail.
INSTANTIATE_TEST_SUITE_P(
    Responses, HttpClientAnswerTest,
    ::testing::Values(
        AnswerCase{"Text", "/ok", 200, true, "hello"},
        AnswerCase{"BinaryWithZeroBytes", "/binary", 200, true,
                   nettest::LoopbackServer::binaryBody()},
        AnswerCase{"OneMebibyte", "/large", 200, true, nettest::LoopbackServer::largeBody()},
        AnswerCase{"Compressed", "/text", 200, true, std::string(100000, 'x') + "end"},
        AnswerCase{"NotFoundKeepsItsBody", "/missing", 404, false, "not here"},
        AnswerCase{"ServerErrorKeepsItsBody", "/error", 500, false, "boom"},
        AnswerCase{"FollowsARedirect", "/redirect", 200, true, "hello"},
        AnswerCase{"EndlessRedirectsFail", "/loop", 0, false, ""},
        AnswerCase{"RedirectToAFileIsRefused", "/elsewhere", 0, false, ""},
        AnswerCase{"ConnectionCutMidBodyDropsThePart", "/cut", 0, false, ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) { return param.param.name; });

// --- Body size limit -----------------------------------------------------------------------

// The limit the size tests give their requests.
constexpr std::size_t kTestBodyLimit = 64 * 1024;

struct BodyLimitCase {
    const char* name;
    std::string path;
    // Decides which half of the test body applies. A body of exactly the limit still counts as
    // within it.
    bool withinTheLimit;
    std::size_t bodySize;  ///< as delivered, after decoding
    bool gzip;             ///< sent compressed (by "/gzip")
};

// Names the case in test listings.
void PrintTo(const BodyLimitCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientBodyLimitTest : public HttpClientTest,
                                public ::testing::WithParamInterface<BodyLimitCase> {};

// The limit counts the body as delivered, after content decoding: a small compressed body that
// inflates past it and a body that never ends are cut off like a plain one.
TEST_P(HttpClientBodyLimitTest, AbortsABodyPastTheLimitWithAClearError) {
    const BodyLimitCase& c = GetParam();
    if (c.gzip) {
        // Smaller than the limit on the wire: only the decoded size can exceed it.
        ASSERT_LT(nettest::LoopbackServer::gzipOf(c.bodySize).size(), kTestBodyLimit);
    }
    // Built by hand because the body limit has to be set between creating the request and sending
    // it. The completion fills in just the fields that are compared below.
    RefPtr<HttpRequest> request = HttpRequest::create(
        server.url(c.path),
        [this](HttpClient*, HttpResponse* response) {
            Delivery delivery;
            delivery.code = response->getResponseCode();
            delivery.succeeded = response->isSucceeded();
            delivery.body = response->getResponseDataString();
            delivery.error = response->getErrorText();
            deliveries.push_back(delivery);
        },
        c.name);
    // A fresh request must start with the default limit; this is read before the test's own value
    // replaces it.
    EXPECT_EQ(request->getMaxBodySize(), HttpRequest::kDefaultMaxBodySize);
    request->setMaxBodySize(kTestBodyLimit);
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));

    const Delivery& delivery = deliveries.front();
    if (c.withinTheLimit) {
        EXPECT_EQ(delivery.code, 200);
        EXPECT_TRUE(delivery.succeeded) << delivery.error;
        EXPECT_EQ(delivery.body.size(), c.bodySize);
    } else {
        // Headers with a 200 may have come in before the cut, yet the delivery reports code 0 and
        // no partial body.
        EXPECT_EQ(delivery.code, 0);
        EXPECT_FALSE(delivery.succeeded);
        EXPECT_TRUE(delivery.body.empty());
        // 65536 is kTestBodyLimit written out, 64 * 1024. Changing the constant means changing
        // this text, the log check and the sizes in the table.
        EXPECT_NE(delivery.error.find("the response body is larger than 65536 bytes"),
                  std::string::npos)
            << delivery.error;
        EXPECT_TRUE(logged("larger than 65536 bytes"));
    }
}

// The pairs at 65536 and 65537 bytes pin the boundary, once for a plain body and once for an
// inflated one. The endless row's size of 0 is never read, since it is neither compressed nor
// within the limit.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpClientBodyLimitTest,
    ::testing::Values(BodyLimitCase{"PlainAtTheLimit", "/sized?n=65536", true, 65536, false},
                      BodyLimitCase{"InflatingToTheLimit", "/gzip?n=65536", true, 65536, true},
                      BodyLimitCase{"PlainOneByteOver", "/sized?n=65537", false, 65537, false},
                      BodyLimitCase{"InflatingOneByteOver", "/gzip?n=65537", false, 65537, true},
                      BodyLimitCase{"InflatingToSixteenMebibytes", "/gzip?n=16777216", false,
                                    16777216, true},
                      BodyLimitCase{"EndlessChunked", "/endless", false, 0, false}),
    [](const ::testing::TestParamInfo<BodyLimitCase>& param) { return param.param.name; });

// --- Failures before any answer ------------------------------------------------------------

struct FailureCase {
    const char* name;
    // A function rather than a string, because the server's address is known only once the
    // fixture's server exists.
    std::function<std::string(const nettest::LoopbackServer&)> url;
    std::chrono::milliseconds totalTimeout;  ///< 0: the default
    std::chrono::seconds lowSpeedTimeout;    ///< 0: the default
    const char* errorPart;                   ///< some words of libcurl's error text
};

// Names the case in test listings.
void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientFailureTest : public HttpClientTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, AnswersWithCodeZeroAndAnErrorText) {
    const FailureCase& failure = GetParam();
    // Zero means the row leaves the client's default alone. Passing it on would be refused and
    // would add a log line.
    if (failure.totalTimeout.count() > 0) {
        HttpClient::getInstance()->setTotalTimeout(failure.totalTimeout);
    }
    if (failure.lowSpeedTimeout.count() > 0) {
        HttpClient::getInstance()->setLowSpeedTimeout(failure.lowSpeedTimeout);
    }
    // Evaluated once and kept: the refused-connection row picks a port on each call, so a second
    // call could yield a URL that differs from the logged one.
    const std::string url = failure.url(server);
    send(url, failure.name);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    stepFrames(3);

    ASSERT_EQ(deliveries.size(), 1u);
    const Delivery& delivery = deliveries.front();
    EXPECT_EQ(delivery.tag, failure.name);
    EXPECT_EQ(delivery.code, 0);
    EXPECT_FALSE(delivery.succeeded);
    EXPECT_TRUE(delivery.body.empty());
    // A fragment is enough here, which keeps the check independent of the rest of the message.
    EXPECT_NE(delivery.error.find(failure.errorPart), std::string::npos) << delivery.error;
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_TRUE(delivery.duringFrame);
    EXPECT_TRUE(logged("HttpClient: GET " + url + " failed (0): ")) << url;
}

// Fragments such as "onnect" and "rotocol" drop the first letter so that its case does not matter.
// The stalled row leaves the total timeout at its default and lowers just the low-speed one to 1
// s, so "too slow" shows which limit ended it.
INSTANTIATE_TEST_SUITE_P(
    Failures, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"ConnectionRefused",
                    [](const nettest::LoopbackServer&) {
                        return "http://127.0.0.1:" + std::to_string(nettest::unusedPort()) + "/ok";
                    },
                    0ms, 0s, "onnect"},
        FailureCase{"SlowerThanTheTotalTimeout",
                    [](const nettest::LoopbackServer& s) { return s.url("/hold"); }, 200ms, 0s,
                    "timed out"},
        FailureCase{"StalledUnderTheLowSpeedLimit",
                    [](const nettest::LoopbackServer& s) { return s.url("/stall"); }, 0ms, 1s,
                    "too slow"},
        FailureCase{"MalformedUrl", [](const nettest::LoopbackServer&) { return "http://"; }, 0ms,
                    0s, "URL"},
        FailureCase{"SchemeOtherThanHttp",
                    [](const nettest::LoopbackServer&) { return "file:///etc/hostname"; }, 0ms, 0s,
                    "rotocol"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(HttpClientTest, SendsTheRequestsHeaderLines) {
    // The header lines must be on the request before it is sent, so it is created here without the
    // fixture's send helper.
    RefPtr<HttpRequest> request =
        HttpRequest::create(server.url("/headers"), [this](HttpClient*, HttpResponse* response) {
            Delivery delivery;
            delivery.body = response->getResponseDataString();
            deliveries.push_back(delivery);
        });
    request->setHeaders({"X-Crumbleton: first", "X-Second: 2"});
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // The server answers with the two header values joined by a bar, so this checks both values
    // and their order.
    EXPECT_EQ(deliveries.front().body, "first|2");
}

TEST_F(HttpClientTest, IgnoresANullRequest) {
    HttpClient::getInstance()->send(nullptr);
    // A null request must not be counted, or the client would appear to wait for an answer that
    // cannot come.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(logged("HttpClient: cannot send a null request"));
}

TEST_F(HttpClientTest, KeepsItsLimitsWhenGivenNonPositiveOnes) {
    HttpClient* client = HttpClient::getInstance();
    // Durations compare by length and not by unit, so 10s here equals a limit kept as 10000
    // milliseconds.
    EXPECT_EQ(client->getConnectTimeout(), 10s);
    EXPECT_EQ(client->getTotalTimeout(), 30s);
    EXPECT_EQ(client->getLowSpeedTimeout(), 15s);
    client->setConnectTimeout(0ms);
    client->setTotalTimeout(-5ms);
    client->setLowSpeedTimeout(0s);
    EXPECT_EQ(client->getConnectTimeout(), 10s);
    EXPECT_EQ(client->getTotalTimeout(), 30s);
    EXPECT_EQ(client->getLowSpeedTimeout(), 15s);
    // One line for each of the three refused values. The count is taken before the valid value is
    // set below.
    EXPECT_EQ(logLines().size(), 3u);
    client->setConnectTimeout(1500ms);
    EXPECT_EQ(client->getConnectTimeout(), 1500ms);
}

}  // namespace
