/*
 * Sends requests that are redirected between a plain and an https loopback server and checks which
 * redirects the client follows. A table gives the starting scheme, the target and the expected
 * result, and the test body turns each row into a URL, sends it and reads the first delivery. The
 * https server is reachable because the fixture hands its certificate bundle to the client before
 * a test sends anything; the last test takes the bundle away again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HttpClientFixture.h"
#include "TlsLoopbackServer.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpWorker.h"

namespace {

using engine::HttpClient;

// Redirects between a plain and an https loopback server. An https request may only be
// redirected to https: a downgrade would send the rest of the exchange in plain text.
class HttpClientRedirectTest : public nettest::HttpClientFixture {
protected:
    void SetUp() override {
        nettest::HttpClientFixture::SetUp();
        ASSERT_TRUE(tls.isListening());
        HttpClient::getInstance()->setCaBundle(tls.caBundle());
    }

    nettest::TlsLoopbackServer tls;
};

enum class Start { Plain, Secure, SecureInCapitals };

struct RedirectCase {
    const char* name;
    Start start;
    bool toSecure;  ///< redirected to the https server, else to the plain one
    // When false, the delivery must carry code 0, no body and an error text.
    bool followed;
};

void PrintTo(const RedirectCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpClientRedirectSchemeTest : public HttpClientRedirectTest,
                                     public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(HttpClientRedirectSchemeTest, FollowsOnlyRedirectsThatKeepOrRaiseTheSecurity) {
    const RedirectCase& c = GetParam();
    // The redirect target is spelled in the path, with the port of the server to land on. If the
    // plain server listened on 8080, a row going from secure to plain would ask the https server
    // for "/to-http/8080/ok".
    const std::string hop = std::string("/to-") + (c.toSecure ? "https/" : "http/") +
                            std::to_string(c.toSecure ? tls.port() : server.port()) + "/ok";
    std::string url = c.start == Start::Plain ? server.url(hop) : tls.url(hop);
    if (c.start == Start::SecureInCapitals) {
        // "https" has five characters, so just the scheme changes. This row shows that the
        // downgrade is refused however the scheme is written.
        url.replace(0, 5, "HTTPS");
    }
    send(url, c.name);
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));

    const nettest::Delivery& delivery = deliveries.front();
    if (c.followed) {
        EXPECT_EQ(delivery.code, 200) << delivery.error;
        // The two servers answer "/ok" with different texts, so the body shows which one was
        // reached.
        EXPECT_EQ(delivery.body, c.toSecure ? "secure hello" : "hello");
    } else {
        EXPECT_EQ(delivery.code, 0);
        EXPECT_TRUE(delivery.body.empty());
        // The first letter is left out so that the check matches both "Protocol" and "protocol".
        EXPECT_NE(delivery.error.find("rotocol \"http\""), std::string::npos) << delivery.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, HttpClientRedirectSchemeTest,
    ::testing::Values(RedirectCase{"PlainToPlain", Start::Plain, false, true},
                      RedirectCase{"PlainToSecure", Start::Plain, true, true},
                      RedirectCase{"SecureToSecure", Start::Secure, true, true},
                      RedirectCase{"SecureToPlainIsRefused", Start::Secure, false, false},
                      RedirectCase{"SecureInCapitalsToPlainIsRefused", Start::SecureInCapitals,
                                   false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(HttpClientRedirectTest, AnUntrustedCertificateFailsWithoutTheBundle) {
    // The bundle is what lets the tests above reach the https server at all.
    HttpClient::getInstance()->setCaBundle("");
    send(tls.url("/ok"), "untrusted");
    ASSERT_TRUE(stepUntil([&] { return !deliveries.empty(); }));
    EXPECT_EQ(deliveries.front().code, 0);
    EXPECT_FALSE(deliveries.front().error.empty());
}

}  // namespace
