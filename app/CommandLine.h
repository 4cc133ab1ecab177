#pragma once

#include <optional>
#include <string>

namespace crumbleton {

// The options the game binary understands, read from its arguments and environment.
struct CommandLine {
    bool showVersion = false;  ///< --version
    bool showHelp = false;     ///< --help
    std::optional<long> seed;  ///< --seed N: replaces the time-based random seed
    std::string dataDir;       ///< --data-dir DIR, else CRUMBLETON_DATA_DIR; empty: the default
    std::string settingsUrl;   ///< --settings-url URL, downloaded at launch; empty: the
                               ///< environment's CRUMBLETON_SETTINGS_URL or the default
    std::string analyticsUrl;  ///< --analytics-url URL: the collector that receives the
                               ///< analytics events; empty: the stored setting (none by default)
    bool testAds = false;      ///< --test-ads: the sandbox ad network draws test creatives
    std::string assetsDir;     ///< --assets-dir DIR, else CRUMBLETON_ASSETS_DIR; empty: the build's
    bool headless = false;     ///< --headless: no window, the virtual clock
    std::optional<int> frames;  ///< --frames N: run N frames of one interval each, then quit
    std::string screenshot;     ///< --screenshot PATH: write the last frame as PNG when quitting
    std::string script;         ///< --script FILE: play the input script in FILE (see
                                ///< InputScript), then quit unless --frames asks for more
    bool autoplay = false;      ///< --autoplay: the game plays its own boards (see Autoplay)
    std::string error;          ///< what was wrong with the arguments; empty when they are fine

    // Reads `argv` (and the CRUMBLETON_DATA_DIR and CRUMBLETON_ASSETS_DIR environment variables;
    // an option given on the command line wins). Unknown options, missing values and a
    // headless run with neither --frames nor --script (it would never end) set `error`.
    static CommandLine parse(int argc, const char* const* argv);

    // The usage text printed by --help and after an error.
    static const char* usage();
};

}  // namespace crumbleton
