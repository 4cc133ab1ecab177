#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "framework/settings/SettingsCipher.h"

namespace engine {
class UserDefault;
}  // namespace engine

namespace framework {

struct PendingContainer;

// User-defaults key of the encrypted protected values; also the marker key of a protected
// block in server settings.
inline constexpr const char* kSettingsPropertyProtected = "protected";
// Key of the encrypted payload of a protected block in server settings.
inline constexpr const char* kSettingsPropertyProtectedData = "protected_data";
// Prefix of the custom event sent after a setting changed (followed by the setting's key).
inline constexpr const char* kNotificationSettingChangedPrefix = "spc_";
// Custom event sent when a server-settings download ends; its user data is a value map.
inline constexpr const char* kNotificationServerSettingsUpdated = "notif_ss_updated";
// Key of the boolean in the user data of kNotificationServerSettingsUpdated.
inline constexpr const char* kNotificationKeySSUpdateSuccess = "success";
// File name of the downloaded server settings in the writable directory.
inline constexpr const char* kLoadedSettingsFileName = "loaded_settings.json";
// The largest server-settings body accepted, in bytes after content decoding; a larger one
// aborts the download, which then counts as failed.
inline constexpr std::size_t kServerSettingsMaxBodySize = std::size_t{1024} * 1024;
// File name of the default server settings among the assets (found through the search paths).
inline constexpr const char* kDefaultSettingsFileName = "default_settings.json";

// The single access point for persistent settings: plain settings in the user-defaults store,
// protected settings kept as one encrypted JSON text under "protected", and the server
// settings document (downloaded, stored in the writable directory, read back at every launch).
//
// Every set operation announces the change as the custom event "spc_" + key after storing the
// value; the end of every download is announced as "notif_ss_updated". Use it from the main
// thread only. A product derives from it and installs its own instance (see installInstance).
class SettingsManager {
public:
    // The one settings instance; on first use builds a plain SettingsManager and runs init.
    static SettingsManager* getInstance();
    // Destroys the instance if there is one; the next getInstance builds and reads anew (for
    // tests). A download still open is then ignored when it ends.
    static void destroyInstance();

    virtual ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    // The server settings (empty until a document has been read); changes stay in memory.
    virtual engine::ValueMap& getServerSettings();
    // Whether a server download has ended (with or without success) since the flag was reset.
    virtual bool getServerSettingsUpdated() const;
    // Sets the flag that a server download has ended.
    virtual void setServerSettingsUpdated(bool updated);
    // The protected keys in the order they were added (duplicates included).
    virtual const std::vector<std::string>& getProtectedKeys() const;
    // Runs initCrypto, readProtectedSettings and readServerSettings, in this order.
    virtual void init();
    // Sets the cipher key and vector; this version uses the build's SettingsCipherConfig.
    virtual void initCrypto();

    // Fills `length` bytes at `buffer` with the low 8 bits of successive outputs of a
    // subtract-with-carry generator (24-bit words, lags 10 and 24) seeded from the five
    // integers; the same integers always give the same bytes.
    static void fillRandomVector(unsigned char* buffer, std::size_t length, int a, int b, int c,
                                 int d, int e);

    // The boolean setting `key`, or `defaultValue` when none is stored.
    bool getBool(const std::string& key, bool defaultValue);
    // The integer setting `key`, or `defaultValue` when none is stored.
    int getInt(const std::string& key, int defaultValue);
    // The float setting `key`, or `defaultValue` when none is stored.
    float getFloat(const std::string& key, float defaultValue);
    // The string setting `key`, or `defaultValue` when none is stored.
    std::string getString(const std::string& key, const std::string& defaultValue);

    // Stores a boolean setting (protected keys in memory until save) and announces it.
    void setBool(const std::string& key, bool value);
    // Stores an integer setting (protected keys in memory until save) and announces it.
    void setInt(const std::string& key, int value);
    // Stores a float setting (protected keys in memory until save) and announces it.
    void setFloat(const std::string& key, float value);
    // Stores a string setting (protected keys in memory until save) and announces it.
    void setString(const std::string& key, const std::string& value);

    // Writes the protected values under "protected", then flushes the user-defaults store to
    // disk (atomically; a failure is logged and the values stay in memory).
    void save();

    // Declares `key` protected (appended; duplicates are not checked).
    void addProtectedProperty(const std::string& key);
    // Removes the first entry equal to `key` from the protected keys.
    void removeProtectedProperty(const std::string& key);
    // Whether `key` is among the protected keys.
    bool isProtectedProperty(const std::string& key) const;

