#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace engine {

// Replaces whole files so that a crash or power loss at any moment leaves either the old or
// the new content, never a torn file.
class AtomicFileWriter {
public:
    // Writes `size` bytes at `bytes` to a temporary file in the directory of `path`, flushes it
    // to disk, renames it over `path` and flushes the directory. On failure the earlier file
    // stays untouched, the temporary file is removed, a line is logged and false is returned.
    // The parent directory must exist. A new file gets the mode 0644, a replaced one keeps its
    // mode. A failure to flush the directory after the rename is logged but still gives true,
    // since the new content is then already in place.
    static bool write(const char* bytes, std::size_t size, const std::string& path);

    // Writes everything `source` still holds to `path` in the same way, a block at a time, so
    // that a large file is never held in memory whole. A read error of `source` fails the
    // write like any other step ("reading the source failed"), leaving the earlier file; so
    // does a stream that has already failed (a file that did not open).
    static bool write(std::istream& source, const std::string& path);
};

}  // namespace engine
