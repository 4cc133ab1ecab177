#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// AES with a 128-bit key in CBC mode, without padding, computed by libcrypto.
//
// Callers pad their data to whole blocks themselves; input whose length is not a multiple of
// the block size is refused. Every call starts from the initialisation vector it is given.
class Aes128Cbc {
public:
    // The size in bytes of the key, the initialisation vector and one cipher block.
    static constexpr std::size_t kBlockSize = 16;

    // A 16-byte key.
    using Key = std::array<unsigned char, kBlockSize>;
    // A 16-byte initialisation vector.
    using Iv = std::array<unsigned char, kBlockSize>;

    // Encrypts `plain` into `cipher` (same length); false, an empty `cipher` and a log line
    // when the length is not a multiple of 16 or the library fails. Empty input gives true
    // and empty output.
    static bool encrypt(std::span<const unsigned char> plain, const Key& key, const Iv& iv,
                        std::vector<unsigned char>& cipher);

    // Decrypts `cipher` into `plain` (same length); false, an empty `plain` and a log line
    // when the length is not a multiple of 16 or the library fails. Empty input gives true
    // and empty output.
    static bool decrypt(std::span<const unsigned char> cipher, const Key& key, const Iv& iv,
                        std::vector<unsigned char>& plain);

    Aes128Cbc() = delete;
};

}  // namespace engine
