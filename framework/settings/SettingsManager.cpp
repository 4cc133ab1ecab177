/*
 * Keeps settings in three places: plain values in the user-defaults store, protected values in a
 * memory map that is saved as one encrypted text, and a server document that is read from a file.
 * Getters and setters choose between the first two by looking the key up in the protected list on
 * every call. The cipher must be set before anything is read, which init ensures. A download is
 * checked, written to file and then read back through the same route as at launch, where encrypted
 * blocks are expanded in place by a walk with its own work list.
 */
#include "framework/settings/SettingsManager.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "framework/settings/OJson.h"
#include "framework/settings/SettingsCipherConfig.h"

namespace framework {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

std::unique_ptr<SettingsManager> SettingsManager::s_instance;

// A derived manager has to be installed before the first call here; otherwise a plain one is built
// and runs its reads first.
SettingsManager* SettingsManager::getInstance() {
    if (s_instance) {
        return s_instance.get();
    }
    return installInstance(std::unique_ptr<SettingsManager>(new SettingsManager()));
}

void SettingsManager::destroyInstance() {
    s_instance.reset();
}

SettingsManager* SettingsManager::installInstance(std::unique_ptr<SettingsManager> instance) {
    // Recorded before init, so that code reached from init (change listeners) finds it.
    s_instance = std::move(instance);
    // init is virtual, so it runs on the finished object; called from the base constructor it
    // would not reach an override in a derived class.
    s_instance->init();
    return s_instance.get();
}

SettingsManager* SettingsManager::peekInstance() {
    return s_instance.get();
}

// The shared pointer owns only a small cell holding `this`, not the manager itself. The cell goes
// away with the manager, and that is what makes the weak copies held by downloads expire.
SettingsManager::SettingsManager() : _self(std::make_shared<SettingsManager*>(this)) {}

SettingsManager::~SettingsManager() = default;

engine::UserDefault* SettingsManager::store() {
    return engine::UserDefault::getInstance();
}

ValueMap& SettingsManager::getServerSettings() {
    return _serverSettings;
}

bool SettingsManager::getServerSettingsUpdated() const {
    return _serverSettingsUpdated;
}

// Starting a download does not reset this flag, so a caller that waits for a new one sets it to
// false beforehand.
void SettingsManager::setServerSettingsUpdated(bool updated) {
    _serverSettingsUpdated = updated;
}

const std::vector<std::string>& SettingsManager::getProtectedKeys() const {
    return _protectedKeys;
}

void SettingsManager::init() {
    // The key and vector come first because both reads below decrypt with them.
    initCrypto();
    readProtectedSettings();
    readServerSettings();
}

void SettingsManager::initCrypto() {
    setCipherKey(SettingsCipherConfig::kKey);
    setCipherIv(SettingsCipherConfig::kIv);
}

void SettingsManager::fillRandomVector(unsigned char* buffer, std::size_t length, int a, int b,
                                       int c, int d, int e) {
    if (buffer == nullptr) {
        return;
    }
    // FNV-1a over the five integers: deterministic and sensitive to their order.
    std::uint32_t seed = 2166136261u;
    // Negative integers are fine: the cast wraps modulo 2^32, so -1 enters the hash as 0xFFFFFFFF.
    for (const int part : {a, b, c, d, e}) {
        seed = (seed ^ static_cast<std::uint32_t>(part)) * 16777619u;
    }
    // The C++ standard fixes the output of this engine for a given seed, so the bytes do not
    // depend on the platform's library.
    std::ranlux24_base generator(seed);
    for (std::size_t i = 0; i < length; ++i) {
        buffer[i] = static_cast<unsigned char>(generator() & 0xFFu);
    }
}

// --- Plain and protected settings -------------------------------------------------------------

bool SettingsManager::getBool(const std::string& key, bool defaultValue) {
    // The default is wrapped in a Value so that a stored value and the default leave through the
    // same conversion. The other getters work the same way.
    if (isProtectedProperty(key)) {
        return getProtectedValue(key, Value(defaultValue)).asBool();
    }
    return store()->getBoolForKey(key, defaultValue);
}

int SettingsManager::getInt(const std::string& key, int defaultValue) {
    if (isProtectedProperty(key)) {
        return getProtectedValue(key, Value(defaultValue)).asInt();
    }
    return store()->getIntegerForKey(key, defaultValue);
}

float SettingsManager::getFloat(const std::string& key, float defaultValue) {
    if (isProtectedProperty(key)) {
        return getProtectedValue(key, Value(defaultValue)).asFloat();
    }
    return store()->getFloatForKey(key, defaultValue);
}

std::string SettingsManager::getString(const std::string& key, const std::string& defaultValue) {
    if (isProtectedProperty(key)) {
        return getProtectedValue(key, Value(defaultValue)).asString();
    }
    return store()->getStringForKey(key, defaultValue);
}

void SettingsManager::setBool(const std::string& key, bool value) {
    // The protected list is consulted at the moment of the call, so a key has to be declared
    // protected before its first set, or the value goes to the plain store unencrypted.
    if (isProtectedProperty(key)) {
        setProtectedValue(key, Value(value));
    } else {
        store()->setBoolForKey(key, value);
    }
    notifyPropertyChanged(key);
}

void SettingsManager::setInt(const std::string& key, int value) {
    if (isProtectedProperty(key)) {
        setProtectedValue(key, Value(value));
    } else {
        store()->setIntegerForKey(key, value);
    }
    notifyPropertyChanged(key);
}

void SettingsManager::setFloat(const std::string& key, float value) {
    if (isProtectedProperty(key)) {
        setProtectedValue(key, Value(value));
    } else {
        store()->setFloatForKey(key, value);
    }
    notifyPropertyChanged(key);
}

void SettingsManager::setString(const std::string& key, const std::string& value) {
    if (isProtectedProperty(key)) {
        setProtectedValue(key, Value(value));
    } else {
        store()->setStringForKey(key, value);
    }
    notifyPropertyChanged(key);
}

void SettingsManager::save() {
    // The encrypted text has to be in the store before the flush, or the disk would get the
    // protected values of the previous save.
    writeProtectedSettings();
    store()->flush();
}

void SettingsManager::addProtectedProperty(const std::string& key) {
    // Only the list changes. A value already in the plain store is not moved, so from now on the
    // getters look in the protected map and give the default until the key is set again or a
    // protected value exists.
    _protectedKeys.push_back(key);
}

void SettingsManager::removeProtectedProperty(const std::string& key) {
    // A key added twice stays protected after one removal. The protected value itself is kept and
    // is still written by save, though the getters no longer look at it once the key has left the
    // list.
    const auto found = std::find(_protectedKeys.begin(), _protectedKeys.end(), key);
    if (found != _protectedKeys.end()) {
        _protectedKeys.erase(found);
    }
}

bool SettingsManager::isProtectedProperty(const std::string& key) const {
    return std::find(_protectedKeys.begin(), _protectedKeys.end(), key) != _protectedKeys.end();
}

Value SettingsManager::getProtectedValue(const std::string& key, const Value& defaultValue) const {
    // Uses find rather than operator[], so a lookup never inserts an entry that the next save
    // would write out.
    const auto found = _protectedValues.find(key);
    return found != _protectedValues.end() ? found->second : defaultValue;
}

void SettingsManager::setProtectedValue(const std::string& key, const Value& value) {
    _protectedValues[key] = value;
}

void SettingsManager::readProtectedSettings() {
    // Read through getString, which reaches the user-defaults store only while "protected" is not
    // itself declared a protected key; otherwise the lookup would go to the very map being loaded.
    const std::string stored = getString(kSettingsPropertyProtected, "");
    if (stored.empty()) {
        _protectedValues.clear();
        return;
    }
    const std::string text = getDecryptedString(stored);
    // A saved document is at least "{}", so an empty result here means failure and not an empty
    // set of values.
    if (text.empty()) {
        engine::log("SettingsManager: the protected settings do not decrypt; they start empty");
        _protectedValues.clear();
        return;
    }
    Value parsed = OJson::parseString(text);
    // Decrypting with a different key may still give a non-empty text, so the result has to prove
    // itself as a JSON object too.
    if (parsed.getType() != Value::Type::MAP) {
        engine::log(
            "SettingsManager: the protected settings are not a JSON object; they start "
            "empty");
        _protectedValues.clear();
        return;
    }
    // The whole map is replaced, so protected values set since the last save are lost when this
    // runs again later.
    _protectedValues = std::move(parsed.asValueMap());
}

void SettingsManager::writeProtectedSettings() {
    const std::string text = OJson::writeToString(Value(_protectedValues));
    if (text.empty()) {
        return;
    }
    const std::string cipherText = getEncryptedString(text);
    // After a cipher failure the earlier stored text stays. Storing an empty one would make the
    // next readProtectedSettings start with no values.
    if (!cipherText.empty()) {
        // Going through setString also dispatches "spc_protected", so listeners of that event run
        // during save, before the flush.
        setString(kSettingsPropertyProtected, cipherText);
    }
}

std::string SettingsManager::getEncryptedString(const std::string& text) const {
    return _cipher.encrypt(text);
}

std::string SettingsManager::getDecryptedString(const std::string& text) const {
    return _cipher.decrypt(text);
}

void SettingsManager::notifyPropertyChanged(const std::string& key) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        kNotificationSettingChangedPrefix + key);
}

