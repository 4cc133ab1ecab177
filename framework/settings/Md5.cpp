/*
 * Hashes a text with OpenSSL's one-shot EVP digest call and spells the result out in hex, two
 * digits per byte, so MD5's 16 bytes give 32 characters.
 */
#include "framework/settings/Md5.h"

#include <openssl/evp.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace framework {

std::string md5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        engine::log("md5: the digest could not be computed");
        return std::string();
    }
    std::string hex;
    hex.reserve(static_cast<std::size_t>(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits plus the terminating zero that snprintf writes.
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace framework
