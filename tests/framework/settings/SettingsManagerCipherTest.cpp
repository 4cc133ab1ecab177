#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "SettingsManagerTestSupport.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "framework/settings/SettingsCipher.h"
#include "framework/settings/SettingsCipherConfig.h"
#include "framework/settings/SettingsManager.h"

namespace {

using framework::SettingsCipher;
using framework::SettingsCipherConfig;
using framework::SettingsManager;

// A codec with the build's key and vector.
SettingsCipher buildCipher() {
    SettingsCipher cipher;
    cipher.setKey(SettingsCipherConfig::kKey);
    cipher.setIv(SettingsCipherConfig::kIv);
    return cipher;
}

// The number of bytes the Base64 text `text` decodes to.
std::size_t decodedSize(const std::string& text) {
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(engine::Base64::decode(text, bytes)) << text;
    return bytes.size();
}

struct RoundTripCase {
    const char* name;
    std::string text;
    std::size_t cipherBytes;  ///< the text, a zero byte and zero padding, in whole blocks
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
    return out << c.name;
}

class SettingsCipherRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SettingsCipherRoundTrip, DecryptsToTheTextInTheExpectedNumberOfBlocks) {
    const RoundTripCase& c = GetParam();
    const SettingsCipher cipher = buildCipher();
    const std::string encrypted = cipher.encrypt(c.text);
    ASSERT_FALSE(encrypted.empty());
    EXPECT_EQ(encrypted.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(decodedSize(encrypted), c.cipherBytes);
    EXPECT_EQ(cipher.decrypt(encrypted), c.text);
    EXPECT_EQ(cipher.encrypt(c.text), encrypted) << "equal texts give equal cipher texts";
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SettingsCipherRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", "", 16}, RoundTripCase{"OneChar", "a", 16},
                      RoundTripCase{"Fifteen", std::string(15, 'x'), 16},
                      RoundTripCase{"Sixteen", std::string(16, 'x'), 32},
                      RoundTripCase{"ThirtyOne", std::string(31, 'y'), 32},
                      RoundTripCase{"ThirtyTwo", std::string(32, 'y'), 48},
                      RoundTripCase{"Utf8", "Zuckerl \xC3\xBC\xE2\x82\xAC", 16},
                      RoundTripCase{"Json", R"({"coins":120,"list":[1,2.5,"a\"b"],"on":true})", 48},
                      RoundTripCase{"Long", std::string(1000, 'L'), 1008}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Cipher texts computed independently with the openssl command line tool from the key and
// vector of SettingsCipherConfig (`openssl enc -aes-128-cbc -nopad` over the zero-padded
// text, then base64). They pin the stored format: a change of key, vector or padding makes
// every value stored by earlier builds unreadable.
struct KnownAnswer {
    const char* plain;
    const char* cipher;
};

TEST(SettingsCipherKnownAnswer, MatchesTheStoredFormat) {
    const KnownAnswer answers[] = {
        {"{}", "MqxQylGCfzhku1pkzAe4gw=="},
        {"0123456789abcde", "lJh6/qhP9Vb2kWLTlYQYUg=="},
        {"0123456789abcdef", "zA15b3znPcwSl2vI5MC+o56imJCnENwqEgFAviVd8gg="},
        {R"({"coins":120,"name":"Ann"})", "sz1bX0CDagmvMPlD3+D/MuN0WNBOwbk2eviweILVBOw="},
    };
    const SettingsCipher cipher = buildCipher();
    for (const KnownAnswer& answer : answers) {
        EXPECT_EQ(cipher.encrypt(answer.plain), answer.cipher) << answer.plain;
        EXPECT_EQ(cipher.decrypt(answer.cipher), answer.plain) << answer.plain;
    }
}

// Encrypts `buffer` (whole blocks) with the build's key and vector, without any padding.
std::string encryptRaw(const std::vector<unsigned char>& buffer) {
    std::vector<unsigned char> encrypted;
    EXPECT_TRUE(engine::Aes128Cbc::encrypt(buffer, SettingsCipherConfig::kKey,
                                           SettingsCipherConfig::kIv, encrypted));
    return engine::Base64::encode(encrypted);
}

TEST(SettingsCipherDecrypt, EndsAtTheFirstZeroByteAndNeverPastTheBuffer) {
    const SettingsCipher cipher = buildCipher();
    std::vector<unsigned char> withZero(32, 'z');
    withZero[5] = 0;
    EXPECT_EQ(cipher.decrypt(encryptRaw(withZero)), "zzzzz");

    // A block without any zero byte gives exactly its 16 characters.
    const std::vector<unsigned char> full(16, 'f');
    EXPECT_EQ(cipher.decrypt(encryptRaw(full)), std::string(16, 'f'));
}

struct BadInputCase {
    const char* name;
    std::string text;
    const char* logged;
};

