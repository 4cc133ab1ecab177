#pragma once

#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// The user-defaults store: booleans, integers, floats, doubles and strings by key, kept in
// memory and written on flush as one property list, replaced atomically.
//
// The file is "UserDefault.xml" in the writable directory (as it is at first use) unless
// setFilePath names another. It is read on first use; a missing file starts an empty store. A
// corrupt or truncated one is renamed to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (with "-2",
// "-3", ... added when that name is taken, so an earlier one is never overwritten), logged with
// the new name, and the store starts empty; when it cannot be renamed, flush refuses to write
// over it.
// Getters of a key that holds another kind convert it with the variant value's conversions.
class UserDefault {
public:
    // The name of the store file inside the writable directory.
    static constexpr const char* kFileName = "UserDefault.xml";

    // The shared store, created on first use.
    static UserDefault* getInstance();
    // Deletes the shared store without flushing; the next getInstance reads the file again.
    static void destroyInstance();

    // The boolean under `key`, or `defaultValue` when there is none.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    // The integer under `key`, or `defaultValue` when there is none.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // The float under `key`, or `defaultValue` when there is none.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    // The double under `key`, or `defaultValue` when there is none.
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    // The string under `key`, or `defaultValue` when there is none.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // Stores a boolean under `key` (in memory until flush).
    void setBoolForKey(const std::string& key, bool value);
    // Stores an integer under `key` (in memory until flush).
    void setIntegerForKey(const std::string& key, int value);
    // Stores a float under `key` (in memory until flush).
    void setFloatForKey(const std::string& key, float value);
    // Stores a double under `key` (in memory until flush).
    void setDoubleForKey(const std::string& key, double value);
    // Stores a string under `key` (in memory until flush).
    void setStringForKey(const std::string& key, const std::string& value);
    // Removes the value under `key`, if any (in memory until flush).
    void deleteValueForKey(const std::string& key);

    // Writes every value to the store file atomically; on failure (or while an unreadable file
    // that could not be moved aside is in the way) logs, keeps the values in memory and the
    // earlier file untouched, and returns false.
    bool flush();

    // The store file in use.
    std::string getFilePath() const;
    // Uses `path` as the store file from now on (a relative one against the working
    // directory; "" restores the default); values not yet flushed are dropped and the new
    // file is read on next use.
    void setFilePath(const std::string& path);

    ~UserDefault() = default;
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    UserDefault() = default;

    // Reads the store file once; later calls do nothing.
    void ensureLoaded();
    // The value under `key`, or null when there is none.
    const Value* find(const std::string& key);
    // Stores `value` under `key` after loading.
    void store(const std::string& key, Value value);
    // Renames the unreadable store file at `path` to an unused name, logging the new name.
    void moveAside(const std::string& path);

    static std::unique_ptr<UserDefault> s_instance;

    ValueMap _values;
    std::string _filePath;  ///< the store file; empty until first use unless set
    bool _loaded = false;
    bool _keepUnreadableFile = false;  ///< an unreadable file could not be moved aside
};

// The current UTC time as "yyyymmdd-hhmmss", for naming files kept aside.
std::string utcStamp();
// `path` followed by `suffix`, or by `suffix`, "-" and 2, 3, ... when that names an existing
// entry: a name nothing exists at yet; "" when a thousand are taken.
std::string unusedSiblingName(const std::string& path, const std::string& suffix);

}  // namespace engine
