#pragma once

#include <string>

#include "engine/crypto/Aes128Cbc.h"

namespace framework {

// The encrypted text format of protected settings: the text and one zero byte, zero-padded to
// whole 16-byte blocks, encrypted with AES-128-CBC (every call starting from the same vector,
// so equal texts give equal cipher texts) and encoded as standard Base64.
class SettingsCipher {
public:
    // A codec with an all-zero key and vector until setKey and setIv are called.
    SettingsCipher() = default;

    // Sets the 16-byte key.
    void setKey(const engine::Aes128Cbc::Key& key) { _key = key; }
    // The 16-byte key.
    const engine::Aes128Cbc::Key& getKey() const { return _key; }
    // Sets the 16-byte initialisation vector.
    void setIv(const engine::Aes128Cbc::Iv& iv) { _iv = iv; }
    // The 16-byte initialisation vector.
    const engine::Aes128Cbc::Iv& getIv() const { return _iv; }

    // The Base64 cipher text of `text`: 0 to 15 characters make one block, 16 to 31 two, and
    // so on. Empty on a failure of the cipher (logged).
    std::string encrypt(const std::string& text) const;

    // The plain text of `cipherText`: the decrypted buffer up to its first zero byte (or all of
    // it). Empty, with a log line, when the Base64 does not decode, the decoded length is not
    // a positive multiple of 16, or the cipher fails.
    std::string decrypt(const std::string& cipherText) const;

private:
    engine::Aes128Cbc::Key _key{};
    engine::Aes128Cbc::Iv _iv{};
};

}  // namespace framework
