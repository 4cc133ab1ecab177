#pragma once

#include <string>

namespace crumbleton {

// The places the game may read its assets from, in the order they are tried.
struct AssetsFolderChoices {
    std::string requested;   ///< --assets-dir or CRUMBLETON_ASSETS_DIR; empty when neither is given
    std::string executable;  ///< absolute path of the running binary; empty when unknown
    std::string installedRelative;  ///< from the binary's folder to the installed assets
    std::string buildFolder;        ///< the assets of the build that made the binary
};

// The folder the game reads its assets from: the requested one when given (used as it is, even
// when missing, so that a wrong option shows as a loading error); otherwise the installed assets
// beside the executable (<prefix>/bin/../share/crumbleton) when that folder exists, so that an
// installed or relocated game needs no option; otherwise the build's own assets folder.
std::string findAssetsFolder(const AssetsFolderChoices& choices);

// The absolute path of the running executable, symbolic links resolved (/proc/self/exe);
// empty when it cannot be read.
std::string currentExecutablePath();

}  // namespace crumbleton
