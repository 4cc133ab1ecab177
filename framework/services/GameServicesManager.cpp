/*
 * Passes sign-in, score and achievement calls to the platform's plugin and mirrors the plugin's
 * achievements in a local map. Requests such as `submitScore` return true once they are handed
 * over; what came of them arrives later as a numeric code through the listener that `initialize`
 * installs. `onPluginOutcome` converts that code, refreshes the local records when it concerns
 * achievements, and then runs the keyed callbacks. A sign-in therefore starts a chain: signed in,
 * achievements requested, list reported loaded, list read. `initialize` has to succeed before the
 * plugin can be reached, while aliases and callbacks work without it.
 */
#include "framework/services/GameServicesManager.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/services/StoreHelper.h"
#include "framework/settings/FormatUtils.h"
#include "framework/settings/OJson.h"

namespace framework {

namespace {

// Holds the one manager for both `getInstance` and `destroyInstance`. Returning a reference lets
// either of them fill or empty the same pointer.
std::unique_ptr<GameServicesManager>& instanceSlot() {
    static std::unique_ptr<GameServicesManager> instance;
    return instance;
}

// Plugin methods that take arguments get one map of named strings, so the parameter list built
// here has a single element.
engine::PluginParameters mapParameter(engine::PluginStringMap map) {
    return {engine::PluginParameter::stringMap(std::move(map))};
}

// The parameter map carries only strings, so the flag has to travel as text.
const char* popupFlag(bool popup) { return popup ? "1" : "0"; }

// Copies the string entries of `source[key]`, when that is a map, into `aliases`.
void readAliases(const engine::ValueMap& source, const char* key,
                 std::map<std::string, std::string>& aliases) {
    // A missing key or a value that is not a map leaves `aliases` as it was. Entries are merged:
    // an alias that is already known gets the new id, and the others stay.
    const auto found = source.find(key);
    if (found == source.end() || found->second.getType() != engine::Value::Type::MAP) {
        return;
    }
    for (const auto& [alias, id] : found->second.asValueMap()) {
        if (id.getType() == engine::Value::Type::STRING) {
            aliases[alias] = id.asString();
        }
    }
}

// Uses `find` because `operator[]` would insert an empty entry for an unknown alias, and does not
// compile on a const map.
std::string lookUp(const std::map<std::string, std::string>& aliases, const std::string& alias) {
    const auto found = aliases.find(alias);
    return found == aliases.end() ? std::string() : found->second;
}

}  // namespace

// Class members.

GameServicesManager* GameServicesManager::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        // The constructor is protected, so `std::make_unique` could not call it; the member
        // function can use `new` directly.
        instance.reset(new GameServicesManager());
    }
    return instance.get();
}

void GameServicesManager::destroyInstance() { instanceSlot().reset(); }

// The shared pointer holds the manager's address, not the manager itself, so it owns nothing but
// that small cell. The member is its lasting owner, which makes the listener's weak reference
// expire when the manager is destroyed.
GameServicesManager::GameServicesManager()
    : _listenerTarget(std::make_shared<GameServicesManager*>(this)) {}

GameServicesManager::~GameServicesManager() = default;

GameServicesManager::GameServicesResult GameServicesManager::resultFromPluginCode(int code) {
    // Tested before the table, so even code 0 reads as `kResultUnknown` (18) while game services
    // are off.
    if (!StoreHelper::supportsGameServices()) {
        return kResultUnknown;
    }
    // Packs the plugin's grouped codes into consecutive results: 200 gives 8 (achievements
    // loaded), 210 gives 10 (one changed), 230 gives 16 (several changed). A code in a gap, such
    // as 102, gives 18. The right-hand numbers must keep matching the enum, because
    // `onPluginOutcome` compares against its names.
    static const std::map<int, int> kResults = {
        {0, 0},     {1, 1},     {2, 2},     {100, 3},   {101, 4},   {110, 5},
        {111, 6},   {112, 7},   {200, 8},   {201, 9},   {210, 10},  {211, 11},
        {212, 12},  {220, 13},  {221, 14},  {222, 15},  {230, 16},  {231, 17},
    };
    const auto found = kResults.find(code);
    // Results such as 3 have no named enumerator; the cast is still valid because the enum has
    // `int` as its fixed underlying type.
    return static_cast<GameServicesResult>(found == kResults.end() ? kResultUnknown
                                                                   : found->second);
}

