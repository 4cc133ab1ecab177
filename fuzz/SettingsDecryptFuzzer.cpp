// Fuzzes SettingsManager::getDecryptedString with the build's key: any text must decrypt
// without a crash to a text without zero bytes, and a decrypted text must come back whole
// through getEncryptedString and getDecryptedString. (Encrypting runs only for inputs that
// decrypt to something: it is by far the slower half.) A decrypted JSON object then goes
// through the expansion of protected blocks (decryptValueMap), whose result must still be
// within the nesting limit, so that it writes back to JSON.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    // An empty writable directory of its own, so the manager reads no stored settings.
    char pattern[] = "/tmp/fuzz-settings-XXXXXX";
    fuzzsupport::require(mkdtemp(pattern) != nullptr, "a scratch directory can be made");
    engine::FileUtils::getInstance()->setWritablePath(pattern);
    framework::SettingsManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const framework::SettingsManager* settings = framework::SettingsManager::getInstance();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string decrypted = settings->getDecryptedString(input);
    fuzzsupport::require(decrypted.find('\0') == std::string::npos,
                         "decrypted text ends at its first zero byte");
    if (decrypted.empty()) {
        return 0;
    }
    const std::string encrypted = settings->getEncryptedString(decrypted);
    fuzzsupport::require(!encrypted.empty(), "every text encrypts");
    fuzzsupport::require(settings->getDecryptedString(encrypted) == decrypted,
                         "encrypted text decrypts back");

    engine::Value parsed = framework::OJson::parseString(decrypted);
    if (parsed.getType() == engine::Value::Type::MAP) {
        settings->decryptValueMap(parsed.asValueMap());
        fuzzsupport::require(!framework::OJson::writeToString(parsed).empty(),
                             "expanded protected blocks stay within the nesting limit");
    }
    return 0;
}
