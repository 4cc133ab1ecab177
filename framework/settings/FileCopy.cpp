#include "framework/settings/FileCopy.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/files/AtomicFileWriter.h"
#include "framework/settings/StringUtils.h"

namespace framework {

namespace {

constexpr const char* kAssetsPrefix = "assets/";

// The size of the file at `path`, or -1 when it can not be read.
long long fileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

// Whether `path` names a regular file (a directory opens for reading but can not be read).
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Copies everything `in` still holds into `out`; false when a read or a write fails.
// Block reads keep a read error a stream state instead of an exception.
bool copyStream(std::istream& in, std::ostream& out) {
    char buffer[16384];
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        if (!out.write(buffer, in.gcount())) {
            return false;
        }
    }
    return !in.bad();
}

// Reads a packaged asset whole. The packaged assets are read as plain files at their path.
bool readWholeFile(const std::string& path, std::string& bytes) {
    if (!isRegularFile(path)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream collected;
    if (!in || !copyStream(in, collected)) {
        return false;
    }
    bytes = std::move(collected).str();
    return true;
}

}  // namespace

// The destination is always written through the atomic writer: the copy goes to a temporary
// file beside it, is flushed to disk and then renamed over it. A copy that fails midway, or a
// power loss at any moment, leaves the old destination as it was and no temporary file behind.
bool copyFile(const std::string& source, const std::string& destination) {
    if (stringHasPrefix(destination, kAssetsPrefix)) {
        engine::log("Can not copy to assets dir on Android");
        return false;
    }

    if (stringHasPrefix(source, kAssetsPrefix)) {
        std::string bytes;
        if (!readWholeFile(source, bytes)) {
            engine::log("copyFile: can not read \"%s\"", source.c_str());
            return false;
        }
        // The writer logs its own failures.
        if (!engine::AtomicFileWriter::write(bytes.data(), bytes.size(), destination)) {
            return false;
        }
        return fileSize(destination) == static_cast<long long>(bytes.size());
    }

    std::ifstream in(source, std::ios::binary);
    if (!isRegularFile(source) || !in) {
        engine::log("copyFile: can not open \"%s\" for reading", source.c_str());
        return false;
    }
    std::error_code error;
    if (std::filesystem::equivalent(source, destination, error)) {
        // A copy onto itself leaves the file untouched.
        return true;
    }
    // The writer logs its own failures, a read error of the source among them.
    if (!engine::AtomicFileWriter::write(in, destination)) {
        return false;
    }
    in.close();
    const long long sourceSize = fileSize(source);
    return sourceSize >= 0 && fileSize(destination) == sourceSize;
}

}  // namespace framework