// Set-up and sign-in.

bool GameServicesManager::isAvailable() const {
    // The store is asked again on each call, so a loaded plugin alone is not enough to let an
    // operation through.
    return StoreHelper::supportsGameServices() && _plugin;
}

bool GameServicesManager::initialize(const std::string& signInErrorText,
                                     const std::string& misconfigurationText) {
    if (!StoreHelper::supportsGameServices()) {
        return false;
    }
    _plugin = engine::PluginRegistry::getInstance()->loadPluginOfKind<engine::UserPlugin>(
        kPluginName);
    // On this path `_plugin` stays null, which keeps `isAvailable` false and turns later
    // operations into no-ops.
    if (!_plugin) {
        return false;
    }
    engine::PluginStringMap info = {{"stub", "0"}};
    // An empty text is left out of the info altogether instead of being sent as an empty value.
    if (!signInErrorText.empty()) {
        info["signin_error"] = signInErrorText;
    }
    if (!misconfigurationText.empty()) {
        info["app_misconfigured"] = misconfigurationText;
    }
    _plugin->configureDeveloperInfo(info);
    // The listener captures a weak reference instead of `this`, since the plugin may outlive the
    // manager. After `destroyInstance` the lock fails and the outcome is dropped.
    std::weak_ptr<GameServicesManager*> target = _listenerTarget;
    _plugin->setListener([target](int code, const std::string& message) {
        if (auto manager = target.lock()) {
            (*manager)->onPluginOutcome(code, message);
        }
    });
    return true;
}

bool GameServicesManager::logIn() {
    if (!isAvailable()) {
        return false;
    }
    _plugin->logIn();
    return true;
}

bool GameServicesManager::logOut() {
    if (!isAvailable()) {
        return false;
    }
    _plugin->logOut();
    return true;
}

// The order matters: `isAvailable` rules out a null `_plugin` before it is dereferenced.
bool GameServicesManager::isLoggedIn() { return isAvailable() && _plugin->isLoggedIn(); }

// Leaderboards and achievements.

bool GameServicesManager::submitScore(const std::string& leaderboardId, long score) {
    if (!isAvailable()) {
        return false;
    }
    // The score is sent as decimal text, so 1500 travels as "1500".
    _plugin->callVoid("submitScore", mapParameter({{"LeaderboardId", leaderboardId},
                                                   {"Score", formatLong(score, "%ld")}}));
    return true;
}

bool GameServicesManager::presentLeaderboard(const std::string& leaderboardId) {
    if (!isAvailable()) {
        return false;
    }
    _plugin->callVoid("presentLeaderboard", mapParameter({{"LeaderboardId", leaderboardId}}));
    return true;
}

bool GameServicesManager::achievementUnlock(const std::string& achievementId, bool popup) {
    if (!isAvailable()) {
        return false;
    }
    _plugin->callVoid("achievementUnlock", mapParameter({{"AchievementId", achievementId},
                                                         {"Popup", popupFlag(popup)}}));
    return true;
}

bool GameServicesManager::achievementSetProgress(const std::string& achievementId,
                                                 double complete, double total, bool popup) {
    if (!isAvailable()) {
        return false;
    }
    // Both numbers travel as text in "%f" form, so 2.5 out of 10 is sent as "2.500000" and
    // "10.000000". The local record is not touched here; it changes when a later outcome triggers
    // a refresh.
    _plugin->callVoid("achievementSetProgress",
                      mapParameter({{"AchievementId", achievementId},
                                    {"ProgressComplete", formatDouble(complete, "%f")},
                                    {"ProgressTotal", formatDouble(total, "%f")},
                                    {"Popup", popupFlag(popup)}}));
    return true;
}

