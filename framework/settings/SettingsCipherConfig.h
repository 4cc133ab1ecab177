#pragma once

#include "engine/crypto/Aes128Cbc.h"

namespace framework {

// The cipher key and initialisation vector of the stored protected settings and of the
// protected blocks of server settings. They are part of the build: changing either makes
// every value stored or served before unreadable, so keep them fixed across releases.
struct SettingsCipherConfig {
    // The 16-byte AES-128 key.
    static constexpr engine::Aes128Cbc::Key kKey = {0x1b, 0x35, 0xd8, 0x4b, 0xf2, 0xd2, 0x6e, 0x4a,
                                                    0xf0, 0xc7, 0x10, 0x01, 0xfe, 0x33, 0xc9, 0x55};
    // The 16-byte CBC initialisation vector every encryption starts from.
    static constexpr engine::Aes128Cbc::Iv kIv = {0xb5, 0x88, 0x99, 0xe2, 0xde, 0xd1, 0xbb, 0x96,
                                                  0x9e, 0x4e, 0x74, 0xe7, 0xce, 0x70, 0x74, 0x1a};
};

}  // namespace framework
