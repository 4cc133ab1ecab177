#include "engine/files/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Longest part of the target's name kept in the temporary file's name, so that the
// temporary name stays within the file-system's name limit.
constexpr std::size_t kMaxTempStem = 200;

// `path` with a final "/" unless it is empty or already has one.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// Writes all `size` bytes to `fd`, retrying after interruptions and partial writes.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(fd, bytes, size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// Reads everything `source` still holds and writes it to `fd` a block at a time. Block reads
// keep a read error a stream state instead of an exception.
const char* copyAll(std::istream& source, int fd) {
    if (source.fail()) {
        errno = EIO;
        return "reading the source";
    }
    char buffer[16384];
    while (source.read(buffer, sizeof(buffer)) || source.gcount() > 0) {
        if (!writeAll(fd, buffer, static_cast<std::size_t>(source.gcount()))) {
            return "writing";
        }
    }
    if (source.bad()) {
        errno = EIO;
        return "reading the source";
    }
    return nullptr;
}

// Fills a new temporary file beside `path` through `fill`, flushes it, renames it over `path`
// and flushes the folder. `fill` writes to the descriptor it is given and returns null, or the
// name of the step that failed with errno set.
bool replaceFile(const std::string& path, const std::function<const char*(int fd)>& fill) {
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write \"%s\": not a file name", path.c_str());
        return false;
    }
    const fs::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temporary =
        withSlash(folder) + "." + target.filename().string().substr(0, kMaxTempStem) + ".XXXXXX";

    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": cannot create a temporary file: %s", path.c_str(),
            std::strerror(errno));
        return false;
    }
    struct stat existing {};
    const mode_t mode = (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
                            ? (existing.st_mode & 07777)
                            : 0644;
    const char* failedStep = nullptr;
    if (::fchmod(fd, mode) != 0) {
        failedStep = "setting the mode";
    } else if (const char* fillStep = fill(fd); fillStep != nullptr) {
        failedStep = fillStep;
    } else if (::fsync(fd) != 0) {
        failedStep = "flushing";
    }
    const int stepError = errno;
    if (::close(fd) != 0 && failedStep == nullptr) {
        failedStep = "closing";
    } else {
        errno = stepError;
    }
    if (failedStep == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "renaming";
    }
    if (failedStep != nullptr) {
        const int error = errno;
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write \"%s\": %s failed: %s", path.c_str(), failedStep,
            std::strerror(error));
        return false;
    }

    // The new content is in place; flushing the directory makes the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        log("FileUtils: wrote \"%s\" but could not flush its directory: %s", path.c_str(),
            std::strerror(errno));
    }
    if (dirFd >= 0) {
        ::close(dirFd);
    }
    return true;
}

}  // namespace

bool AtomicFileWriter::write(const char* bytes, std::size_t size, const std::string& path) {
    return replaceFile(path, [&](int fd) -> const char* {
        return writeAll(fd, bytes, size) ? nullptr : "writing";
    });
}

bool AtomicFileWriter::write(std::istream& source, const std::string& path) {
    return replaceFile(path, [&](int fd) { return copyAll(source, fd); });
}

}  // namespace engine
