/*
 * Copies one file to another path and judges success by comparing the sizes of the two files
 * afterwards. A source under the packaged assets prefix is read whole into memory, while other
 * sources are streamed. Either way the source is opened before the destination, so a source that
 * can not be opened returns false with the destination still untouched.
 */
#include "framework/settings/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "framework/settings/StringUtils.h"

namespace framework {

namespace {

constexpr const char* kAssetsPrefix = "assets/";

// The size of the file at `path`, or -1 when it can not be read.
long long fileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The -1 differs from every real byte count, so a destination whose size can not be read makes
    // the comparison in copyFile fail.
    return error ? -1 : static_cast<long long>(size);
}

// Reads a packaged asset whole. The packaged assets are read as plain files at their path.
bool readWholeFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool copyFile(const std::string& source, const std::string& destination) {
    if (stringHasPrefix(destination, kAssetsPrefix)) {
        engine::log("Can not copy to assets dir on Android");
        return false;
    }

    if (stringHasPrefix(source, kAssetsPrefix)) {
        std::vector<char> bytes;
        if (!readWholeFile(source, bytes)) {
            engine::log("copyFile: can not read \"%s\"", source.c_str());
            return false;
        }
        std::ofstream out(destination, std::ios::binary | std::ios::trunc);
        if (!out) {
            engine::log("copyFile: can not open \"%s\" for writing", destination.c_str());
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out the bytes still buffered, so it has to come before the size is read.
        out.close();
        return fileSize(destination) == static_cast<long long>(bytes.size());
    }

    std::ifstream in(source, std::ios::binary);
    if (!in) {
        engine::log("copyFile: can not open \"%s\" for reading", source.c_str());
        return false;
    }
    // With an error code, a destination that does not exist yet gives false instead of an
    // exception, and a first copy goes on.
    std::error_code error;
    if (std::filesystem::equivalent(source, destination, error)) {
        // Opening the destination for writing would empty the source itself.
        return true;
    }
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::log("copyFile: can not open \"%s\" for writing", destination.c_str());
        return false;
    }
    // An empty source inserts nothing and sets the failbit of the output stream, yet only the
    // sizes decide the result, so 0 bytes against 0 bytes is a success.
    out << in.rdbuf();
    out.close();
    in.close();
    const long long sourceSize = fileSize(source);
    // Without the first test, two failed lookups would compare -1 with -1 and pass as a copy.
    return sourceSize >= 0 && fileSize(destination) == sourceSize;
}

}  // namespace framework
