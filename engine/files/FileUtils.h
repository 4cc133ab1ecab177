#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Finds, reads and writes files: asset lookup through search paths and resolution folders,
// whole-file reads, directory handling, the writable directory and atomic whole-file writes.
//
// A relative file name is looked up, for each search path in order, in each resolution
// folder under that search path and then in the search path itself: with the search paths
// [A, B] and the resolution folders ["hd/"], "f" is tried as A/hd/f, A/f, B/hd/f, B/f. An
// absolute name is used as it stands. Operations that create, remove or rename take their
// paths as they stand. Nothing throws; failures give false, -1, an empty result or an empty
// string and most of them write a log line. The search paths may be read from worker threads
// while the main thread changes them.
class FileUtils {
public:
    // The shared instance, created on first use.
    static FileUtils* getInstance();
    // Deletes the shared instance; the next getInstance starts from the defaults (for tests).
    static void destroyInstance();
    ~FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder that relative search paths are taken relative to ("" is the working
    // directory, the default); ends with "/" unless empty.
    std::string getDefaultResourceRootPath() const;
    // Sets the folder that relative search paths are taken relative to, and resets the
    // search paths to that folder alone.
    void setDefaultResourceRootPath(const std::string& path);

    // The search paths in lookup order, each ending with "/" (the root path "" excepted).
    std::vector<std::string> getSearchPaths() const;
    // Replaces the search paths; relative ones are taken relative to the resource root,
    // duplicates are dropped. An empty list leaves no search path, so relative names are
    // never found.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one search path at the end (or at the front); a path already present is ignored.
    void addSearchPath(const std::string& path, bool front = false);

    // The resolution folders in lookup order, each ending with "/".
    std::vector<std::string> getSearchResolutionsOrder() const;
    // Replaces the resolution folders (such as "hd"); duplicates are dropped.
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    // Adds one resolution folder at the end (or at the front); one already present is ignored.
    void addSearchResolutionsOrder(const std::string& folder, bool front = false);

    // The path of the first existing regular file for `filename` in lookup order, or "" when
    // there is none (absolute names are returned when they name an existing file).
    std::string fullPathForFilename(const std::string& filename) const;
    // Whether `filename` names an existing regular file in lookup order.
    bool isFileExist(const std::string& filename) const;
    // Whether `path` names an existing directory (relative paths through the search paths).
    bool isDirectoryExist(const std::string& path) const;
    // The size in bytes of the file found for `filename`, or -1 when there is none.
    long long getFileSize(const std::string& filename) const;

    // The whole content of the file found for `filename` as text; "" (and a log line) when
    // it is missing or unreadable. The text may hold zero bytes.
    std::string getStringFromFile(const std::string& filename) const;
    // The whole content of the file found for `filename` as bytes; empty (and a log line)
    // when it is missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Creates the directory `path` with every missing parent; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the directory `path` with everything in it; false when it is not a directory
    // or cannot be removed wholly.
    bool removeDirectory(const std::string& path) const;
    // Removes the file `path`; false when it is missing, a directory, or cannot be removed.
    bool removeFile(const std::string& path) const;
    // Renames `oldPath` to `newPath`, replacing a file there; false on failure.
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Renames the file `oldName` to `newName`, both inside `folder`; false on failure.
    bool renameFile(const std::string& folder, const std::string& oldName,
                    const std::string& newName) const;

    // The directory for files the game writes, ending with "/": the one set by
    // setWritablePath, otherwise $XDG_DATA_HOME/crumbleton/ (when that is an absolute path)
    // or ~/.local/share/crumbleton/. It is created when missing (a failure is logged).
    std::string getWritablePath() const;
    // Uses `path` as the writable directory from now on, a relative one fixed against the
    // working directory ("" restores the default); a "/" is appended when missing.
    void setWritablePath(const std::string& path);

    // Replaces the file `path` with `content` atomically (see AtomicFileWriter): a temporary
    // file in the same directory is written, flushed to disk and renamed over the target. On
    // failure the earlier file stays untouched, a line is logged and false is returned. The
    // parent directory must exist.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    // Replaces the file `path` with `data` atomically, as writeStringToFile does.
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const;

    // The dictionary of the property list found for `filename`; empty (and a log line) when
    // the file is missing, malformed or not a dictionary.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    // The array of the property list found for `filename`; empty (and a log line) when the
    // file is missing, malformed or not an array.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // Writes `dict` as a property list to `path` atomically; false (and a log line) on failure.
    bool writeValueMapToFile(const ValueMap& dict, const std::string& path) const;
    // Writes `array` as a property list to `path` atomically; false (and a log line) on failure.
    bool writeValueVectorToFile(const ValueVector& array, const std::string& path) const;

private:
    FileUtils() = default;

    // The lookup candidates for a relative `filename`, in order.
    std::vector<std::string> candidatesFor(const std::string& filename) const;
    // Reads the file found for `filename` whole into `out` and its path into `path`; false
    // (and a log line) when it is missing or unreadable.
    bool readWholeFile(const std::string& filename, std::string& out, std::string& path) const;

    static std::unique_ptr<FileUtils> s_instance;

    mutable std::mutex _mutex;  ///< guards the lookup lists and the writable path
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths{""};
    std::vector<std::string> _resolutionFolders;
    std::string _writablePath;  ///< set by setWritablePath; empty means the default
};

}  // namespace engine
