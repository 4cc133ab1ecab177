/*
 * Turns a settings text into Base64 cipher text and back, as two mirrored chains: pad, encrypt,
 * encode; then decode, check the length, decrypt, cut the padding. Each chain stops at its first
 * failing step with a log line and an empty string, so callers test the result for emptiness.
 */
#include "framework/settings/SettingsCipher.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/crypto/Base64.h"

namespace framework {

namespace {
constexpr std::size_t kBlock = engine::Aes128Cbc::kBlockSize;
}  // namespace

std::string SettingsCipher::encrypt(const std::string& text) const {
    // Room for the text and at least one terminating zero byte, in whole blocks.
    std::vector<unsigned char> buffer((text.size() + kBlock) / kBlock * kBlock, 0);
    std::copy(text.begin(), text.end(), buffer.begin());
    std::vector<unsigned char> cipher;
    if (!engine::Aes128Cbc::encrypt(buffer, _key, _iv, cipher)) {
        engine::log("SettingsCipher: encryption failed");
        return "";
    }
    return engine::Base64::encode(cipher);
}

std::string SettingsCipher::decrypt(const std::string& cipherText) const {
    std::vector<unsigned char> cipher;
    if (!engine::Base64::decode(cipherText, cipher)) {
        engine::log("SettingsCipher: the encrypted text is not valid Base64");
        return "";
    }
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        engine::log("SettingsCipher: the encrypted text holds %zu bytes, not whole blocks",
                    cipher.size());
        return "";
    }
    std::vector<unsigned char> plain;
    if (!engine::Aes128Cbc::decrypt(cipher, _key, _iv, plain)) {
        engine::log("SettingsCipher: decryption failed");
        return "";
    }
    // The padding length is not stored, so the first zero byte marks the end. A 16-character text
    // fills a 32-byte buffer, and bytes 16 to 31 are dropped here.
    const auto end = std::find(plain.begin(), plain.end(), static_cast<unsigned char>(0));
    return std::string(plain.begin(), end);
}

}  // namespace framework