std::ostream& operator<<(std::ostream& out, const BadInputCase& c) {
    return out << c.name;
}

class SettingsCipherBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(SettingsCipherBadInput, GivesAnEmptyTextAndALogLine) {
    files_test::LogCapture logs;
    const BadInputCase& c = GetParam();
    EXPECT_EQ(buildCipher().decrypt(c.text), "");
    EXPECT_TRUE(files_test::LogCapture::contains(c.logged)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsCipherBadInput,
    ::testing::Values(BadInputCase{"Empty", "", "not whole blocks"},
                      BadInputCase{"NotBase64", "@@@@", "not valid Base64"},
                      BadInputCase{"LineBreak", "MqxQylGCfzhk\nu1pkzAe4gw==", "not valid Base64"},
                      BadInputCase{"FifteenBytes", engine::Base64::encode(std::string(15, 'a')),
                                   "not whole blocks"},
                      BadInputCase{"SeventeenBytes", engine::Base64::encode(std::string(17, 'a')),
                                   "not whole blocks"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SettingsCipherDecrypt, AnotherKeyDoesNotGiveTheText) {
    SettingsCipher other = buildCipher();
    engine::Aes128Cbc::Key key = SettingsCipherConfig::kKey;
    key[0] ^= 1;
    other.setKey(key);
    const std::string encrypted = buildCipher().encrypt(R"({"coins":120})");
    EXPECT_NE(other.decrypt(encrypted), R"({"coins":120})");
}

// --- The manager's key, vector and key helper ---------------------------------------------

class SettingsManagerCipherTest : public settingstest::SettingsFixture {};

TEST_F(SettingsManagerCipherTest, UsesTheBuildsKeyAndVector) {
    SettingsManager* settings = SettingsManager::getInstance();
    EXPECT_EQ(settings->getEncryptedString("{}"), "MqxQylGCfzhku1pkzAe4gw==");
    EXPECT_EQ(settings->getDecryptedString("zA15b3znPcwSl2vI5MC+o56imJCnENwqEgFAviVd8gg="),
              "0123456789abcdef");
    EXPECT_EQ(settings->getDecryptedString("not base64!"), "");
}

// The expected bytes were computed apart from the library, with a small model of the
// subtract-with-carry generator (24-bit words, lags 10 and 24, seeded through the usual
// 40014 / 2147483563 congruential sequence) fed with the FNV-1a combination of the five
// integers. A product that derives its key from this helper depends on them never changing.
TEST(SettingsManagerFillRandomVector, IsDeterministicAndStable) {
    std::vector<unsigned char> first(16, 0);
    std::vector<unsigned char> second(16, 0);
    SettingsManager::fillRandomVector(first.data(), first.size(), 1, 2, 3, 4, 5);
    SettingsManager::fillRandomVector(second.data(), second.size(), 1, 2, 3, 4, 5);
    EXPECT_EQ(first, second);
    const std::vector<unsigned char> expected = {0x75, 0xdf, 0x9f, 0x54, 0x78, 0x4b, 0x60, 0xb3,
                                                 0xd3, 0x3f, 0x8a, 0xf7, 0x72, 0x5d, 0x6f, 0x77};
    EXPECT_EQ(first, expected);

    // A longer buffer starts with the same bytes: one output per byte, in order.
    std::vector<unsigned char> longer(40, 0);
    SettingsManager::fillRandomVector(longer.data(), longer.size(), 1, 2, 3, 4, 5);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), longer.begin()));
}

TEST(SettingsManagerFillRandomVector, DependsOnEveryParameterAndItsPlace) {
    const int parameters[][5] = {{1, 2, 3, 4, 5}, {0, 2, 3, 4, 5}, {1, 2, 3, 4, 6},
                                 {5, 4, 3, 2, 1}, {2, 1, 3, 4, 5}, {-1, 2, 3, 4, 5}};
    std::vector<std::vector<unsigned char>> outputs;
    for (const auto& p : parameters) {
        std::vector<unsigned char> bytes(16, 0);
        SettingsManager::fillRandomVector(bytes.data(), bytes.size(), p[0], p[1], p[2], p[3], p[4]);
        for (const auto& earlier : outputs) {
            EXPECT_NE(bytes, earlier);
        }
        outputs.push_back(bytes);
    }
}

TEST(SettingsManagerFillRandomVector, WritesExactlyLengthBytes) {
    std::vector<unsigned char> bytes(8, 0xAA);
    SettingsManager::fillRandomVector(bytes.data() + 2, 4, 7, 7, 7, 7, 7);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(bytes[6], 0xAA);
    EXPECT_EQ(bytes[7], 0xAA);
    SettingsManager::fillRandomVector(bytes.data(), 0, 1, 2, 3, 4, 5);
    EXPECT_EQ(bytes[0], 0xAA);
}

}  // namespace
