/*
 * Turns file names into paths on disk and does whole-file work on them. Reads go through
 * fullPathForFilename, which probes the list built by candidatesFor, and then through
 * readWholeFile, which logs failures for its callers; property lists go on from there to
 * PropertyListReader. Writes skip the lookup and hand a complete buffer to AtomicFileWriter. One
 * mutex guards the lookup lists and the writable path, and it is held only while those members are
 * copied or changed, so disk access happens outside it. It is not recursive, so code holding it
 * must not call another locking method.
 */
#include "engine/files/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<FileUtils> FileUtils::s_instance;

namespace {

constexpr const char* kAppFolder = "crumbleton/";

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// `path` with a final "/" unless it is empty or already has one.
std::string withSlash(std::string path) {
    // The empty path is left alone because a slash would turn the working directory into the file
    // system root.
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// The error_code overload reports a missing or unreachable path as false instead of throwing.
// Symbolic links are followed, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Appends `item` to `list` (or puts it first) unless it is already there.
void addUnique(std::vector<std::string>& list, const std::string& item, bool front) {
    // An item already present keeps its position, even when it is now asked for at the front. The
    // comparison is by exact text, so callers apply withSlash first; that way "hd" and "hd/" count
    // as duplicates.
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return;
    }
    list.insert(front ? list.begin() : list.end(), item);
}

// The user's home directory, or "" when it cannot be found.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit, and 16384 bytes are used then. The
    // strings of the entry live in this buffer, so pw_dir has to be copied into the returned
    // string before the buffer goes away.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A result of 0 alone is not enough: a user without an entry also gives 0, with `found` left
    // null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "";
}

// $XDG_DATA_HOME/crumbleton/ when it is absolute, otherwise ~/.local/share/crumbleton/.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && isAbsolute(dataHome)) {
        return withSlash(dataHome) + kAppFolder;
    }
    const std::string home = homeDirectory();
    if (home.empty()) {
        log("FileUtils: no home directory, writing to \"%s\" in the working directory", kAppFolder);
        return kAppFolder;
    }
    return withSlash(home) + ".local/share/" + kAppFolder;
}

// Reads the whole regular file at `path` into `out`.
bool readFileAt(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // The size only serves to reserve memory. The loop reads until end of file, so a file that
    // grows meanwhile or reports size 0 is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        out.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count > 0) {
            out.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read (EINTR) does not come here and simply runs the loop again. Other
            // errors end it, with what was read so far left in `out` for the caller to discard.
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // The check takes no lock, so the first call has to finish before other threads call this. The
    // constructor is private, which rules out std::make_unique.
    if (!s_instance) {
        s_instance.reset(new FileUtils());
    }
    return s_instance.get();
}

void FileUtils::destroyInstance() {
    // Pointers obtained from getInstance earlier dangle after this.
    s_instance.reset();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(path);
    // Relative search paths were joined with the old root when they were added, so they cannot
    // follow a new one and are replaced. The root becomes the sole entry, even when it is "".
    _searchPaths.assign(1, _resourceRoot);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& path : paths) {
        // The root is joined here, once, and not at lookup. With the root "assets/", "ui" is
        // stored as "assets/ui/", while "/opt/ui" becomes "/opt/ui/". An empty `path` stands for
        // the root itself.
        addUnique(_searchPaths, withSlash(isAbsolute(path) ? path : _resourceRoot + path), false);
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    addUnique(_searchPaths, withSlash(isAbsolute(path) ? path : _resourceRoot + path), front);
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resolutionFolders;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resolutionFolders.clear();
    for (const auto& folder : folders) {
        // An empty folder is the search path itself, which is always tried.
        if (!folder.empty()) {
            addUnique(_resolutionFolders, withSlash(folder), false);
        }
    }
}

void FileUtils::addSearchResolutionsOrder(const std::string& folder, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!folder.empty()) {
        addUnique(_resolutionFolders, withSlash(folder), front);
    }
}

