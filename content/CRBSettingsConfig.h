#pragma once

namespace crumbleton {

// The address of the game's server-settings document when neither the command line nor the
// environment names another. The build may replace it by defining CRUMBLETON_SETTINGS_URL_DEFAULT
// as a string literal; the host here is a reserved placeholder that never resolves.
#ifdef CRUMBLETON_SETTINGS_URL_DEFAULT
inline constexpr const char* kDefaultServerSettingsUrl = CRUMBLETON_SETTINGS_URL_DEFAULT;
#else
inline constexpr const char* kDefaultServerSettingsUrl =
    "https://settings.crumbleton.invalid/appdata/android_crb_settings_v2.json";
#endif

// The environment variable that overrides the server-settings address.
inline constexpr const char* kServerSettingsUrlEnvironment = "CRUMBLETON_SETTINGS_URL";

}  // namespace crumbleton
