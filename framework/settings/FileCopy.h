#pragma once

#include <string>

namespace framework {

// Copies the file at `source` to `destination`, replacing it, and returns whether the copy
// has the size of the source. The copy is written to a temporary file beside the destination,
// flushed to disk and renamed over it, so a failed copy or a power loss leaves the old
// destination whole and no temporary file behind. A destination under "assets/" (the
// packaged, read-only assets) is refused and logged. A source that can not be opened or read,
// or a destination folder that can not be written, gives false and one log line. Copying a
// file onto itself leaves it untouched and gives true.
bool copyFile(const std::string& source, const std::string& destination);

}  // namespace framework