// --- Server settings ----------------------------------------------------------------------------

void SettingsManager::updateServerSettings(const std::string& url) {
    // Each instance has its own cell, so a download started by a replaced instance is dropped and
    // not handed to its successor.
    std::weak_ptr<SettingsManager*> self = _self;
    auto* request = engine::HttpRequest::create(
        url, [self](engine::HttpClient*, engine::HttpResponse* response) {
            const std::shared_ptr<SettingsManager*> instance = self.lock();
            if (!instance) {
                return;  // the instance was destroyed while the download ran
            }
            (*instance)->onServerSettingsDownloaded(response->getResponseCode(),
                                                    response->getResponseDataString(),
                                                    response->getErrorText());
        });
    request->setMaxBodySize(kServerSettingsMaxBodySize);
    engine::HttpClient::getInstance()->send(request);
}

void SettingsManager::onServerSettingsDownloaded(long code, const std::string& body,
                                                 const std::string& error) {
    bool success = false;
    if (code != 200) {
        engine::log(
            "SettingsManager: server settings download failed (code %ld%s%s); keeping "
            "the stored settings",
            code, error.empty() ? "" : ": ", error.c_str());
    } else if (storeServerSettings(body)) {
        // Reads back the file just written, so a download passes through the same parsing and
        // block expansion as a launch.
        readServerSettings();
        success = true;
    }
    // The flag first, so that a listener of the event already sees the download as ended.
    setServerSettingsUpdated(true);
    notifyServerSettingsUpdated(success);
}

