#pragma once

#include "engine/crypto/Aes128Cbc.h"
#include "framework/settings/SettingsCipherBytes.h"

namespace framework {

// The cipher key and initialisation vector of the stored protected settings and of the
// protected blocks of server settings. They are build settings, the CMake cache variables
// CRUMBLETON_SETTINGS_CIPHER_KEY and CRUMBLETON_SETTINGS_CIPHER_IV (32 hexadecimal digits
// each), checked at configure time and generated into SettingsCipherBytes.h. Changing either
// makes every value stored or served before unreadable, so keep them fixed across releases.
struct SettingsCipherConfig {
    // The 16-byte AES-128 key.
    static constexpr engine::Aes128Cbc::Key kKey = {CRUMBLETON_SETTINGS_CIPHER_KEY_BYTES};
    // The 16-byte CBC initialisation vector every encryption starts from.
    static constexpr engine::Aes128Cbc::Iv kIv = {CRUMBLETON_SETTINGS_CIPHER_IV_BYTES};
    // Whether this build uses the default key and vector, which every earlier build used.
    static constexpr bool kIsDefault = CRUMBLETON_SETTINGS_CIPHER_IS_DEFAULT;
};

}  // namespace framework