    // The stored protected value of `key`, or `defaultValue`.
    engine::Value getProtectedValue(const std::string& key,
                                    const engine::Value& defaultValue) const;
    // Inserts or replaces the protected value of `key` (in memory, no event).
    void setProtectedValue(const std::string& key, const engine::Value& value);

    // Replaces the protected values with those stored under "protected"; clears them when
    // nothing is stored or the text does not decrypt to a JSON object.
    void readProtectedSettings();
    // Stores the protected values, encrypted, under "protected" (an empty map gives "{}").
    void writeProtectedSettings();

    // The encrypted text of `text` (see SettingsCipher); empty on failure.
    std::string getEncryptedString(const std::string& text) const;
    // The plain text of the encrypted `text`; empty on failure.
    std::string getDecryptedString(const std::string& text) const;

    // Dispatches the custom event "spc_" + `key` with no user data.
    void notifyPropertyChanged(const std::string& key);

    // Starts downloading the server settings from `url` through the engine's HTTP client.
    // When it ends (on the main thread): with status 200 and a JSON object as body the
    // document replaces "loaded_settings.json" and the server settings and the event reports
    // success; any other outcome (a status other than 200, other 2xx included, a body larger
    // than kServerSettingsMaxBodySize, a body that is not a JSON object, a file that cannot
    // be written) is logged, keeps the stored file and the settings, and reports failure. In
    // every case the updated flag becomes true before the event is dispatched, so that its
    // listeners see it set.
    void updateServerSettings(const std::string& url);
    // Replaces "loaded_settings.json" in the writable directory with `body` atomically when it
    // is a JSON object; false with a log line, and the earlier file untouched, otherwise.
    bool storeServerSettings(const std::string& body);
    // Reads the server settings from "loaded_settings.json" in the writable directory, or from
    // the asset "default_settings.json" when there is no such file or it is not a JSON object
    // (logged); when neither gives an object the settings keep their content.
    void readServerSettings();
    // Dispatches "notif_ss_updated" with a value map {"success": `success`} as user data.
    void notifyServerSettingsUpdated(bool success);

    // Expands the protected blocks of `map` in place, recursively: an entry "protected" that
    // converts to true makes the decrypted "protected_data" object merge into the map, and
    // both entries are removed (merging nothing when the payload does not decrypt).
    void decryptValueMap(engine::ValueMap& map) const;
    // Expands the protected blocks of every map inside `vector`, at any depth.
    // Both walk without recursion, so any depth is safe. A block whose payload would make the
    // settings nest deeper than engine::Value::kMaxNestingDepth merges nothing (logged).
    void decryptValueVector(engine::ValueVector& vector) const;

protected:
    // Prepares an empty instance: no protected keys or values, no server settings.
    SettingsManager();

    // Makes `instance` the one settings instance (replacing and destroying any earlier one),
    // then runs its init; returns it. Product classes build their instance through it.
    static SettingsManager* installInstance(std::unique_ptr<SettingsManager> instance);
    // The current instance, or null; does not create one.
    static SettingsManager* peekInstance();

    // Sets the cipher key (for an initCrypto of a product).
    void setCipherKey(const engine::Aes128Cbc::Key& key) { _cipher.setKey(key); }
    // Sets the cipher vector (for an initCrypto of a product).
    void setCipherIv(const engine::Aes128Cbc::Iv& iv) { _cipher.setIv(iv); }

private:
    // Handles the end of a download: `code` is the response code (0 without a response).
    void onServerSettingsDownloaded(long code, const std::string& body, const std::string& error);
    // Replaces the server settings with the object in the file at `path`; false when the file
    // does not hold a JSON object.
    bool readServerSettingsFile(const std::string& path);
    // Expands the containers on `pending` and everything inside them, without recursion.
    void walkProtectedBlocks(std::vector<PendingContainer>& pending) const;
    // Merges the protected block of `map` (with `depth` containers around it), if it has one.
    void expandProtectedBlock(engine::ValueMap& map, int depth) const;
    // The user-defaults store the plain settings live in.
    static engine::UserDefault* store();

    static std::unique_ptr<SettingsManager> s_instance;

    std::vector<std::string> _protectedKeys;
    engine::ValueMap _protectedValues;
    engine::ValueMap _serverSettings;
    bool _serverSettingsUpdated = false;
    SettingsCipher _cipher;
    // Lives as long as the instance; a download's completion holds it weakly to see that the
    // instance is gone.
    std::shared_ptr<SettingsManager*> _self;
};

}  // namespace framework
