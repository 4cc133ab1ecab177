/*
 * Posts bodies to a loopback server through the process-wide client and checks what the
 * completions receive. The shared helper builds and sends a POST, the tests run frames until
 * enough deliveries have arrived, and only then do they read them. One table-driven test covers
 * body bytes, content type, error status and redirects. Two single tests put a POST beside a GET
 * and a request's own timeout beside the client's.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "HttpClientFixture.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::RefPtr;
using nettest::Delivery;
using nettest::LoopbackServer;
using namespace std::chrono_literals;

class HttpClientPostTest : public nettest::HttpClientFixture {
protected:
    // The path doubles as the request's tag. Method, body and content type are set before the
    // send, and the returned reference lets a caller keep the request alive.
    RefPtr<HttpRequest> post(const std::string& path, const std::string& body,
                             const std::string& contentType) {
        RefPtr<HttpRequest> request = makeRequest(server.url(path), path);
        request->setMethod(HttpRequest::Method::Post);
        request->setRequestData(body);
        request->setContentType(contentType);
        HttpClient::getInstance()->send(request);
        return request;
    }
};

struct PostCase {
    const char* name;
    const char* path;
    std::string body;
    const char* contentType;
    long code;
    bool succeeded;
    // With nullopt the body goes unchecked, whereas an empty string would demand an empty body.
    std::optional<std::string> answer;  ///< the body answered, when the case checks it
};

// Names the case in test listings.
void PrintTo(const PostCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientPostAnswerTest : public HttpClientPostTest,
                                 public ::testing::WithParamInterface<PostCase> {};

TEST_P(HttpClientPostAnswerTest, SendsTheBodyAndDeliversTheAnswerOnce) {
    const PostCase& postCase = GetParam();
    post(postCase.path, postCase.body, postCase.contentType);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // Extra frames give a second delivery of the same request time to show up before the count is
    // checked.
    stepFrames(3);

    ASSERT_EQ(deliveries.size(), 1u);
    const Delivery& delivery = deliveries.front();
    EXPECT_EQ(delivery.code, postCase.code);
    EXPECT_EQ(delivery.succeeded, postCase.succeeded);
    if (postCase.answer) {
        // Comparing sizes and then a plain bool keeps a mismatch from printing a large or binary
        // body into the test output.
        EXPECT_EQ(delivery.body.size(), postCase.answer->size());
        EXPECT_TRUE(delivery.body == *postCase.answer);
    }
    EXPECT_EQ(logged("HttpClient: POST " + server.url(postCase.path) + " failed"),
              !postCase.succeeded);
}

// "/post-echo" answers with the content type, a bar and the body, so one comparison checks both:
// an empty text body comes back as "text/plain|". The binary row joins std::string values, which
// keep their zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Posts, HttpClientPostAnswerTest,
    ::testing::Values(
        PostCase{"LinesWithTheirType", "/post-echo", "{\"id\":\"a\"}\n{\"id\":\"b\"}\n",
                 "application/x-ndjson", 200, true,
                 "application/x-ndjson|{\"id\":\"a\"}\n{\"id\":\"b\"}\n"},
        PostCase{"BinaryWithZeroBytes", "/post-echo", LoopbackServer::binaryBody(),
                 "application/octet-stream", 200, true,
                 "application/octet-stream|" + LoopbackServer::binaryBody()},
        PostCase{"OneMebibyte", "/post-echo", LoopbackServer::largeBody(),
                 "application/octet-stream", 200, true,
                 "application/octet-stream|" + LoopbackServer::largeBody()},
        PostCase{"EmptyBody", "/post-echo", "", "text/plain", 200, true, "text/plain|"},
        PostCase{"ServerErrorKeepsItsBody", "/error", "x", "text/plain", 500, false, "boom"},
        // Followed, the redirect would GET "/ok" and answer 200 for a body nobody took.
        PostCase{"ARedirectIsNotFollowed", "/redirect", "x", "text/plain", 302, false,
                 std::nullopt}),
    [](const ::testing::TestParamInfo<PostCase>& param) { return param.param.name; });

TEST_F(HttpClientPostTest, AGetStillFetchesAfterAPost) {
    post("/post-echo", "first", "text/plain");
    send(server.url("/ok"), "get");
    ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 2; }));
    // The two answers may arrive in either order, so the tag selects the expected body.
    for (const Delivery& delivery : deliveries) {
        EXPECT_EQ(delivery.code, 200) << delivery.tag;
        EXPECT_EQ(delivery.body, delivery.tag == "get" ? "hello" : "text/plain|first");
    }
}

TEST_F(HttpClientPostTest, ARequestsOwnTimeoutReplacesTheClients) {
    HttpClient::getInstance()->setTotalTimeout(30s);
    // The first waits under the client's limit; the second gives up after its own.
    RefPtr<HttpRequest> request = post("/hold", "x", "text/plain");
    RefPtr<HttpRequest> quick = makeRequest(server.url("/hold"), "quick");
    quick->setMethod(HttpRequest::Method::Post);
    quick->setTimeout(200ms);
    HttpClient::getInstance()->send(quick);

    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // Sent second but answered first: its 200 ms run out long before the client's 30 s.
    EXPECT_EQ(deliveries.front().tag, "quick");
    EXPECT_EQ(deliveries.front().code, 0);
    EXPECT_FALSE(deliveries.front().succeeded);
    EXPECT_FALSE(deliveries.front().error.empty());
    // Releasing the server before the timeout was seen could let it answer the quick request too.
    server.releaseHeld();
    ASSERT_TRUE(stepUntil([&] { return deliveries.size() == 2; }));
    EXPECT_EQ(deliveries.back().code, 200);
}

}  // namespace
