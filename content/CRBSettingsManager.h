#pragma once

#include <string>

#include "engine/base/Value.h"
#include "framework/settings/SettingsManager.h"

namespace crumbleton {

// Number of launches so far (integer), counted at start-up.
inline constexpr const char* kSettingsPropertyLaunchNumber = "settings-launch-number";
// Whether background music is wanted (boolean); true from the first launch on.
inline constexpr const char* kSettingsPropertyMusic = "setting-music";
// Whether the player has rated the game (boolean).
inline constexpr const char* kSettingsPropertyRated = "settings-rated";
// Identifier of the candy set of the last game started (string).
inline constexpr const char* kSettingsPropertyLastCellsSetId = "settings-last-cells-set-id";
// Identifier of the background of the last game started (string).
inline constexpr const char* kSettingsPropertyLastFieldBackgroundId =
    "settings-last-field-background-id";
// Identifier of the board shape of the last game started (string).
inline constexpr const char* kSettingsPropertyLastFieldShapeId = "settings-last-field-shape-id";
// The table of records as JSON text (string).
inline constexpr const char* kUserDefaultsRecordsKey = "tableOfRecords";

// The game's settings: the framework's settings manager with a launch counter, first-launch
// defaults, the address of the game's server-settings document and typed readers of the
// server entries the game uses. It declares no protected keys.
class CRBSettingsManager : public framework::SettingsManager {
public:
    // The one settings instance of the game: built on first use, recorded, then initialised.
    static CRBSettingsManager* getInstance();
    // Destroys the instance; the next getInstance builds and reads anew (for tests).
    static void destroyInstance();

    // Runs the framework's init, counts this launch (the counter stops at the largest int, and
    // a negative stored count is taken as 0), turns music on at the very first launch (a stored
    // count of 0 or none) and saves.
    void init() override;

    // Starts downloading the game's server-settings document from getServerSettingsUrl().
    void updateServerSettings();
    using framework::SettingsManager::updateServerSettings;

    // The address of the server-settings document: the one set by setServerSettingsUrl, else
    // the environment variable CRUMBLETON_SETTINGS_URL when it is not empty, else the build's
    // default.
    static std::string getServerSettingsUrl();
    // Uses `url` as the server-settings address (the command line's --settings-url); an empty
    // text goes back to the environment or the build's default.
    static void setServerSettingsUrl(const std::string& url);

    // The server entry "review_min_rate" as an integer, or 4 when it is absent.
    int getAskReviewMinRate();
    // The server entry "ad" when it is a value map, otherwise an empty map that lives for the
    // whole process; callers must not modify it.
    const engine::ValueMap& getAdSettingsMap();

protected:
    CRBSettingsManager() = default;

private:
    static std::string s_serverSettingsUrl;  ///< set from the command line; empty when not
};

}  // namespace crumbleton
