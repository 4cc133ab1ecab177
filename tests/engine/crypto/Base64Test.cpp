#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CryptoTestSupport.h"

namespace {

using engine::Base64;

std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

class Base64Test : public cryptotest::LogFixture {};

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST_F(Base64Test, EncodesAndDecodesThePublishedVectors) {
    for (const Vector& vector : kRfcVectors) {
        SCOPED_TRACE(vector.plain);
        EXPECT_EQ(Base64::encode(std::string(vector.plain)), vector.encoded);
        std::vector<unsigned char> decoded{7};
        ASSERT_TRUE(Base64::decode(vector.encoded, decoded));
        // The padded vectors check that the decoded length leaves out what "=" stands for.
        EXPECT_EQ(decoded, bytesOf(vector.plain));
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(Base64Test, UsesTheStandardAlphabetWithoutLineBreaks) {
    const std::vector<unsigned char> highBits{0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64::encode(highBits), "+/+/");
    const std::string longText = Base64::encode(std::vector<unsigned char>(300, 0xab));
    EXPECT_EQ(longText.size(), 400u);
    EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST_F(Base64Test, RoundTripsZeroBytesAtEveryLength) {
    for (std::size_t length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        std::vector<unsigned char> data(length);
        for (std::size_t i = 0; i < length; ++i) {
            data[i] = static_cast<unsigned char>(i % 2 == 0 ? 0 : 0xff - i);
        }
        std::vector<unsigned char> decoded;
        ASSERT_TRUE(Base64::decode(Base64::encode(data), decoded));
        EXPECT_EQ(decoded, data);
    }
}

TEST_F(Base64Test, RoundTripsABodyLongerThanOnePiece) {
    // Longer than the pieces handed to libcrypto at once, with a length that needs padding.
    std::vector<unsigned char> data(5 * 1024 * 1024 + 1);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<unsigned char>((i * 7919) >> 3);
    }
    const std::string text = Base64::encode(data);
    EXPECT_EQ(text.size(), (data.size() + 2) / 3 * 4);
    std::vector<unsigned char> decoded;
    ASSERT_TRUE(Base64::decode(text, decoded));
    EXPECT_EQ(decoded, data);
}

TEST_F(Base64Test, RefusesMalformedText) {
    const char* const malformed[] = {
        "Zg=",         // length not a multiple of 4
        "Zm9",         // length not a multiple of 4
        "Zm9vY",       // length not a multiple of 4
        "Zm9v\nYmFy",  // line break
        "Zm9v YmE",    // space
        "Zm9v*mFy",    // outside the alphabet
        "Zm-v",        // URL-safe alphabet
        "Zg==Zg==",    // padding before the end
        "Z===",        // three padding characters
        "====",        // padding only
        "Zm=v",        // padding inside the last group
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        lines().clear();
        std::vector<unsigned char> decoded{7};
        EXPECT_FALSE(Base64::decode(text, decoded));
        EXPECT_TRUE(decoded.empty());
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_NE(lines()[0].find("Base64: cannot decode"), std::string::npos) << lines()[0];
    }
}

TEST_F(Base64Test, RefusesAnEmbeddedZeroCharacter) {
    const std::string withZero("Zm9v\0mFy", 8);
    std::vector<unsigned char> decoded;
    EXPECT_FALSE(Base64::decode(withZero, decoded));
    EXPECT_TRUE(decoded.empty());
}

}  // namespace
