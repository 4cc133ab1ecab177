/*
 * Holds the screen DPI and the user's language as process-wide values, which the setters normalise
 * before storing. A stored language wins over the locale environment, and both pass through the
 * same locale parser.
 */
#include "engine/platform/Device.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {
float screenDPI = Device::kDefaultDPI;
std::string languageCode;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char toAsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

float Device::getDPI() {
    return screenDPI;
}

void Device::setDPI(float dpi) {
    screenDPI = (std::isfinite(dpi) && dpi > 0.0f) ? dpi : kDefaultDPI;
}

std::string Device::getCurrentLanguageCode() {
    if (!languageCode.empty()) {
        return languageCode;
    }
    // Read again on each call and not stored, so a later change of the environment shows.
    std::string fromEnvironment = languageCodeFromEnvironment();
    return fromEnvironment.empty() ? std::string(kDefaultLanguageCode) : fromEnvironment;
}

void Device::setCurrentLanguageCode(const std::string& localeOrCode) {
    languageCode = languageCodeFromLocale(localeOrCode);
    // An empty argument clears the setting without a log line.
    if (languageCode.empty() && !localeOrCode.empty()) {
        log("Device: \"%s\" names no two-letter language", localeOrCode.c_str());
    }
}

std::string Device::languageCodeFromLocale(const std::string& locale) {
    // The language part ends at the territory, codeset, modifier or list separator.
    std::size_t end = 0;
    while (end < locale.size() && isAsciiLetter(locale[end])) {
        ++end;
    }
    // "C" stops at 1 and "eng" at 3, so both are rejected; "pt_BR" stops at 2 and its '_' is
    // accepted below.
    if (end != 2) {
        return {};
    }
    if (end < locale.size()) {
        const char next = locale[end];
        if (next != '_' && next != '-' && next != '.' && next != '@' && next != ':') {
            return {};
        }
    }
    return {toAsciiLower(locale[0]), toAsciiLower(locale[1])};
}

std::string Device::languageCodeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            // The first non-empty variable decides even when it names no language: LC_ALL=C with
            // LANG=de_DE gives an empty string here.
            return languageCodeFromLocale(value);
        }
    }
    return {};
}

}  // namespace engine
