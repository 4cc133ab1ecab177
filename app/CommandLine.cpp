/*
 * Turns the program's arguments and two environment variables into one plain options value, and
 * holds the usage text. parse fills the folders from the environment first and then walks the
 * arguments from left to right, so a later source replaces an earlier one, and a repeated option
 * keeps its last value. Problems are not thrown or printed: the first one ends the walk and is
 * left in the error text, which the caller has to look at before using the other fields.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

namespace crumbleton {

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine options;
    // getenv gives null for an unset variable, and a std::string must not be assigned from null. A
    // variable that is set but empty leaves the folder empty, which means the default.
    if (const char* dataDir = std::getenv("CRUMBLETON_DATA_DIR"); dataDir != nullptr) {
        options.dataDir = dataDir;
    }
    if (const char* assetsDir = std::getenv("CRUMBLETON_ASSETS_DIR"); assetsDir != nullptr) {
        options.assetsDir = assetsDir;
    }
    // Starts at 1 because argv[0] is the program's name. The walk stops at the first error, so in
    // "--bogus --help" the help option is not seen.
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* argument = argv[i];
        // Options with a value read it through ++i, which also skips it in the walk. The value is
        // taken as it stands, even with a leading dash, so "--seed -5" gives -5.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argument, "--version") == 0) {
            options.showVersion = true;
        } else if (std::strcmp(argument, "--help") == 0) {
            options.showHelp = true;
        } else if (std::strcmp(argument, "--seed") == 0 && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            const long seed = std::strtol(text, &end, 10);
            // end == text means that no digit was read, as for an empty value; a character left at
            // end means trailing text, so "12x" is refused.
            if (end == text || *end != '\0') {
                options.error = std::string("--seed needs a whole number, not \"") + text + "\"";
            } else {
                options.seed = seed;
            }
        } else if (std::strcmp(argument, "--data-dir") == 0 && hasValue) {
            options.dataDir = argv[++i];
        } else if (std::strcmp(argument, "--settings-url") == 0 && hasValue) {
            options.settingsUrl = argv[++i];
        } else if (std::strcmp(argument, "--analytics-url") == 0 && hasValue) {
            options.analyticsUrl = argv[++i];
        } else if (std::strcmp(argument, "--test-ads") == 0) {
            options.testAds = true;
        } else if (std::strcmp(argument, "--assets-dir") == 0 && hasValue) {
            options.assetsDir = argv[++i];
        } else if (std::strcmp(argument, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argument, "--frames") == 0 && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            const long frames = std::strtol(text, &end, 10);
            // The upper limit also refuses numbers too large for a long, since strtol then returns
            // LONG_MAX.
            if (end == text || *end != '\0' || frames < 1 || frames > 1000000) {
                options.error =
                    std::string("--frames needs a count from 1 to 1000000, not \"") + text + "\"";
            } else {
                options.frames = static_cast<int>(frames);
            }
        } else if (std::strcmp(argument, "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argument, "--script") == 0 && hasValue) {
            options.script = argv[++i];
        } else if (std::strcmp(argument, "--autoplay") == 0) {
            options.autoplay = true;
        } else {
            // An option that needs a value but comes last fails its hasValue test and ends up here
            // too, hence the double wording.
            options.error = std::string("unknown option or missing value: ") + argument;
        }
    }
    // Checked after the walk because the options may come in any order. The first test keeps an
    // earlier message from being replaced.
    if (options.error.empty() && options.headless && !options.frames && options.script.empty()) {
        options.error = "--headless needs --frames N or --script FILE (nothing would ever end the "
                        "run)";
    }
    return options;
}

const char* CommandLine::usage() {
    // One string literal in static storage, so callers must not free it. parse does not read it: a
    // new option has to be added in both places.
    return "usage: crumbleton [--version] [--help] [--seed N] [--data-dir DIR] [--settings-url "
           "URL]\n"
           "                  [--analytics-url URL] [--test-ads] [--assets-dir DIR] [--headless]\n"
           "                  [--frames N] [--screenshot PATH] [--script FILE] [--autoplay]\n"
           "  --version           print the version and exit\n"
           "  --seed N            seed the random generator with N instead of the time\n"
           "  --data-dir DIR      keep settings and records in DIR, created when missing\n"
           "                      (also CRUMBLETON_DATA_DIR; default: the user's data folder)\n"
           "  --settings-url URL  download the server settings from URL at launch\n"
           "                      (also CRUMBLETON_SETTINGS_URL)\n"
           "  --analytics-url URL send the analytics events to the collector at URL (http or\n"
           "                      https; also the setting \"analytics-url\")\n"
           "  --test-ads          show clearly labelled test ads from the sandbox ad network\n"
           "                      (also the setting \"test-ads\"); without it no ad loads\n"
           "  --assets-dir DIR    read the game's pictures, sounds and content from DIR\n"
           "                      (also CRUMBLETON_ASSETS_DIR; default: the installed assets,\n"
           "                      <prefix>/share/crumbleton, else the build's assets)\n"
           "  --headless          run without a window on the virtual clock (needs --frames\n"
           "                      or --script)\n"
           "  --frames N          run N frames of 1/60 s each without waiting, then quit\n"
           "  --screenshot PATH   write the last frame as a PNG file when quitting\n"
           "  --script FILE       play the steps of FILE, a line each: \"120 tap 512 384\",\n"
           "                      \"150 key back\", \"200 screenshot shots/a.png\" (relative to\n"
           "                      FILE's folder), \"# comment\"; frames of 1/60 s as with\n"
           "                      --frames; the run ends after the last step unless --frames\n"
           "                      asks for more\n"
           "  --autoplay          the game plays its own boards, a pair every half second\n";
}

}  // namespace crumbleton
