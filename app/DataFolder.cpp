/*
 * Picks the folder for stored data and checks that it can be used, reporting the first failed
 * check in the error text.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include "engine/files/FileUtils.h"

namespace crumbleton {

bool useDataFolder(const std::string& dataDir, std::string& error) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!dataDir.empty()) {
        files->setWritablePath(dataDir);
    }
    // Reading the writable folder creates it when it is missing.
    const std::string folder = files->getWritablePath();
    if (!files->isDirectoryExist(folder)) {
        error = "the data folder \"" + folder + "\" does not exist and cannot be created";
        return false;
    }
    // Creating a file in a folder takes search permission (X_OK) as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the data folder \"" + folder + "\" cannot be written to";
        return false;
    }
    return true;
}

}  // namespace crumbleton
