#pragma once

#include <string>

namespace framework {

// Copies the file at `source` to `destination`, replacing it, and returns whether the copy
// has the size of the source. A destination under "assets/" (the packaged, read-only assets)
// is refused and logged. A source or destination that can not be opened gives false and is
// logged. Copying a file onto itself leaves it untouched and gives true.
bool copyFile(const std::string& source, const std::string& destination);

}  // namespace framework
