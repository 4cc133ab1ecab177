/*
 * Checks AES-128 in CBC mode against published vectors, by round trips, and on empty and badly
 * sized input. The calls are static and take input, key, starting vector and an output vector,
 * returning false on refusal. The fixture's `lines()` holds the logged messages, so the tests can
 * also tell that success is silent and that a refusal is reported.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CryptoTestSupport.h"

namespace {

using cryptotest::fromHex;
using engine::Aes128Cbc;

// The copy has no bound of its own, so `hex` must not decode to more bytes than a key holds, which
// is 32 digits. Shorter input leaves the remaining bytes zero.
Aes128Cbc::Key keyFromHex(const std::string& hex) {
    Aes128Cbc::Key key{};
    const std::vector<unsigned char> bytes = fromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt) and F.2.2 (CBC-AES128.Decrypt).
const Aes128Cbc::Key kNistKey = keyFromHex("2b7e151628aed2a6abf7158809cf4f3c");
// The same helper serves here because a Key is accepted where an Iv is expected.
const Aes128Cbc::Iv kNistIv = keyFromHex("000102030405060708090a0b0c0d0e0f");
const std::string kNistPlain =
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710";
const std::string kNistCipher =
    "7649abac8119b246cee98e9b12e9197d"
    "5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e22229516"
    "3ff1caa1681fac09120eca307586e1a7";

class Aes128CbcTest : public cryptotest::LogFixture {};

TEST_F(Aes128CbcTest, MatchesPublishedVectorsForEveryPrefixOfBlocks) {
    const std::vector<unsigned char> plain = fromHex(kNistPlain);
    const std::vector<unsigned char> cipher = fromHex(kNistCipher);
    // CBC chains block by block, so each prefix of the vector is a vector of its own.
    for (std::size_t blocks = 1; blocks <= 4; ++blocks) {
        SCOPED_TRACE(blocks);
        // Runs through 16, 32, 48 and 64 bytes. Output and input lengths match, as no padding is
        // added.
        const std::size_t length = blocks * Aes128Cbc::kBlockSize;
        const std::vector<unsigned char> plainPrefix(plain.begin(), plain.begin() + length);
        const std::vector<unsigned char> cipherPrefix(cipher.begin(), cipher.begin() + length);

        std::vector<unsigned char> encrypted;
        ASSERT_TRUE(Aes128Cbc::encrypt(plainPrefix, kNistKey, kNistIv, encrypted));
        EXPECT_EQ(encrypted, cipherPrefix);

        std::vector<unsigned char> decrypted;
        ASSERT_TRUE(Aes128Cbc::decrypt(cipherPrefix, kNistKey, kNistIv, decrypted));
        EXPECT_EQ(decrypted, plainPrefix);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(Aes128CbcTest, EveryCallStartsFromTheGivenVector) {
    const std::vector<unsigned char> plain = fromHex(kNistPlain);
    std::vector<unsigned char> first;
    std::vector<unsigned char> second;
    ASSERT_TRUE(Aes128Cbc::encrypt(plain, kNistKey, kNistIv, first));
    ASSERT_TRUE(Aes128Cbc::encrypt(plain, kNistKey, kNistIv, second));
    EXPECT_EQ(first, second);

    Aes128Cbc::Iv otherIv = kNistIv;
    // Flips a single bit of the starting vector. It is mixed into the first block, and chaining
    // carries the change into the later ones.
    otherIv[15] ^= 0x01;
    std::vector<unsigned char> third;
    ASSERT_TRUE(Aes128Cbc::encrypt(plain, kNistKey, otherIv, third));
    EXPECT_NE(first, third);
}

TEST_F(Aes128CbcTest, RoundTripsZeroBytesAndEveryByteValue) {
    std::vector<unsigned char> plain(512);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // Every third byte is zero, yet all 256 values occur: a value v stands at i = v and i = v
        // + 256, and 3 can't divide both. For example, 3 is zeroed at i = 3 but kept at i = 259.
        plain[i] = static_cast<unsigned char>(i % 3 == 0 ? 0 : i);
    }
    const Aes128Cbc::Key key = keyFromHex("00000000000000000000000000000000");
    std::vector<unsigned char> cipher;
    // The same bytes serve as key and starting vector; the round trip only needs both calls to get
    // the same pair.
    ASSERT_TRUE(Aes128Cbc::encrypt(plain, key, key, cipher));
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_NE(cipher, plain);
    std::vector<unsigned char> decrypted;
    ASSERT_TRUE(Aes128Cbc::decrypt(cipher, key, key, decrypted));
    EXPECT_EQ(decrypted, plain);
}

TEST_F(Aes128CbcTest, EmptyInputGivesEmptyOutput) {
    // Filled beforehand, so the check proves that the call empties the output and doesn't merely
    // leave it alone.
    std::vector<unsigned char> output{1, 2, 3};
    EXPECT_TRUE(Aes128Cbc::encrypt({}, kNistKey, kNistIv, output));
    EXPECT_TRUE(output.empty());
    output = {1, 2, 3};
    EXPECT_TRUE(Aes128Cbc::decrypt({}, kNistKey, kNistIv, output));
    EXPECT_TRUE(output.empty());
}

TEST_F(Aes128CbcTest, RefusesLengthsThatAreNotWholeBlocks) {
    for (std::size_t length : {1u, 15u, 17u, 31u, 33u}) {
        SCOPED_TRACE(length);
        const std::vector<unsigned char> input(length, 0x41);
        std::vector<unsigned char> output{9};
        // Drops the messages of the previous length, so that the count of two below covers just
        // this pass: one from `encrypt`, one from `decrypt`.
        lines().clear();
        EXPECT_FALSE(Aes128Cbc::encrypt(input, kNistKey, kNistIv, output));
        EXPECT_TRUE(output.empty());
        // Refilled because the refused `encrypt` has emptied it; otherwise the next check would
        // pass whatever `decrypt` did.
        output = {9};
        EXPECT_FALSE(Aes128Cbc::decrypt(input, kNistKey, kNistIv, output));
        EXPECT_TRUE(output.empty());
        ASSERT_EQ(lines().size(), 2u);
        EXPECT_NE(lines()[0].find("not a multiple of 16"), std::string::npos) << lines()[0];
    }
}

}  // namespace
