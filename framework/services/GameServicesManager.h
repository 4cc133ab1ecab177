#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Map.h"
#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"
#include "framework/services/GSAchievement.h"

namespace framework {

// The framework's door to the platform's game services (sign-in, leaderboards, achievements)
// through the user-kind plugin "PluginGameServices". It keeps a local copy of the
// achievements, refreshed from the plugin, maps short aliases to leaderboard and achievement
// ids, and forwards every plugin outcome to keyed listeners.
//
// Everything is off unless `StoreHelper::supportsGameServices()`: then every operation that
// talks to the plugin returns false and does nothing, and every outcome reads as
// `kResultUnknown`. Without the plugin (never registered, or `initialize` not called) every
// such operation returns false as well. Main thread only.
class GameServicesManager {
public:
    // The outcome of a plugin call as the listeners see it, converted from the plugin's code
    // (`resultFromPluginCode`). The manager itself acts on signed in, sign-in failed,
    // achievements loaded, one achievement changed (the message is its id) and achievements
    // changed; the meaning of the others is the plugin's.
    enum GameServicesResult : int {
        kResultSignedIn = 0,
        kResultSignInFailed = 1,
        kResultAchievementsLoaded = 8,
        kResultAchievementChanged = 10,
        kResultAchievementsChanged = 16,
        kResultUnknown = 18,
    };

    using Callback = std::function<void(GameServicesResult result, const std::string& message)>;

    // The name the plugin is registered under.
    static constexpr const char* kPluginName = "PluginGameServices";

    // The manager, made on first use.
    static GameServicesManager* getInstance();
    // Deletes the manager; the next getInstance makes a fresh one (for tests). Outcomes the
    // plugin still delivers to the deleted manager are dropped.
    static void destroyInstance();

    GameServicesManager(const GameServicesManager&) = delete;
    GameServicesManager& operator=(const GameServicesManager&) = delete;
    virtual ~GameServicesManager();

    // Whether the first sign-in outcome (success or failure) has arrived.
    virtual bool getAutologinFinished() const { return _autologinFinished; }
    // The local achievement records by id.
    virtual const engine::Map<std::string, GSAchievement*>& getAchievements() const {
        return _achievements;
    }
    // Whether the plugin has reported the achievements available and they were read.
    virtual bool getAchievementsLoaded() const { return _achievementsLoaded; }

    // The plugin code's result: 0, 1 and 2 stay; 100, 101 → 3, 4; 110, 111, 112 → 5 to 7;
    // 200, 201 → 8, 9; 210, 211, 212 → 10 to 12; 220, 221, 222 → 13 to 15; 230, 231 → 16, 17;
    // any other code, and every code while the store has no game services, → 18.
    static GameServicesResult resultFromPluginCode(int code);

    // Loads the plugin, sends it the developer info ("stub" = "0", and "signin_error" and
    // "app_misconfigured" when their texts are not empty) and listens to its outcomes. False
    // when game services are off or the plugin is missing.
    bool initialize(const std::string& signInErrorText, const std::string& misconfigurationText);

    // The plugin's sign-in calls; the outcome of a sign-in arrives through the listeners.
    bool logIn();
    bool logOut();
    // Whether the player is signed in; false when off or without the plugin.
    bool isLoggedIn();

    // Sends `score` to the leaderboard `leaderboardId` ("submitScore").
    bool submitScore(const std::string& leaderboardId, long score);
    // Asks the plugin to show a leaderboard ("presentLeaderboard").
    bool presentLeaderboard(const std::string& leaderboardId);
    // Completes an achievement ("achievementUnlock"); `popup` asks for the platform's banner.
    bool achievementUnlock(const std::string& achievementId, bool popup);
    // Reports an achievement's progress as complete out of total ("achievementSetProgress").
    bool achievementSetProgress(const std::string& achievementId, double complete, double total,
                                bool popup);
    // The plugin methods of the same names, without parameters.
    bool requestAchievements();
    bool resetAchievements();
    bool presentAchievements();

    // Reads one achievement from the plugin ("getAchievement") and updates or creates its
    // local record. False (logged) when the answer is not an achievement map of that id.
    bool updateAchievement(const std::string& achievementId);
    // Reads every achievement from the plugin ("getAllAchievements"): updates or creates a
    // record for every achievement map of the list and erases the local records the list does
    // not name. False (logged, records untouched) when the answer is not a list.
    bool updateAllAchievements();

    // The local record of `achievementId`, or null.
    GSAchievement* getAchievement(const std::string& achievementId) const;

    // Aliases: short names the caller resolves to ids before calling the operations above
    // (which take ids as they are). An unknown alias gives "".
    void setLeaderboardAlias(const std::string& alias, const std::string& leaderboardId);
    std::string getLeaderboardId(const std::string& alias) const;
    void setAchievementAlias(const std::string& alias, const std::string& achievementId);
    std::string getAchievementId(const std::string& alias) const;
    // Reads aliases from a JSON file: a map with optional "leaderboards" and "achievements"
    // maps from alias to id (values that are not strings are skipped). False when the file is
    // missing or empty or is not a JSON map.
    bool loadAliasesFromFile(const std::string& path);

    // Listeners of every outcome, called in key order; a key added again replaces the earlier
    // listener.
    void addCallback(const std::string& key, Callback callback);
    void removeCallback(const std::string& key);
    // Calls every listener with (result, message). A listener may add or remove listeners;
    // each call reaches the listeners registered when it began and still registered.
    void doCallbacks(GameServicesResult result, const std::string& message);

protected:
    GameServicesManager();

private:
    // Whether operations may reach the plugin: game services on and the plugin loaded.
    bool isAvailable() const;
    void onPluginOutcome(int code, const std::string& message);
    // Updates the record under `identifier` from `map`, or stores a new one; false when the
    // map names no identifier.
    bool storeAchievement(const engine::ValueMap& map);

    engine::RefPtr<engine::UserPlugin> _plugin;
    std::map<std::string, Callback> _callbacks;
    bool _autologinFinished = false;
    engine::Map<std::string, GSAchievement*> _achievements;
    bool _achievementsLoaded = false;
    std::map<std::string, std::string> _leaderboardAliases;
    std::map<std::string, std::string> _achievementAliases;
    // Held by the plugin's listener as a weak reference, so that outcomes delivered after the
    // manager is gone find nothing to call.
    std::shared_ptr<GameServicesManager*> _listenerTarget;
};

}  // namespace framework
