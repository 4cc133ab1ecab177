/*
 * Stores items as files in one folder below "cache/", next to an index that records each item's
 * file name and storing time. Creating a cache checks its name and limit, makes the folder, loads
 * the index into `_files` and evicts what exceeds the limit. Storing writes the item file first,
 * then updates the list, then rewrites the index, so an entry is listed only once its file is
 * complete. Storing does not evict, so a cache can exceed its limit until `cleanupOldItems` runs
 * again.
 */
#include "framework/settings/DiskCache.h"

#include <algorithm>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/FileUtils.h"
#include "framework/settings/FileCopy.h"
#include "framework/settings/Md5.h"
#include "framework/settings/TimeUtils.h"

namespace framework {

namespace {

// The index is a dictionary whose "files" entry is a list of dictionaries with "name" and "time".
// Changing one of these keys makes indexes already on disk unreadable or drops their times.
constexpr const char* kFilesKey = "files";
constexpr const char* kNameKey = "name";
constexpr const char* kTimeKey = "time";
// An MD5 digest has 16 bytes, written as two hex digits each.
constexpr std::size_t kFileNameLength = 32;

// Whether `name` has the form of an item file name, 32 lowercase hex digits. Any other name
// read from an index would point outside the item files (the folder itself, or "../" paths).
bool isItemFileName(const std::string& name) {
    return name.size() == kFileNameLength && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Whether `name` can name a cache folder: one plain path component, so that the folder lies
// inside "cache/" (no "/" or "\", not "." or "..", not empty) and holds no control
// characters (NUL included) that would cut or garble the path.
bool isPlainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where `char` is signed, the bytes of non-ASCII UTF-8 letters are negative and would pass
        // for control characters: 0xC3 is -61 as a signed char but 195 here.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

// `text` with every control character shown as "?", for a log line.
std::string printable(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return text;
}

}  // namespace

DiskCache* DiskCache::createWithMaxFilesCount(const std::string& name, uint32_t count) {
    auto* cache = new DiskCache();
    // The age of 0 is not checked in this mode. If the cache is switched to `STORING_TIME` later,
    // set a storing time first, or the next cleanup evicts every entry older than the current
    // moment.
    if (!cache->init(name, Mode::FILES_COUNT, count, 0.0f)) {
        delete cache;
        return nullptr;
    }
    // From here on the autorelease pool owns the reference, so a caller that keeps the cache has
    // to retain it.
    cache->autorelease();
    return cache;
}

DiskCache* DiskCache::createWithMaxStoringTime(const std::string& name, float seconds) {
    auto* cache = new DiskCache();
    if (!cache->init(name, Mode::STORING_TIME, 0, seconds)) {
        delete cache;
        return nullptr;
    }
    cache->autorelease();
    return cache;
}

const std::string& DiskCache::getName() const {
    return _name;
}

DiskCache::Mode DiskCache::getMode() const {
    return _mode;
}

void DiskCache::setMode(Mode mode) {
    // The setters only store the value: the limits are checked in `init` alone, and a new one
    // takes effect at the next `cleanupOldItems`.
    _mode = mode;
}

uint32_t DiskCache::getMaxFilesCount() const {
    return _maxFilesCount;
}

void DiskCache::setMaxFilesCount(uint32_t count) {
    _maxFilesCount = count;
}

float DiskCache::getMaxStoringTime() const {
    return _maxStoringTime;
}

void DiskCache::setMaxStoringTime(float seconds) {
    _maxStoringTime = seconds;
}

bool DiskCache::init(const std::string& name, Mode mode, uint32_t maxFilesCount,
                     float maxStoringTime) {
    if (!isPlainFolderName(name)) {
        // The rejected name may hold control characters, hence `printable`; the messages after
        // this check can log the name as it is.
        engine::log(
            "DiskCache \"%s\": the name is not one plain folder name (empty, \".\", "
            "\"..\", or with \"/\", \"\\\" or control characters); no cache is made",
            printable(name).c_str());
        return false;
    }
    if (mode == Mode::FILES_COUNT && maxFilesCount == 0) {
        engine::log("DiskCache \"%s\": a cache limited by count needs a count above 0",
                    name.c_str());
        return false;
    }
    // A negative age limit would evict everything at once and NaN nothing at all.
    if (mode == Mode::STORING_TIME && !(maxStoringTime > 0.0f)) {
        engine::log("DiskCache \"%s\": a cache limited by age needs a time above 0", name.c_str());
        return false;
    }
    _name = name;
    setMode(mode);
    setMaxFilesCount(maxFilesCount);
    setMaxStoringTime(maxStoringTime);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    _folderPath = files->getWritablePath() + "cache/" + name;
    // A failure here does not make `init` fail. The caller still gets a cache, and learns from the
    // return values of the store methods that nothing was written.
    if (!files->createDirectory(_folderPath)) {
        engine::log("DiskCache \"%s\": cannot create the folder \"%s\"; nothing can be stored",
                    name.c_str(), _folderPath.c_str());
    }
    // Needs `_folderPath`, from which the index path is built, and has to come before the cleanup,
    // which works on the loaded list.
    readFilesList();
    cleanupOldItems();
    return true;
}

const std::string& DiskCache::getFolderPath() const {
    return _folderPath;
}

std::string DiskCache::getFileNameFromKey(const std::string& key) const {
    // Hashing turns a key of any length and with any characters, slashes included, into a valid
    // file name. Another hash would leave the items stored so far unreachable by their keys.
    return md5(key);
}

std::string DiskCache::getFileFullPath(const std::string& fileName) const {
    return _folderPath + "/" + fileName;
}

std::string DiskCache::getItemPath(const std::string& key) const {
    return getFileFullPath(getFileNameFromKey(key));
}

bool DiskCache::containsItem(const std::string& key) const {
    // Asks the list, not the disk, whereas `getItemData` opens the file without looking at the
    // list.
    return getFileListIterator(getFileNameFromKey(key)) != _files.end();
}

long long DiskCache::getItemSize(const std::string& key) const {
    if (!containsItem(key)) {
        return -1;
    }
    return engine::FileUtils::getInstance()->getFileSize(getItemPath(key));
}

long long DiskCache::getItemData(const std::string& key, void* buffer,
                                 std::size_t maxLength) const {
    std::ifstream file(getItemPath(key), std::ios::binary);
    if (!file) {
        return -1;
    }
    // Without room to read into, the result is 0, which still tells an existing item from a
    // missing one (-1).
    if (buffer == nullptr || maxLength == 0) {
        return 0;
    }
    file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(maxLength));
    // The count actually read, which may be less than asked for: a 10-byte item gives 10 with room
    // for 64 and 4 with room for 4.
    return static_cast<long long>(file.gcount());
}

bool DiskCache::setItemData(const std::string& key, const void* bytes, std::size_t length,
                            bool refresh) {
    // Empty data is refused, and an item already stored under the key stays as it was.
    if (bytes == nullptr || length == 0) {
        return false;
    }
    const std::string fileName = getFileNameFromKey(key);
    if (!engine::AtomicFileWriter::write(static_cast<const char*>(bytes), length,
                                         getFileFullPath(fileName))) {
        return false;
    }
    // Reached only after the file is in place, so a failed write changes neither the list nor the
    // index. A failed index write is logged but does not change the result.
    addFileToList(fileName, refresh);
    writeFilesList();
    return true;
}

bool DiskCache::setItemFile(const std::string& key, const std::string& sourcePath, bool refresh) {
    const std::string fileName = getFileNameFromKey(key);
    // copyFile replaces the item atomically and durably, so the index written next never
    // names a torn or empty item, and a failed copy keeps the item stored before.
    if (!copyFile(sourcePath, getFileFullPath(fileName))) {
        return false;
    }
    addFileToList(fileName, refresh);
    writeFilesList();
    return true;
}

void DiskCache::removeItemData(const std::string& key) {
    const std::string fileName = getFileNameFromKey(key);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = getFileFullPath(fileName);
    // The file and the list entry are removed independently, so a key that has only one of them
    // left is cleared as well.
    if (files->isFileExist(path)) {
        files->removeFile(path);
    }
    removeFileFromList(fileName);
    writeFilesList();
}

void DiskCache::clean() {
    // Taking the last entry each time spares moving the others. Only listed files are deleted; the
    // folder and anything else in it remain.
    while (!_files.empty()) {
        removeFileListItemAtIndex(_files.size() - 1);
    }
    writeFilesList();
}

void DiskCache::readFilesList() {
    // Cleared first, so each early return below leaves an empty list rather than old entries.
    cleanFilesList();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string indexPath = getIndexPath();
    if (!files->isFileExist(indexPath)) {
        engine::log("DiskCache \"%s\": no index \"%s\"; the cache starts empty", _name.c_str(),
                    indexPath.c_str());
        return;
    }
    // A malformed index reads as an empty dictionary, logged by the reader.
    const engine::ValueMap index = files->getValueMapFromFile(indexPath);
    const auto found = index.find(kFilesKey);
    if (found == index.end() || found->second.getType() != engine::Value::Type::VECTOR) {
        engine::log("DiskCache \"%s\": the index \"%s\" holds no file list; the cache starts empty",
                    _name.c_str(), indexPath.c_str());
        return;
    }
    // A bad entry is skipped on its own and the rest still load.
    for (const engine::Value& element : found->second.asValueVector()) {
        if (element.getType() != engine::Value::Type::MAP) {
            continue;
        }
        const engine::ValueMap& entry = element.asValueMap();
        const auto name = entry.find(kNameKey);
        // A missing name becomes an empty text, which the form check then rejects. The check
        // matters because eviction later deletes the file by this name.
        const std::string fileName = name == entry.end() ? "" : name->second.asString();
        if (!isItemFileName(fileName)) {
            engine::log("DiskCache \"%s\": the index names the file \"%s\"; the entry is skipped",
                        _name.c_str(), fileName.c_str());
            continue;
        }
        const auto time = entry.find(kTimeKey);
        // An entry without a time gets 0, so it sorts as the oldest and is among the first to be
        // evicted.
        _files.push_back({fileName, time == entry.end() ? 0.0 : time->second.asDouble()});
    }
}

bool DiskCache::writeFilesList() const {
    // The whole index is rewritten on each call, in the list's current order and the shape
    // `readFilesList` expects.
    engine::ValueVector list;
    list.reserve(_files.size());
    for (const FileInfo& info : _files) {
        list.emplace_back(engine::ValueMap{{kNameKey, engine::Value(info.fileName)},
                                           {kTimeKey, engine::Value(info.time)}});
    }
    const engine::ValueMap index{{kFilesKey, engine::Value(std::move(list))}};
    if (!engine::FileUtils::getInstance()->writeValueMapToFile(index, getIndexPath())) {
        engine::log("DiskCache \"%s\": cannot write the index \"%s\"", _name.c_str(),
                    getIndexPath().c_str());
        return false;
    }
    return true;
}

void DiskCache::addFileToList(const std::string& fileName, bool refresh) {
    // Without `refresh`, an overwritten item keeps its first time. With an age limit of 100, an
    // item stored at 1000 and again at 1080 has age 120 at 1120 and is evicted; with `refresh` its
    // age is 40 and it stays.
    const auto entry = findEntry(fileName);
    if (entry == _files.end()) {
        _files.push_back({fileName, getCurrentTime()});
    } else if (refresh) {
        *entry = {fileName, getCurrentTime()};
    }
}

void DiskCache::removeFileFromList(const std::string& fileName) {
    // Touches the list only; deleting the file and rewriting the index are up to the caller.
    const auto entry = findEntry(fileName);
    if (entry != _files.end()) {
        _files.erase(entry);
    }
}

void DiskCache::removeFileListItemAtIndex(std::size_t index) {
    if (index >= _files.size()) {
        engine::log("DiskCache \"%s\": no entry at %zu of %zu", _name.c_str(), index,
                    _files.size());
        return;
    }
    const std::string path = getFileFullPath(_files[index].fileName);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The file of an entry evicted before the index was rewritten is already gone.
    if (files->isFileExist(path)) {
        files->removeFile(path);
    }
    // The entry goes whether or not the file could be deleted, so the loops in `clean` and
    // `cleanupOldItems` are sure to end.
    _files.erase(_files.begin() + static_cast<std::ptrdiff_t>(index));
}

void DiskCache::cleanFilesList() {
    _files.clear();
}

std::vector<DiskCache::FileInfo>::const_iterator DiskCache::getFileListIterator(
    const std::string& fileName) const {
    // Returns `end()` when the name is not listed. The search is linear, so its cost grows with
    // the number of items.
    return std::find_if(_files.begin(), _files.end(),
                        [&](const FileInfo& info) { return info.fileName == fileName; });
}

const std::vector<DiskCache::FileInfo>& DiskCache::getFilesList() const {
    // This is the live list, not a copy: storing, removing or cleaning up changes it and can
    // invalidate iterators into it.
    return _files;
}

void DiskCache::cleanupOldItems() {
    // Neither branch writes the index. Evicted entries stay in it until the next store, removal or
    // `clean`; if the cache is loaded before that, they come back without files and are evicted
    // again.
    if (getMode() == Mode::FILES_COUNT) {
        // Stable, so that entries stored at the same time keep their list order.
        std::stable_sort(_files.begin(), _files.end(),
                         [](const FileInfo& a, const FileInfo& b) { return a.time < b.time; });
        while (_files.size() > getMaxFilesCount()) {
            // After the sort the oldest entry is at 0. Times 30, 10 and 20 with a limit of 2
            // become 10, 20, 30, and the one at 10 goes.
            removeFileListItemAtIndex(0);
        }
        return;
    }
    const double now = getCurrentTime();
    const double maxAge = getMaxStoringTime();
    for (std::size_t i = 0; i < _files.size();) {
        // An entry exactly at the limit stays, as does one whose time lies ahead of the clock,
        // since its age is negative.
        if (now - _files[i].time > maxAge) {
            removeFileListItemAtIndex(i);
        } else {
            // Advances only when nothing was removed; after a removal the next entry has moved
            // into position `i`.
            ++i;
        }
    }
}

std::vector<DiskCache::FileInfo>::iterator DiskCache::findEntry(const std::string& fileName) {
    // The writable twin of `getFileListIterator`, needed to replace or erase an entry.
    return std::find_if(_files.begin(), _files.end(),
                        [&](const FileInfo& info) { return info.fileName == fileName; });
}

std::string DiskCache::getIndexPath() const {
    // The index lies in the cache's own folder, so caches with different names do not share one.
    return getFileFullPath(kIndexFileName);
}

}  // namespace framework