// Only asks the plugin to fetch the achievements. The list is read by `updateAllAchievements` once
// the plugin reports it loaded.
bool GameServicesManager::requestAchievements() {
    if (!isAvailable()) {
        return false;
    }
    _plugin->callVoid("requestAchievements");
    return true;
}

// The local records keep their old progress after this call, until a refresh from the plugin
// replaces it.
bool GameServicesManager::resetAchievements() {
    if (!isAvailable()) {
        return false;
    }
    _plugin->callVoid("resetAchievements");
    return true;
}

bool GameServicesManager::presentAchievements() {
    if (!isAvailable()) {
        return false;
    }
    _plugin->callVoid("presentAchievements");
    return true;
}

// The local records.

bool GameServicesManager::storeAchievement(const engine::ValueMap& map) {
    // The identifier is checked before any record is touched, because `initWithMap` replaces every
    // field and a map without an id would wipe a good record.
    const auto identifier = map.find("identifier");
    if (identifier == map.end() || identifier->second.getType() != engine::Value::Type::STRING ||
        identifier->second.asString().empty()) {
        return false;
    }
    const std::string id = identifier->second.asString();
    // A known achievement is refilled in place, so pointers handed out by `getAchievement` see the
    // new values. Keys missing from `map` fall back to defaults; the old values are not kept.
    if (GSAchievement* existing = _achievements.at(id)) {
        return existing->initWithMap(map);
    }
    GSAchievement* created = GSAchievement::createWithMap(map);
    if (created == nullptr) {
        return false;
    }
    _achievements.insert(id, created);
    return true;
}

bool GameServicesManager::updateAchievement(const std::string& achievementId) {
    if (!isAvailable()) {
        return false;
    }
    const std::string answer =
        _plugin->callString("getAchievement", mapParameter({{"AchievementId", achievementId}}));
    const engine::Value parsed = OJson::parseString(answer);
    if (parsed.getType() != engine::Value::Type::MAP) {
        engine::log("GameServicesManager: the answer for achievement \"%s\" is not a map; the "
                    "local record stays as it was",
                    achievementId.c_str());
        return false;
    }
    // `map` refers into `parsed`, which therefore has to live until `storeAchievement` has
    // returned.
    const engine::ValueMap& map = parsed.asValueMap();
    const auto identifier = map.find("identifier");
    if (identifier == map.end() || identifier->second.getType() != engine::Value::Type::STRING ||
        identifier->second.asString() != achievementId) {
        // Stored under another id, the record would be found under neither.
        engine::log("GameServicesManager: the answer for achievement \"%s\" names another "
                    "identifier; the local record stays as it was",
                    achievementId.c_str());
        return false;
    }
    return storeAchievement(map);
}

// Makes the local records match the plugin's list. With records a, b and c and a list naming a and
// d, a is refilled, d is created, and b and c are erased. An empty list is a valid answer and
// erases every record, whereas an answer that is not a list erases none.
bool GameServicesManager::updateAllAchievements() {
    if (!isAvailable()) {
        return false;
    }
    const engine::Value parsed = OJson::parseString(_plugin->callString("getAllAchievements"));
    if (parsed.getType() != engine::Value::Type::VECTOR) {
        engine::log("GameServicesManager: the list of achievements is not a JSON list; the local "
                    "records stay as they were");
        return false;
    }
    std::set<std::string> listed;
    for (const engine::Value& entry : parsed.asValueVector()) {
        if (entry.getType() == engine::Value::Type::MAP && storeAchievement(entry.asValueMap())) {
            // `storeAchievement` returned true, so "identifier" is known to be present and a
            // non-empty string. An id listed twice is stored twice, with the later entry winning.
            listed.insert(entry.asValueMap().at("identifier").asString());
        } else {
            engine::log("GameServicesManager: skipped an entry of the list of achievements that "
                        "is not an achievement map with an identifier");
        }
    }
    // Runs after the whole list is stored, when `listed` is complete. A skipped entry adds no id,
    // so a record it might have meant is erased too.
    for (const std::string& id : _achievements.keys()) {
        if (listed.count(id) == 0) {
            _achievements.erase(id);
        }
    }
    return true;
}

