#pragma once

#include <cstdint>
#include <string>

#include "engine/plugin/Plugin.h"
#include "plugins/desktop/GameServicesDefinitions.h"
#include "plugins/desktop/GameServicesProfile.h"

namespace plugins {

// The desktop "PluginGameServices": game services kept on this computer, per player profile.
// The achievements and leaderboards are defined by the asset "game_services.json"; what a
// profile has reached (achievements completed, progress, best scores) is stored atomically in
// <writable>/game_services/<profile>.json after every change.
//
// Sign-in succeeds in the next frame. Every outcome reaches the listener a frame after the
// call, with these codes (the message names the achievement or leaderboard where one is
// concerned):
//   0 signed in; 2 signed out;
//   100 score recorded (best kept), 101 score refused (signed out, unknown leaderboard, not a
//     whole number);
//   110 leaderboard presented, 111 not presented (signed out, unknown leaderboard);
//   200 achievements available, 201 not available (signed out);
//   210 achievement changed, 211 change refused (signed out, unknown id, a number that is not
//     finite), 212 nothing to change (already completed, or the same progress);
//   220 achievements presented, 221 not presented (signed out);
//   230 achievements reset, 231 reset refused (signed out).
// There is no screen for leaderboards and achievements yet: presenting logs them.
class DesktopGameServicesPlugin : public engine::UserPlugin {
public:
    enum Code {
        kCodeSignedIn = 0,
        kCodeSignedOut = 2,
        kCodeScoreRecorded = 100,
        kCodeScoreRefused = 101,
        kCodeLeaderboardPresented = 110,
        kCodeLeaderboardNotPresented = 111,
        kCodeAchievementsAvailable = 200,
        kCodeAchievementsNotAvailable = 201,
        kCodeAchievementChanged = 210,
        kCodeAchievementChangeRefused = 211,
        kCodeAchievementUnchanged = 212,
        kCodeAchievementsPresented = 220,
        kCodeAchievementsNotPresented = 221,
        kCodeAchievementsReset = 230,
        kCodeAchievementsResetRefused = 231,
    };

    // The name the plugin registers under.
    static constexpr const char* kPluginName = "PluginGameServices";
    // The asset that defines the achievements and leaderboards.
    static constexpr const char* kDefinitionsAsset = "game_services.json";
    // The profile used until another is chosen.
    static constexpr const char* kDefaultProfile = "default";
    // The folder of the profiles inside the writable folder.
    static constexpr const char* kProfilesFolder = "game_services";

    // A plugin (autoreleased) whose profiles live in `writableFolder` (ending with "/" or
    // not) and whose definitions are read through the file utilities from `definitionsFile`.
    // The profile "default" is read at once.
    static DesktopGameServicesPlugin* create(const std::string& writableFolder,
                                             const std::string& definitionsFile = kDefinitionsAsset);

    void logIn() override;
    // Signs out at once and reports 2.
    void logOut() override;
    bool isLoggedIn() override { return _loggedIn; }

    // Switches to the profile `name` (one word of letters, digits, "_" and "-", at most 64
    // characters; others are refused with a log line and false). The current profile is saved
    // first; a signed-in player stays signed in and gets 230, since every achievement may
    // differ.
    bool setProfileName(const std::string& name);
    const std::string& getProfileName() const { return _profileName; }
    // Whether `name` may name a profile.
    static bool isValidProfileName(const std::string& name);

    // Writes the profile when a change could not be written yet (call it in the exit hook);
    // true when nothing is left unwritten.
    bool flush();

    const GameServicesDefinitions& getDefinitions() const { return _definitions; }
    const GameServicesProfile& getProfile() const { return _profile; }

protected:
    void handleVoid(const std::string& method, const engine::PluginParameters& parameters) override;
    std::string handleString(const std::string& method,
                             const engine::PluginParameters& parameters) override;

private:
    DesktopGameServicesPlugin(std::string profilesFolder, GameServicesDefinitions definitions);

    void submitScore(const engine::PluginStringMap& parameters);
    void presentLeaderboard(const engine::PluginStringMap& parameters);
    void unlockAchievement(const engine::PluginStringMap& parameters);
    void setAchievementProgress(const engine::PluginStringMap& parameters);
    void requestAchievements();
    void resetAchievements();
    void presentAchievements();
    std::string describeAchievement(const std::string& identifier) const;
    std::string describeAllAchievements() const;

    // The definition of the achievement a call names, or null after reporting `refusedCode`
    // (unknown id, or signed out).
    const AchievementDefinition* achievementOfCall(const engine::PluginStringMap& parameters,
                                                   const char* method);
    void loadProfile();
    // Saves after a change; a failed write is kept for `flush`.
    void saveChange();

    std::string _profilesFolder;
    GameServicesDefinitions _definitions;
    GameServicesProfile _profile;
    std::string _profileName = kDefaultProfile;
    bool _loggedIn = false;
    // Counts sign-ins and sign-outs, so that a sign-in completing a frame later knows whether
    // a sign-out came in between.
    std::uint64_t _signInGeneration = 0;
    bool _unsavedChange = false;
};

}  // namespace plugins