// Builds every combination as a new list under the lock, so the caller can probe the disk while
// another thread changes the search paths. Nothing is checked for existence here.
std::vector<std::string> FileUtils::candidatesFor(const std::string& filename) const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> candidates;
    // Each search path gives one candidate per resolution folder plus one for itself: 2 search
    // paths and 1 folder give 2 * (1 + 1) = 4.
    candidates.reserve(_searchPaths.size() * (_resolutionFolders.size() + 1));
    for (const auto& searchPath : _searchPaths) {
        for (const auto& folder : _resolutionFolders) {
            candidates.push_back(searchPath + folder + filename);
        }
        candidates.push_back(searchPath + filename);
    }
    return candidates;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (isAbsolute(filename)) {
        return isRegularFile(filename) ? filename : "";
    }
    // A directory with the right name is passed over and the search goes on. Nothing is cached, so
    // each call sees the current state of the disk.
    for (const auto& candidate : candidatesFor(filename)) {
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    if (isAbsolute(path)) {
        return isDirectory(path);
    }
    const auto candidates = candidatesFor(path);
    return std::any_of(candidates.begin(), candidates.end(), isDirectory);
}

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return -1;
    }
    std::error_code error;
    // The file can vanish between the lookup and this call; the error then gives -1, as for a file
    // that was not found.
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

bool FileUtils::readWholeFile(const std::string& filename, std::string& out,
                              std::string& path) const {
    path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file \"%s\" not found", filename.c_str());
        return false;
    }
    if (!readFileAt(path, out)) {
        log("FileUtils: cannot read \"%s\": %s", path.c_str(), std::strerror(errno));
        // Drops partly read content, so that a caller which ignores the result, such as
        // getStringFromFile, gets "" and not a fragment.
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    std::string path;
    readWholeFile(filename, text, path);
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    std::string path;
    if (!readWholeFile(filename, bytes, path)) {
        return {};
    }
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    // create_directories returns false when the directory already exists, so its result is not
    // used; what is there afterwards decides. This also covers another process creating it at the
    // same time.
    fs::create_directories(path, error);
    if (isDirectory(path)) {
        return true;
    }
    log("FileUtils: cannot create directory \"%s\": %s", path.c_str(),
        error ? error.message().c_str() : "a file is in the way");
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code error;
    // symlink_status looks at a link itself, so a path that names a symbolic link to a directory
    // gives false and the linked directory keeps its content.
    if (path.empty() || !fs::is_directory(fs::symlink_status(path, error))) {
        return false;
    }
    fs::remove_all(path, error);
    if (error) {
        log("FileUtils: cannot remove directory \"%s\": %s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing
    // and can be removed.
    if (path.empty() || error || !fs::exists(status) || fs::is_directory(status)) {
        return false;
    }
    if (!fs::remove(path, error)) {
        log("FileUtils: cannot remove \"%s\": %s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    std::error_code error;
    fs::rename(oldPath, newPath, error);
    if (error) {
        log("FileUtils: cannot rename \"%s\" to \"%s\": %s", oldPath.c_str(), newPath.c_str(),
            error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& folder, const std::string& oldName,
                           const std::string& newName) const {
    const std::string base = withSlash(folder);
    return renameFile(base + oldName, base + newName);
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // The path is copied in a scope of its own, because the steps below touch the disk and may
        // log, and the lock is not held for that.
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    if (path.empty()) {
        path = defaultWritablePath();
    }
    // The path is returned even when the directory cannot be created; createDirectory has logged
    // that.
    if (!isDirectory(path)) {
        createDirectory(path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    std::lock_guard<std::mutex> lock(_mutex);
    // An empty path must stay empty, since getWritablePath reads that as the default. When
    // `absolute` fails, the path is kept as given.
    _writablePath = withSlash(path.empty() || error ? path : absolute.string());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
    return AtomicFileWriter::write(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& path) const {
    return AtomicFileWriter::write(reinterpret_cast<const char*>(data.data()), data.size(), path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string text;
    std::string path;
    if (!readWholeFile(filename, text, path)) {
        return {};
    }
    return PropertyListReader::readValueMap(text, path);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string text;
    std::string path;
    if (!readWholeFile(filename, text, path)) {
        return {};
    }
    return PropertyListReader::readValueVector(text, path);
}

bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& path) const {
    // The whole document is built in memory first, so the target is not touched until its text is
    // complete.
    return writeStringToFile(PropertyListWriter::writeToString(dict), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& array, const std::string& path) const {
    return writeStringToFile(PropertyListWriter::writeToString(array), path);
}

}  // namespace engine
