/*
 * Tests the process-wide HTTP client from sending to delivery, with a loopback server on one side
 * and frames stepped by hand on the other. The fixture resets the director and captures log lines;
 * its send helper records what a completion sees as a Delivery, and stepUntil runs frames until
 * the expected deliveries are in. Answers are handed over only while a frame runs, so a test that
 * sleeps instead sees none. Beyond single answers and failures, the tests cover many requests at
 * once, timeouts of waiting requests, and destroying the client with requests open.
 */
#include "engine/network/HttpClient.h"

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
#include <vector>

#include "LoopbackServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpWorker.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using namespace std::chrono_literals;

// A port on 127.0.0.1 with nothing listening: bound once to get a free number, then closed.
int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one on bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    // The second call runs only if the bind worked. It overwrites the address with the one really
    // bound, which is where the chosen port number comes from.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    // Still 0 if either call failed.
    return port;
}

// What a completion saw.
struct Delivery {
    std::string tag;
    // Real deliveries carry 0 or an HTTP status, so -1 marks a code that a completion did not
    // record.
    long code = -1;
    bool succeeded = false;
    std::string body;
    std::string error;
    // These two pointers hold no reference and are meant for comparing addresses; the client may
    // be gone by the time a test reads them.
    HttpClient* client = nullptr;
    HttpRequest* request = nullptr;
    std::thread::id thread;
    // True if the completion ran inside a director step started by runFrame.
    bool duringFrame = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback traffic must not go through a proxy configured on the machine.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // The director and the log lines outlive a single test, so both are emptied before the
        // sink is installed and the test starts.
        engine::Director::getInstance()->reset();
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
        // A fatal failure in SetUp keeps the test body from running, so no test sends to a server
        // that is not there.
        ASSERT_TRUE(server.isListening());
    }

    void TearDown() override {
        // The client goes first, while the server and the recorded deliveries still exist, because
        // completions capture this fixture. The log sink is removed last, so it still receives
        // whatever the shutdown logs.
        HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::setLogSink(nullptr);
    }

    static std::vector<std::string>& logLines() {
        // Static because the sink's lambda captures nothing and has to reach the lines without a
        // fixture object.
        static std::vector<std::string> lines;
        return lines;
    }

    // A request for `url` tagged `tag` whose completion records into `deliveries`, sent
    // through the process-wide client; the returned reference keeps the request for checks.
    RefPtr<HttpRequest> send(const std::string& url, const std::string& tag,
                             std::function<void()> afterwards = nullptr) {
        RefPtr<HttpRequest> request = HttpRequest::create(
            url,
            [this, afterwards](HttpClient* client, HttpResponse* response) {
                // The fields are copied out during the call, so the checks do not depend on how
                // long the response lives.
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
                // Runs after the delivery is stored, so the record survives even when the callback
                // destroys the client.
                if (afterwards) {
                    afterwards();
                }
            },
            tag);
        HttpClient::getInstance()->send(request);
        return request;
    }

    // Runs frames (one step, then a short sleep) until `done` holds; gives up after about
    // five seconds so that a broken client fails the test instead of hanging it.
    bool stepUntil(const std::function<bool()>& done) {
        // 500 rounds of 10 ms give the five seconds. The condition is tested before each frame, so
        // one that already holds runs no frame at all.
        for (int frame = 0; frame < 500 && !done(); ++frame) {
            runFrame();
            std::this_thread::sleep_for(10ms);
        }
        // Asked once more because the last frame may have fulfilled the condition.
        return done();
    }

    // Runs `frames` frames with short sleeps, giving stray deliveries their chance to arrive.
    void stepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            runFrame();
            std::this_thread::sleep_for(10ms);
        }
    }

    void runFrame() {
        // The flag is up only during the step, which lets a completion record whether it was
        // called from within a frame.
        inFrame = true;
        // The director is told that a sixtieth of a second passed, whatever the real time between
        // two calls.
        engine::Director::getInstance()->step(1.0f / 60.0f);
        inFrame = false;
    }

    bool logged(const std::string& text) const {
        // A substring search, so callers can pass the fixed part of a line and leave out the error
        // text after it.
        for (const std::string& line : logLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared before the deliveries, so it is destroyed after them.
    nettest::LoopbackServer server;
    std::vector<Delivery> deliveries;
    bool inFrame = false;
    // Taken when the fixture is constructed, on the thread that also runs the test body and steps
    // the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
};

// --- One request, one answer --------------------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* path;
    long code;
    bool succeeded;
    std::string body;
};

