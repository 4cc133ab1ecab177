/*
 * Compares framework::md5 with known digests in lowercase hexadecimal, from the empty text up to
 * one longer than a single 64-byte MD5 block.
 */
#include "framework/settings/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, DigestsKnownTexts) {
    // The last text passes its length explicitly, since a plain literal would end at the zero byte
    // and hash just "a".
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"The quick brown fox jumps over the lazy dog.", "e4d909c290d0fb1ca068ffaddf22cbd0"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(framework::md5(c.text), c.digest) << '"' << c.text << '"';
    }
}

}  // namespace