bool SettingsManager::storeServerSettings(const std::string& body) {
    // The parsed tree serves only as a check and is discarded. The file receives the body as it
    // came, so protected blocks stay encrypted on disk.
    if (OJson::parseString(body).getType() != Value::Type::MAP) {
        engine::log(
            "SettingsManager: downloaded server settings are not a JSON object; keeping "
            "the stored file");
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kLoadedSettingsFileName;
    if (!files->writeStringToFile(body, path)) {
        engine::log("SettingsManager: could not write \"%s\"; keeping the previous settings",
                    path.c_str());
        return false;
    }
    return true;
}

void SettingsManager::readServerSettings() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string loaded = files->getWritablePath() + kLoadedSettingsFileName;
    if (files->isFileExist(loaded)) {
        // A downloaded file that does not parse to an object falls through to the default asset,
        // so a damaged file cannot block the start.
        if (readServerSettingsFile(loaded)) {
            return;
        }
        engine::log("SettingsManager: \"%s\" is not a JSON object; reading \"%s\" instead",
                    loaded.c_str(), kDefaultSettingsFileName);
    }
    const std::string fallback = files->fullPathForFilename(kDefaultSettingsFileName);
    if (fallback.empty()) {
        engine::log("SettingsManager: no \"%s\" found; the server settings stay as they are",
                    kDefaultSettingsFileName);
        return;
    }
    if (!readServerSettingsFile(fallback)) {
        engine::log(
            "SettingsManager: \"%s\" is not a JSON object; the server settings stay as "
            "they are",
            fallback.c_str());
    }
}

bool SettingsManager::readServerSettingsFile(const std::string& path) {
    Value parsed = OJson::parseString(engine::FileUtils::getInstance()->getStringFromFile(path));
    // Checked before anything is assigned, so a bad file leaves the current settings whole.
    if (parsed.getType() != Value::Type::MAP) {
        return false;
    }
    // In-memory changes and pointers to entries obtained through getServerSettings end here; the
    // reference to the map itself stays valid.
    _serverSettings = std::move(parsed.asValueMap());
    decryptValueMap(_serverSettings);
    return true;
}

void SettingsManager::notifyServerSettingsUpdated(bool success) {
    // The map lives in this call's frame, so the pointer passed as user data must not be kept
    // after the dispatch.
    ValueMap userData{{kNotificationKeySSUpdateSuccess, Value(success)}};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        kNotificationServerSettingsUpdated, &userData);
}

// One container waiting in the walk over protected blocks, with the number of containers
// around it.
struct PendingContainer {
    // Exactly one of `map` and `vector` is set. Both only borrow from the document being walked,
    // which must outlive the list.
    ValueMap* map = nullptr;
    ValueVector* vector = nullptr;
    int depth = 0;
};