// Names the case in test listings.
void PrintTo(const AnswerCase& value, std::ostream* out) {
    *out << value.name;
}

class HttpClientAnswerTest : public HttpClientTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

// Waits for the first delivery, runs three more frames to catch a duplicate, then compares the
// record with the row. The thread and frame checks show that the worker does not call the
// completion itself.
TEST_P(HttpClientAnswerTest, DeliversTheServersAnswerOnceOnTheMainThread) {
    const AnswerCase& answer = GetParam();
    RefPtr<HttpRequest> request = send(server.url(answer.path), answer.name);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    stepFrames(3);

    ASSERT_EQ(deliveries.size(), 1u);
    const Delivery& delivery = deliveries.front();
    EXPECT_EQ(delivery.tag, answer.name);
    EXPECT_EQ(delivery.code, answer.code);
    EXPECT_EQ(delivery.succeeded, answer.succeeded);
    EXPECT_EQ(delivery.body.size(), answer.body.size());
    EXPECT_TRUE(delivery.body == answer.body);
    EXPECT_EQ(delivery.error.empty(), answer.succeeded) << delivery.error;
    EXPECT_EQ(delivery.client, HttpClient::getInstance());
    EXPECT_EQ(delivery.request, request.get());
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_TRUE(delivery.duringFrame);
    // Delivering the answer must also take the request off the pending count.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    // The client has let go of the request and of the response it made.
    EXPECT_EQ(request->getReferenceCount(), 1u);  // only this test holds it now
    // The failure line depends on success and not on the code alone: 404 and 500 log it, and so do
    // the rows that end with code 0.
    EXPECT_EQ(logged("HttpClient: GET " + server.url(answer.path) + " failed"), !answer.succeeded);
}

// "/redirect" must end at the text of "/ok", while an endless chain and a redirect to a file both
// end with code 0. The cut connection drops the bytes it had already received.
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

// --- Failures before any answer ------------------------------------------------------------

struct FailureCase {
    const char* name;
    // Takes the running server because its URL is not known when the table is built.
    std::function<std::string(const nettest::LoopbackServer&)> url;
    std::chrono::milliseconds totalTimeout;  ///< 0: the default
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
    // Rows with 0 keep the default, since the client refuses limits that are not positive.
    if (failure.totalTimeout.count() > 0) {
        HttpClient::getInstance()->setTotalTimeout(failure.totalTimeout);
    }
    // Stored because the refused-connection row looks up a port on every call, and the log check
    // below needs the URL that was really sent.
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
    EXPECT_NE(delivery.error.find(failure.errorPart), std::string::npos) << delivery.error;
    EXPECT_EQ(delivery.thread, mainThread);
    EXPECT_TRUE(delivery.duringFrame);
    EXPECT_TRUE(logged("HttpClient: GET " + url + " failed (0): ")) << url;
}

