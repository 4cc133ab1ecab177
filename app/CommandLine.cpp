#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

namespace crumbleton {

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine options;
    if (const char* dataDir = std::getenv("CRUMBLETON_DATA_DIR"); dataDir != nullptr) {
        options.dataDir = dataDir;
    }
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argument, "--version") == 0) {
            options.showVersion = true;
        } else if (std::strcmp(argument, "--help") == 0) {
            options.showHelp = true;
        } else if (std::strcmp(argument, "--seed") == 0 && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            const long seed = std::strtol(text, &end, 10);
            if (end == text || *end != '\0') {
                options.error = std::string("--seed needs a whole number, not \"") + text + "\"";
            } else {
                options.seed = seed;
            }
        } else if (std::strcmp(argument, "--data-dir") == 0 && hasValue) {
            options.dataDir = argv[++i];
        } else if (std::strcmp(argument, "--settings-url") == 0 && hasValue) {
            options.settingsUrl = argv[++i];
        } else {
            options.error = std::string("unknown option or missing value: ") + argument;
        }
    }
    return options;
}

const char* CommandLine::usage() {
    return "usage: crumbleton [--version] [--help] [--seed N] [--data-dir DIR] [--settings-url "
           "URL]\n"
           "  --version           print the version and exit\n"
           "  --seed N            seed the random generator with N instead of the time\n"
           "  --data-dir DIR      keep settings and records in DIR (also CRUMBLETON_DATA_DIR)\n"
           "  --settings-url URL  fetch the server settings from URL\n"
           "                      (also CRUMBLETON_SETTINGS_URL)\n";
}

}  // namespace crumbleton