namespace {

// Queues the map and vector elements of `value` (at `depth`) for the walk.
void queueContainer(Value& value, int depth, std::vector<PendingContainer>& pending) {
    if (value.getType() == Value::Type::MAP) {
        pending.push_back({&value.asValueMap(), nullptr, depth});
    } else if (value.getType() == Value::Type::VECTOR) {
        pending.push_back({nullptr, &value.asValueVector(), depth});
    }
}

// How many containers deep `value` nests (0 for a scalar, 1 for a flat container).
int nestingDepth(const Value& value) {
    int deepest = 0;
    // The root starts at level 1, and only containers raise the result. For {"a": [1]} the map is
    // at level 1, the vector at 2 and the number at 3, so the answer is 2.
    std::vector<std::pair<const Value*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        // Copied out before the pop, since the pop destroys the entry and the pushes below may
        // reallocate the list.
        const auto [current, level] = pending.back();
        pending.pop_back();
        if (current->getType() == Value::Type::MAP) {
            deepest = std::max(deepest, level);
            for (const auto& entry : current->asValueMap()) {
                pending.emplace_back(&entry.second, level + 1);
            }
        } else if (current->getType() == Value::Type::VECTOR) {
            deepest = std::max(deepest, level);
            for (const Value& element : current->asValueVector()) {
                pending.emplace_back(&element, level + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

void SettingsManager::decryptValueMap(ValueMap& map) const {
    // Depth 0 states that nothing surrounds this map. Passing a map taken from inside a larger
    // document would make the nesting limit count from that map and not from the document's root.
    std::vector<PendingContainer> pending{{&map, nullptr, 0}};
    walkProtectedBlocks(pending);
}

void SettingsManager::decryptValueVector(ValueVector& vector) const {
    std::vector<PendingContainer> pending{{nullptr, &vector, 0}};
    walkProtectedBlocks(pending);
}

void SettingsManager::walkProtectedBlocks(std::vector<PendingContainer>& pending) const {
    // A list of its own instead of recursion: a document, or a payload merged into it, may
    // nest deeply. Elements are queued only once their container is final, so the pointers
    // stay valid.
    while (!pending.empty()) {
        const PendingContainer current = pending.back();
        pending.pop_back();
        if (current.vector != nullptr) {
            for (Value& element : *current.vector) {
                queueContainer(element, current.depth + 1, pending);
            }
            continue;
        }
        ValueMap& container = *current.map;
        // Expanding comes before queueing the children, so merged entries are walked as well and a
        // protected block nested inside a payload is expanded in its turn.
        expandProtectedBlock(container, current.depth);
        for (auto& entry : container) {
            queueContainer(entry.second, current.depth + 1, pending);
        }
    }
}

void SettingsManager::expandProtectedBlock(ValueMap& map, int depth) const {
    const auto marker = map.find(kSettingsPropertyProtected);
    // A marker that converts to false leaves the map as it is, with both special entries still in
    // it.
    if (marker == map.end() || !marker->second.asBool()) {
        return;
    }
    const auto data = map.find(kSettingsPropertyProtectedData);
    const std::string payload = data != map.end() ? data->second.asString() : "";
    // The single type check after this block covers a missing or empty payload, a failed
    // decryption and a text that is not an object.
    Value merged;
    if (!payload.empty()) {
        const std::string text = getDecryptedString(payload);
        if (!text.empty()) {
            merged = OJson::parseString(text);
        }
    }
    // The merged object takes the level of `map` itself, so its own nesting adds to the containers
    // around it. With `depth` 2 and a payload of {"a": [1]}, the deepest container is at level 2 +
    // 2 = 4; a sum equal to the limit is still accepted.
    if (merged.getType() != Value::Type::MAP) {
        engine::log(
            "SettingsManager: a protected block of the server settings does not decrypt to a "
            "JSON object; nothing merged");
    } else if (depth + nestingDepth(merged) > Value::kMaxNestingDepth) {
        // The merged entries would nest the settings deeper than any document may.
        engine::log(
            "SettingsManager: a protected block of the server settings would nest deeper than "
            "%d levels; nothing merged",
            Value::kMaxNestingDepth);
    } else {
        // The payload wins over an entry of the same name already in the map. `marker` and `data`
        // are not used after these insertions; the removal below goes by key, so it does not
        // depend on them staying valid.
        for (auto& [key, value] : merged.asValueMap()) {
            map[key] = std::move(value);
        }
    }
    // The markers go after the merge, so a payload cannot bring them back.
    map.erase(kSettingsPropertyProtected);
    map.erase(kSettingsPropertyProtectedData);
}

}  // namespace framework