// The held row is the only one with its own limit: "/hold" does not answer by itself, so after 200
// ms the timeout is what ends it. The malformed and file URLs fail too, but still through the
// completion and within a frame.
INSTANTIATE_TEST_SUITE_P(
    Failures, HttpClientFailureTest,
    ::testing::Values(
        FailureCase{"ConnectionRefused",
                    [](const nettest::LoopbackServer&) {
                        return "http://127.0.0.1:" + std::to_string(unusedPort()) + "/ok";
                    },
                    0ms, "onnect"},
        FailureCase{"SlowerThanTheTotalTimeout",
                    [](const nettest::LoopbackServer& s) { return s.url("/hold"); }, 200ms,
                    "timed out"},
        FailureCase{"MalformedUrl", [](const nettest::LoopbackServer&) { return "http://"; }, 0ms,
                    "URL"},
        FailureCase{"SchemeOtherThanHttp",
                    [](const nettest::LoopbackServer&) { return "file:///etc/hostname"; }, 0ms,
                    "rotocol"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// --- Several requests, threads and frames ---------------------------------------------------

TEST_F(HttpClientTest, AnswersManyRequestsInFlightEachOnceWithItsOwnTag) {
    // More than run at once, so some wait their turn on the worker.
    constexpr int kRequests = 15;
    for (int i = 0; i < kRequests; ++i) {
        send(server.url("/echo?n=" + std::to_string(i)), "request" + std::to_string(i));
    }
    send(server.url("/missing"), "missing");
    // 15 echoes and one missing page make 16. No frame has run yet, so none of them can have been
    // delivered, however fast the server was.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), kRequests + 1u);

    // At least, not exactly: surplus deliveries should end the wait and then fail the exact count
    // below.
    ASSERT_TRUE(stepUntil([&] { return deliveries.size() >= kRequests + 1u; }));
    stepFrames(3);
    ASSERT_EQ(deliveries.size(), kRequests + 1u);
    // One counter for each echo request, indexed by the number that comes back in its body.
    std::vector<int> answered(kRequests, 0);
    for (const Delivery& delivery : deliveries) {
        EXPECT_EQ(delivery.thread, mainThread);
        EXPECT_TRUE(delivery.duringFrame);
        if (delivery.tag == "missing") {
            EXPECT_EQ(delivery.code, 404);
            continue;
        }
        // rfind with position 0 matches only at the start, so this tests for the prefix.
        ASSERT_EQ(delivery.tag.rfind("request", 0), 0u) << delivery.tag;
        EXPECT_EQ(delivery.code, 200);
        // The server echoes n, so the request tagged "request7" must get "7". Answers swapped
        // between two requests would fail here.
        EXPECT_EQ("request" + delivery.body, delivery.tag);
        // at() throws for a number outside the table instead of writing past its end.
        ++answered.at(std::stoul(delivery.body));
    }
    // Ones throughout mean that each request was answered exactly once. A duplicate would leave a
    // 2 in one place and a 0 in another, even though the total is right.
    EXPECT_EQ(answered, std::vector<int>(kRequests, 1));
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

// Counted from sending, the waiting request would expire after 250 ms, while the held ones occupy
// every slot for about 400 ms. Getting its 200 therefore shows that its clock started with the
// transfer.
TEST_F(HttpClientTest, CountsTheTotalTimeoutFromTheStartOfTheTransferNotFromSending) {
    HttpClient* client = HttpClient::getInstance();
    // These fill every transfer slot until they time out.
    client->setTotalTimeout(400ms);
    // Uses the worker's own constant, so the slots are still filled exactly if that number
    // changes.
    for (std::size_t i = 0; i < engine::HttpWorker::kMaxRunningTransfers; ++i) {
        send(server.url("/hold"), "held");
    }
    // This one waits longer than its own limit before it starts, then answers at once.
    client->setTotalTimeout(250ms);
    send(server.url("/ok"), "waiting");

    // The held requests have to time out before the last one can start, so the wait covers all of
    // them.
    ASSERT_TRUE(stepUntil([&] {
        return deliveries.size() == engine::HttpWorker::kMaxRunningTransfers + 1;
    }));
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

TEST_F(HttpClientTest, AnswersOnlyWhenAFrameRuns) {
    send(server.url("/ok"), "quiet");
    // Long enough for a loopback answer to reach the client; no frame runs meanwhile.
    std::this_thread::sleep_for(300ms);
    // The answer may have arrived by now, but the completion must wait for the next step.
    EXPECT_TRUE(deliveries.empty());
    // A request counts as pending until its completion has been served, not just until the server
    // answered.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 1u);

    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    EXPECT_EQ(deliveries.front().thread, mainThread);
    EXPECT_TRUE(deliveries.front().duringFrame);
}

TEST_F(HttpClientTest, SendsTheRequestsHeaderLines) {
    // Created directly, because the headers have to be set before the send.
    RefPtr<HttpRequest> request =
        HttpRequest::create(server.url("/headers"), [this](HttpClient*, HttpResponse* response) {
            Delivery delivery;
            delivery.body = response->getResponseDataString();
            deliveries.push_back(delivery);
        });
    request->setHeaders({"X-Crumbleton: first", "X-Second: 2"});
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    EXPECT_EQ(deliveries.front().body, "first|2");
}

TEST_F(HttpClientTest, ARequestWithoutCompletionIsStillReleased) {
    // Created empty and given its URL afterwards, so it has no completion to call.
    RefPtr<HttpRequest> request = HttpRequest::create();
    request->setUrl(server.url("/ok"));
    HttpClient::getInstance()->send(request);
    // Without a completion nothing is recorded in the deliveries, so the pending count is the sign
    // that the request is finished.
    ASSERT_TRUE(stepUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; }));
    EXPECT_EQ(request->getReferenceCount(), 1u);
}

TEST_F(HttpClientTest, IgnoresANullRequest) {
    // Refused with a log line, without adding to the pending count.
    HttpClient::getInstance()->send(nullptr);
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    EXPECT_TRUE(logged("HttpClient: cannot send a null request"));
}

TEST_F(HttpClientTest, KeepsItsLimitsWhenGivenNonPositiveOnes) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getConnectTimeout(), 10s);
    EXPECT_EQ(client->getTotalTimeout(), 30s);
    EXPECT_EQ(client->getLowSpeedTimeout(), 15s);
    // Zero and negative values are both refused. Each leaves the earlier limit in place and writes
    // one log line.
    client->setConnectTimeout(0ms);
    client->setTotalTimeout(-5ms);
    client->setLowSpeedTimeout(0s);
    EXPECT_EQ(client->getConnectTimeout(), 10s);
    EXPECT_EQ(client->getTotalTimeout(), 30s);
    EXPECT_EQ(client->getLowSpeedTimeout(), 15s);
    // Checked before the valid change below, so exactly the three refusals are counted.
    EXPECT_EQ(logLines().size(), 3u);
    client->setConnectTimeout(1500ms);
    EXPECT_EQ(client->getConnectTimeout(), 1500ms);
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

class HttpClientAbandonTest : public HttpClientTest,
                              public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(HttpClientAbandonTest, DestroyingTheClientDropsItsOpenRequests) {
    const AbandonCase& abandon = GetParam();
    RefPtr<HttpRequest> request = send(server.url(abandon.path), "abandoned");
    if (abandon.waitForServer) {
        // Waits without running frames, for up to five seconds, until the server has the request
        // in hand. Destroying the client earlier could hit a request that was not yet on its way.
        for (int i = 0; i < 500 && server.heldCount() == 0; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(server.heldCount(), 1);
    } else {
        // The answer reaches the worker and waits in the director's queue.
        std::this_thread::sleep_for(300ms);
    }
    // No frame has run since the send, so references parked in the autorelease pool are dropped by
    // hand. The count below then shows whether the client itself let go.
    engine::AutoreleasePool::getInstance()->clear();
    HttpClient::destroyInstance();
    // Destroying the client must release the request at once, without waiting for the server or
    // for another frame.
    EXPECT_EQ(request->getReferenceCount(), 1u);

    // A new client starts numbering its requests afresh; a stale answer of the old one
    // must not be taken for the new request.
    send(server.url("/echo?n=fresh"), "fresh");
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // More frames give the abandoned request's answer a chance to appear. If it did, there would
    // be two deliveries.
    stepFrames(5);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries.front().tag, "fresh");
    EXPECT_EQ(deliveries.front().body, "fresh");
}

// The two rows catch the request at different stages: one still open at the server, the other
// answered but not yet delivered because no frame ran.
INSTANTIATE_TEST_SUITE_P(Abandon, HttpClientAbandonTest,
                         ::testing::Values(AbandonCase{"WhileTheServerHoldsIt", "/hold", true},
                                           AbandonCase{"AfterTheAnswerArrived", "/ok", false}),
                         [](const ::testing::TestParamInfo<AbandonCase>& param) {
                             return param.param.name;
                         });

TEST_F(HttpClientTest, ACompletionMayDestroyTheClient) {
    // Each of the three completions destroys the client, so whichever runs first must be the last
    // one to run.
    const auto destroy = [] { HttpClient::destroyInstance(); };
    send(server.url("/ok"), "first", destroy);
    send(server.url("/ok"), "second", destroy);
    send(server.url("/hold"), "third", destroy);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    // If the second answer was already queued when the client went away, these frames would
    // deliver it; it has to be dropped.
    stepFrames(10);
    ASSERT_EQ(deliveries.size(), 1u);
    // Either of the two "/ok" requests may be answered first, so only the held one is ruled out.
    EXPECT_NE(deliveries.front().tag, "third");
}

}  // namespace
