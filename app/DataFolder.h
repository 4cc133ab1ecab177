#pragma once

#include <string>

namespace crumbleton {

// Makes `dataDir` (when not empty; otherwise the default folder of FileUtils stays) the writable
// folder of FileUtils, where the settings and the table of records are stored, and makes sure
// it exists, creating it with its parents when missing. False, with `error` saying what went
// wrong and which folder, when it cannot be created or written to.
bool useDataFolder(const std::string& dataDir, std::string& error);

}  // namespace crumbleton
