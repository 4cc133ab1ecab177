/*
 * Picks the assets folder by taking an explicit request first, then an existing folder found
 * relative to the binary, then the build's folder.
 */
#include "app/AssetsFolder.h"

#include <filesystem>
#include <system_error>

namespace crumbleton {

std::string findAssetsFolder(const AssetsFolderChoices& choices) {
    if (!choices.requested.empty()) {
        return choices.requested;
    }
    if (!choices.executable.empty() && !choices.installedRelative.empty()) {
        // For example, /opt/bin/game with ../share/crumbleton gives /opt/share/crumbleton.
        const std::filesystem::path installed =
            (std::filesystem::path(choices.executable).parent_path() / choices.installedRelative)
                .lexically_normal();
        // With an error code the check does not throw; a failure counts as no folder and falls
        // through.
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) {
            return installed.string();
        }
    }
    return choices.buildFolder;
}

std::string currentExecutablePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.string();
}

}  // namespace crumbleton