// A record survives refreshes as the same object but leaves the map when a list no longer names
// it, so look it up again instead of keeping the pointer.
GSAchievement* GameServicesManager::getAchievement(const std::string& achievementId) const {
    return _achievements.at(achievementId);
}

// Aliases.

void GameServicesManager::setLeaderboardAlias(const std::string& alias,
                                              const std::string& leaderboardId) {
    _leaderboardAliases[alias] = leaderboardId;
}

std::string GameServicesManager::getLeaderboardId(const std::string& alias) const {
    return lookUp(_leaderboardAliases, alias);
}

void GameServicesManager::setAchievementAlias(const std::string& alias,
                                              const std::string& achievementId) {
    _achievementAliases[alias] = achievementId;
}

std::string GameServicesManager::getAchievementId(const std::string& alias) const {
    return lookUp(_achievementAliases, alias);
}

// Adds to the aliases already set and does not clear them first. A JSON map with neither section
// still counts as read and returns true.
bool GameServicesManager::loadAliasesFromFile(const std::string& path) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        engine::log("GameServicesManager: the alias file \"%s\" is missing or empty", path.c_str());
        return false;
    }
    const engine::Value parsed = OJson::parseString(text);
    if (parsed.getType() != engine::Value::Type::MAP) {
        engine::log("GameServicesManager: the alias file \"%s\" is not a JSON map; no aliases read",
                    path.c_str());
        return false;
    }
    readAliases(parsed.asValueMap(), "leaderboards", _leaderboardAliases);
    readAliases(parsed.asValueMap(), "achievements", _achievementAliases);
    return true;
}

// Listeners.

void GameServicesManager::addCallback(const std::string& key, Callback callback) {
    _callbacks[key] = std::move(callback);
}

void GameServicesManager::removeCallback(const std::string& key) { _callbacks.erase(key); }

// Works from a snapshot of the keys, because a listener that changes `_callbacks` could invalidate
// an iterator over it. With listeners a, b and c, if a removes b and adds d, then a and c run, and
// d waits for the next outcome.
void GameServicesManager::doCallbacks(GameServicesResult result, const std::string& message) {
    std::vector<std::string> keys;
    keys.reserve(_callbacks.size());
    for (const auto& entry : _callbacks) {
        keys.push_back(entry.first);
    }
    for (const std::string& key : keys) {
        const auto found = _callbacks.find(key);
        if (found == _callbacks.end()) {
            continue;
        }
        // A copy, so that a listener removing itself finishes running.
        Callback callback = found->second;
        callback(result, message);
    }
}

void GameServicesManager::onPluginOutcome(int code, const std::string& message) {
    const GameServicesResult result = resultFromPluginCode(code);
    // Set before any listener runs, so a listener of the first sign-in outcome already reads
    // `getAutologinFinished` as true. Later sign-ins and failures leave it true.
    if (!_autologinFinished && (result == kResultSignedIn || result == kResultSignInFailed)) {
        _autologinFinished = true;
    }
    if (result == kResultSignedIn) {
        // Signing in requests the achievements by itself, so listeners need not do it.
        requestAchievements();
        doCallbacks(result, message);
        return;
    }
    if (result == kResultAchievementsLoaded) {
        // Only a list that was read counts as loaded: a malformed answer leaves the records
        // as they were, which is not the plugin's list.
        if (updateAllAchievements()) {
            _achievementsLoaded = true;
        }
    } else if (result == kResultAchievementsChanged) {
        // Refreshes the records without touching `_achievementsLoaded`, which only the loaded
        // outcome sets.
        updateAllAchievements();
    } else if (result == kResultAchievementChanged) {
        updateAchievement(message);
    }
    // Listeners run after the refresh and so read the new records. They are also called when the
    // refresh failed, so the outcome alone does not prove that the records changed.
    doCallbacks(result, message);
}

}  // namespace framework
