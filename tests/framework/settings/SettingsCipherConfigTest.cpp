// The build's settings cipher pair, which the CMake cache variables CRUMBLETON_SETTINGS_CIPHER_KEY
// and CRUMBLETON_SETTINGS_CIPHER_IV set (their refusal of malformed values is checked by the
// framework.SettingsCipherConfig.* tests, which run the CMake check itself).

#include "framework/settings/SettingsCipherConfig.h"

#include <gtest/gtest.h>

#include "framework/settings/SettingsCipher.h"

namespace {

using framework::SettingsCipherConfig;

// Cipher texts computed once with the openssl command line tool (`openssl enc -aes-128-cbc
// -nopad` over the zero-padded text, then base64) from the key and vector that were built into
// the code before they became build settings. A default that drifts from those bytes fails
// here: it would make every value stored by earlier builds unreadable.
TEST(SettingsCipherConfigTest, TheDefaultPairReadsAndWritesWhatEarlierBuildsStored) {
    if (!SettingsCipherConfig::kIsDefault) {
        GTEST_SKIP() << "this build sets a key and vector of its own";
    }
    const struct {
        const char* plain;
        const char* cipher;
    } stored[] = {
        {"{}", "MqxQylGCfzhku1pkzAe4gw=="},
        {R"({"coins":120,"hints":3,"skins":["mint","lime"]})",
         "VyuxxpKEOCH9/CMR8grvFT6hoWSAN7rAeuzUtG9RLTAmWboW0d72gSnu7zx4FEfn"},
    };
    framework::SettingsCipher cipher;
    cipher.setKey(SettingsCipherConfig::kKey);
    cipher.setIv(SettingsCipherConfig::kIv);
    for (const auto& value : stored) {
        EXPECT_EQ(cipher.encrypt(value.plain), value.cipher) << value.plain;
        EXPECT_EQ(cipher.decrypt(value.cipher), value.plain) << value.plain;
    }
}

}  // namespace
