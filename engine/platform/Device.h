#pragma once

#include <string>

namespace engine {

// What the game may ask about the device it runs on. The platform back end fills it in at
// start-up; until then (and in tests) the defaults below answer.
class Device {
public:
    // The DPI reported when the screen's is unknown (and in headless runs).
    static constexpr float kDefaultDPI = 160.0f;
    // The language reported when the user's is unknown.
    static constexpr const char* kDefaultLanguageCode = "en";

    // The screen's dots per inch; `kDefaultDPI` until the back end sets one.
    static float getDPI();
    // Sets the screen's DPI; zero, negative or non-finite values restore `kDefaultDPI`.
    static void setDPI(float dpi);

    // The user's language as two lowercase letters ("de", "fr"): the one the back end set,
    // else the one of the locale environment (`languageCodeFromEnvironment`), else "en".
    static std::string getCurrentLanguageCode();
    // Sets the user's language from a language code or a locale name ("pt_BR.UTF-8" gives
    // "pt"); a value without a two-letter language logs a line and clears the setting.
    static void setCurrentLanguageCode(const std::string& localeOrCode);

    // The two lowercase letters that start a locale name ("de_DE.UTF-8", "pt-BR", "EN",
    // "sr@latin", "fr:en"), or an empty string when it does not start with exactly two
    // letters ("C", "POSIX", "eng", "").
    static std::string languageCodeFromLocale(const std::string& locale);
    // The language of the first non-empty variable of LC_ALL, LC_MESSAGES and LANG (the order
    // in which they override each other), or an empty string when that one names none.
    static std::string languageCodeFromEnvironment();
};

}  // namespace engine
