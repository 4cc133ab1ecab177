#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace framework {

// A small persistent key -> file store in the writable directory ("cache/<name>"), with an
// index file "fl.plist" that records each stored file's name and storing time.
//
// Item files are named by the MD5 digest of their key and lie beside the index. Creating a
// cache evicts what its limit no longer allows: the oldest files beyond a maximum count, or
// every file older than a maximum age. Stores beyond the limit stay until the next creation.
// Every file is replaced atomically. File-system failures give false or -1 (and a log line);
// a missing or unreadable index starts the cache empty. Main thread only.
class DiskCache : public engine::Ref {
public:
    // What limits the cache.
    enum class Mode : int32_t {
        FILES_COUNT = 0,   ///< at most a number of files, the oldest go first
        STORING_TIME = 1,  ///< files at most a number of seconds old
    };

    // One stored file of the list.
    struct FileInfo {
        std::string fileName;  ///< the MD5 hex digest of the item's key
        double time = 0.0;     ///< seconds since the Unix epoch when the item was stored
    };

    // The name of the index file inside the cache folder.
    static constexpr const char* kIndexFileName = "fl.plist";

    // A cache named `name` keeping at most `count` files; null when `count` is 0.
    static DiskCache* createWithMaxFilesCount(const std::string& name, uint32_t count);
    // A cache named `name` keeping files at most `seconds` old; null unless `seconds` > 0.
    static DiskCache* createWithMaxStoringTime(const std::string& name, float seconds);

    ~DiskCache() override = default;

    // The cache's name, which is also its folder's name.
    virtual const std::string& getName() const;
    // What limits the cache.
    virtual Mode getMode() const;
    // Replaces what limits the cache (it takes effect at the next creation).
    virtual void setMode(Mode mode);
    // The most files a FILES_COUNT cache keeps.
    virtual uint32_t getMaxFilesCount() const;
    // Replaces the most files kept.
    virtual void setMaxFilesCount(uint32_t count);
    // The greatest age in seconds of a file of a STORING_TIME cache.
    virtual float getMaxStoringTime() const;
    // Replaces the greatest age of a file.
    virtual void setMaxStoringTime(float seconds);
    // Stores the settings, creates the folder when missing, reads the index and evicts what the
    // limit no longer allows. False, with a log line, when the name is not one plain folder
    // name (empty, ".", "..", or holding "/", "\" or a control character, NUL included: such a
    // name could reach outside "cache/"), when a FILES_COUNT cache has a count of 0 or a
    // STORING_TIME cache a time that is not above 0. A folder that cannot be created is logged;
    // the cache then works empty and every store fails.
    virtual bool init(const std::string& name, Mode mode, uint32_t maxFilesCount,
                      float maxStoringTime);

    // The cache folder: the writable directory, "cache/" and the name (no final "/").
    const std::string& getFolderPath() const;
    // The file name of `key`: the 32 lowercase hex digits of its MD5 digest.
    std::string getFileNameFromKey(const std::string& key) const;
    // The cache folder, "/" and `fileName`.
    std::string getFileFullPath(const std::string& fileName) const;
    // The full path of the file of `key`.
    std::string getItemPath(const std::string& key) const;
    // Whether the list holds the file of `key`.
    bool containsItem(const std::string& key) const;
    // The size in bytes of the file of `key`; -1 when the list lacks the key or the file is gone.
    long long getItemSize(const std::string& key) const;
    // Reads at most `maxLength` bytes of the file of `key` into `buffer` and returns how many
    // were read, or -1 when the file cannot be opened. The list is not consulted.
    long long getItemData(const std::string& key, void* buffer, std::size_t maxLength) const;
    // Replaces the file of `key` with `length` bytes at `bytes`, lists it (see addFileToList)
    // and rewrites the index. False, with nothing listed, when the file cannot be written or
    // `length` is 0.
    bool setItemData(const std::string& key, const void* bytes, std::size_t length, bool refresh);
    // Replaces the file of `key` with a copy of the file at `sourcePath` (copyFile, atomic and
    // flushed to disk), then lists it and rewrites the index as setItemData does. False, with
    // nothing listed and the earlier item kept, when the copy fails.
    bool setItemFile(const std::string& key, const std::string& sourcePath, bool refresh);
    // Deletes the file of `key`, removes it from the list and rewrites the index.
    void removeItemData(const std::string& key);
    // Deletes every listed file, empties the list and rewrites the index.
    void clean();

    // Replaces the list with the entries of the index file: one per dictionary of its "files"
    // array holding a valid file name, "time" 0 when absent. A missing or malformed index
    // leaves the list empty (logged).
    void readFilesList();
    // Writes the list to the index file atomically; false (logged) on failure.
    bool writeFilesList() const;
    // Appends `fileName` stamped with the current time when it is not listed; when it is and
    // `refresh` is set, stamps its entry anew in place; otherwise changes nothing.
    void addFileToList(const std::string& fileName, bool refresh);
    // Removes the entry of `fileName` from the list (the file stays).
    void removeFileFromList(const std::string& fileName);
    // Deletes the file of the entry at `index` and removes the entry; an index beyond the list
    // changes nothing (logged).
    void removeFileListItemAtIndex(std::size_t index);
    // Empties the list (the files stay).
    void cleanFilesList();
    // The entry of `fileName`, or getFilesList().end() when it is not listed.
    std::vector<FileInfo>::const_iterator getFileListIterator(const std::string& fileName) const;
    // The list of stored files, in list order.
    const std::vector<FileInfo>& getFilesList() const;

protected:
    DiskCache() = default;

    // Evicts what the limit no longer allows; the index is rewritten by the next change.
    void cleanupOldItems();

private:
    // The entry of `fileName` in the list, or end().
    std::vector<FileInfo>::iterator findEntry(const std::string& fileName);
    // The path of the index file.
    std::string getIndexPath() const;

    std::string _name;
    Mode _mode = Mode::FILES_COUNT;
    uint32_t _maxFilesCount = 0;
    float _maxStoringTime = 0.0f;
    std::string _folderPath;
    std::vector<FileInfo> _files;
};

}  // namespace framework
