/*
 * Keeps key-value settings in memory, loading them from a property-list file on first access and
 * writing them all back on flush. Getters go through find and setters through store, and both call
 * ensureLoaded first, so a value is neither looked up nor changed before the file has been read. A
 * file that cannot be parsed is renamed out of the way; if that fails, _keepUnreadableFile blocks
 * flush for as long as the file is still there. The two free functions build the name for such a
 * renamed file.
 */
#include "engine/files/UserDefault.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"

namespace engine {

std::unique_ptr<UserDefault> UserDefault::s_instance;

namespace {

// `path` fixed against the working directory, so that reading it never goes through the
// asset search paths; "" stays "".
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // The condition groups as (empty or error), so an empty path, or one that cannot be resolved,
    // comes back exactly as given.
    return path.empty() || error ? path : absolute.string();
}

}  // namespace

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // gmtime_r fills the caller's own struct instead of a static one shared with other callers.
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return std::string(text, length);
}

std::string unusedSiblingName(const std::string& path, const std::string& suffix) {
    constexpr int kMaxAttempts = 1000;
    std::error_code error;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::string candidate =
            path + suffix + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
        // A failed check counts as taken, since it does not show that the name is free. For
        // "a.xml" and ".bak" the candidates are "a.xml.bak", "a.xml.bak-2" and so on up to
        // "a.xml.bak-1000".
        if (!std::filesystem::exists(candidate, error) && !error) {
            return candidate;
        }
    }
    return "";
}

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        s_instance.reset(new UserDefault());
    }
    return s_instance.get();
}

// Pointers obtained earlier from getInstance dangle after this call, so they must be fetched
// again.
void UserDefault::destroyInstance() {
    s_instance.reset();
}

std::string UserDefault::getFilePath() const {
    if (!_filePath.empty()) {
        return _filePath;
    }
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::setFilePath(const std::string& path) {
    _filePath = absolutePath(path);
    // Clearing _loaded makes the next access read the new file. The flag for an unreadable file is
    // reset too, because it described the previous path.
    _values.clear();
    _loaded = false;
    _keepUnreadableFile = false;
}

void UserDefault::ensureLoaded() {
    if (_loaded) {
        return;
    }
    // Set before reading, so a missing or unreadable file is not tried again on every access.
    _loaded = true;
    // The default path is fixed at first use; a later change of the writable directory or the
    // working directory no longer moves the store.
    if (_filePath.empty()) {
        _filePath = absolutePath(getFilePath());
    }
    const std::string& path = _filePath;
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        return;
    }
    const std::string text = files->getStringFromFile(path);
    Value root = PropertyListReader::readValue(text, path);
    // The reader returns a value of kind none for malformed text, but a well-formed list whose
    // root is an array is turned away here too, since settings need keys.
    if (root.getType() != Value::Type::MAP) {
        moveAside(path);
        return;
    }
    _values = std::move(root.asValueMap());
}

void UserDefault::moveAside(const std::string& path) {
    // The unreadable file may still hold values someone wants back: it is renamed, never
    // overwritten, before the store starts empty.
    const std::string aside = unusedSiblingName(path, ".corrupt-" + utcStamp());
    // An empty name means no free one was found. In either failure the old file is still in place,
    // so the flag tells flush to leave it alone.
    if (aside.empty() || !FileUtils::getInstance()->renameFile(path, aside)) {
        _keepUnreadableFile = true;
        log("UserDefault: store \"%s\" is unreadable and could not be moved aside; starting with "
            "no values, which will not be saved over it",
            path.c_str());
        return;
    }
    log("UserDefault: store \"%s\" is unreadable, moved aside to \"%s\"; starting with no values",
        path.c_str(), aside.c_str());
}

const Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void UserDefault::store(const std::string& key, Value value) {
    // Loading has to come first: ensureLoaded replaces _values as a whole, so a value stored
    // before it would be lost.
    ensureLoaded();
    _values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    // The default stands in only for a missing key; a stored false is returned as false even when
    // defaultValue is true.
    return value != nullptr ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    return value != nullptr ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    return value != nullptr ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    return value != nullptr ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    return value != nullptr ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Kept as a float in memory; after a flush and a reload the same key holds a double, which
    // getFloatForKey narrows back to the same float.
    store(key, Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    _values.erase(key);
}

bool UserDefault::flush() {
    // Without this, flushing a store nobody has used yet would replace the saved file with an
    // empty one.
    ensureLoaded();
    const std::string path = getFilePath();
    // The file is looked for again on each flush, so saving resumes once somebody has moved or
    // deleted the unreadable one.
    if (_keepUnreadableFile && FileUtils::getInstance()->isFileExist(path)) {
        log("UserDefault: not saving over the unreadable store \"%s\"; the values stay in memory",
            path.c_str());
        return false;
    }
    _keepUnreadableFile = false;
    if (!FileUtils::getInstance()->writeStringToFile(PropertyListWriter::writeToString(_values),
                                                     path)) {
        log("UserDefault: could not save the store to \"%s\"; the values stay in memory",
            path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
