/*
 * Carries out the game's achievement, leaderboard and sign-in calls on one profile held in memory.
 * A call that changes achievements or scores checks the sign-in and any id it names against the
 * definitions, changes `_profile`, saves it and posts a result code to the listener; a refusal
 * posts a code too. The string queries return JSON directly and post nothing. `_unsavedChange`
 * remembers a failed save so that `flush` can retry it. Sign-in is completed by a queued task, so
 * a signed-out player's calls are still refused until that task has run.
 */
#include "plugins/desktop/DesktopGameServicesPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "framework/settings/OJson.h"

namespace plugins {

namespace {

constexpr std::size_t kMaxProfileNameLength = 64;

// A missing key and a key with an empty value look the same to callers, which treat both as not
// given.
std::string parameterOf(const engine::PluginStringMap& parameters, const char* key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

// The whole of `text` as a finite decimal number; false for anything else ("nan", "inf",
// "1x", "").
bool parseFiniteNumber(const std::string& text, double& out) {
    // Needed because strtod consumes nothing of an empty string: `end` would equal the end of the
    // text, and it would pass as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "1x" stops strtod before the end of the text; "inf" and "nan" are read whole but are not
    // finite, and neither is the result of an overflow such as "1e999". `out` keeps its old value
    // on failure.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

engine::PluginStringMap firstMap(const engine::PluginParameters& parameters) {
    // A call without parameters gives an empty map, since `front()` of an empty list is undefined;
    // each key then reads as "".
    return parameters.empty() ? engine::PluginStringMap() : parameters.front().asStringMap();
}

}  // namespace

DesktopGameServicesPlugin* DesktopGameServicesPlugin::create(const std::string& writableFolder,
                                                             const std::string& definitionsFile) {
    std::string folder = writableFolder;
    // An empty folder stays empty, so the profiles land in the relative "game_services/" and not
    // in "/game_services/" at the root. Both "save" and "save/" give "save/game_services/".
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(definitionsFile);
    auto* plugin = new DesktopGameServicesPlugin(
        folder + kProfilesFolder + "/", GameServicesDefinitions::fromJson(text, definitionsFile));
    plugin->autorelease();
    return plugin;
}

DesktopGameServicesPlugin::DesktopGameServicesPlugin(std::string profilesFolder,
                                                     GameServicesDefinitions definitions)
    : UserPlugin(kPluginName),
      _profilesFolder(std::move(profilesFolder)),
      _definitions(std::move(definitions)) {
    // Runs in the body because it needs `_profileName`, already set to the default profile, and
    // the definitions moved in above.
    loadProfile();
}

// Profiles.

bool DesktopGameServicesPlugin::isValidProfileName(const std::string& name) {
    if (name.empty() || name.size() > kMaxProfileNameLength) {
        return false;
    }
    // The name becomes part of a file path, so "/" and "." are refused and no name can lead out of
    // the profiles folder. The explicit ranges do not depend on the locale, and they refuse the
    // bytes of non-ASCII characters.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

bool DesktopGameServicesPlugin::setProfileName(const std::string& name) {
    if (!isValidProfileName(name)) {
        engine::log("Game services: \"%s\" cannot name a profile (one word of letters, digits, "
                    "\"_\" and \"-\", at most %zu characters); the profile stays \"%s\"",
                    name.c_str(), kMaxProfileNameLength, _profileName.c_str());
        return false;
    }
    // Choosing the current profile again neither reloads it nor posts a reset, so changes still
    // waiting in memory are kept.
    if (name == _profileName) {
        return true;
    }
    // Must come before `loadProfile`, which clears `_unsavedChange` and loads into the same
    // `_profile`, and before the name changes.
    flush();
    _profileName = name;
    loadProfile();
    if (_loggedIn) {
        postToListener(kCodeAchievementsReset, "");
    }
    return true;
}

void DesktopGameServicesPlugin::loadProfile() {
    _unsavedChange = false;
    _profile.load(_profilesFolder + _profileName + ".json");
    // Progress stored against a larger total than the current definition has reached it.
    for (const AchievementDefinition& definition : _definitions.achievements) {
        const auto found = _profile.achievements.find(definition.identifier);
        // For example, 40 stored when the total was 50 becomes 30 and completed once the
        // definition's total is 30. The correction is made in memory only; it reaches the disk
        // with the next save.
        if (found != _profile.achievements.end() && found->second.progress >= definition.total) {
            found->second.progress = definition.total;
            found->second.completed = true;
        }
    }
}

void DesktopGameServicesPlugin::saveChange() {
    // The result replaces the flag, so a later successful save also clears the mark of an earlier
    // failure.
    _unsavedChange = !_profile.save();
}

bool DesktopGameServicesPlugin::flush() {
    if (_unsavedChange) {
        saveChange();
    }
    return !_unsavedChange;
}

// Sign-in.

void DesktopGameServicesPlugin::logIn() {
    // The task completes the sign-in only if its number is still the latest. If `logIn` takes 1
    // and `logOut` then raises the counter to 2, the task finds 2 and leaves the player signed
    // out. `self` keeps the plugin alive until the task has run.
    const std::uint64_t generation = ++_signInGeneration;
    engine::RefPtr<DesktopGameServicesPlugin> self(this);
    // Queued before the outcome, so the player is signed in when the listener hears of it.
    engine::MainThreadQueue::getInstance()->post([self, generation] {
        if (self->_signInGeneration == generation) {
            self->_loggedIn = true;
        }
    });
    postToListener(kCodeSignedIn, "");
}

void DesktopGameServicesPlugin::logOut() {
    // Makes a sign-in task still in the queue out of date; without this it would sign the player
    // in again after the sign-out.
    ++_signInGeneration;
    _loggedIn = false;
    postToListener(kCodeSignedOut, "");
}

// Methods.

void DesktopGameServicesPlugin::handleVoid(const std::string& method,
                                           const engine::PluginParameters& parameters) {
    const engine::PluginStringMap map = firstMap(parameters);
    if (method == "submitScore") {
        submitScore(map);
    } else if (method == "presentLeaderboard") {
        presentLeaderboard(map);
    } else if (method == "achievementUnlock") {
        unlockAchievement(map);
    } else if (method == "achievementSetProgress") {
        setAchievementProgress(map);
    } else if (method == "requestAchievements") {
        requestAchievements();
    } else if (method == "resetAchievements") {
        resetAchievements();
    } else if (method == "presentAchievements") {
        presentAchievements();
    } else {
        UserPlugin::handleVoid(method, parameters);
    }
}

std::string DesktopGameServicesPlugin::handleString(const std::string& method,
                                                    const engine::PluginParameters& parameters) {
    if (method == "getAchievement") {
        return describeAchievement(parameterOf(firstMap(parameters), "AchievementId"));
    }
    if (method == "getAllAchievements") {
        return describeAllAchievements();
    }
    return UserPlugin::handleString(method, parameters);
}

void DesktopGameServicesPlugin::submitScore(const engine::PluginStringMap& parameters) {
    const std::string id = parameterOf(parameters, "LeaderboardId");
    std::int64_t score = 0;
    // The order decides which reason is logged. Each failing branch falls through to the one
    // refusal at the end, while the last branch returns before it.
    if (!_loggedIn) {
        engine::log("Game services: submitScore to \"%s\" while signed out", id.c_str());
    } else if (_definitions.findLeaderboard(id) == nullptr) {
        engine::log("Game services: submitScore to the unknown leaderboard \"%s\"", id.c_str());
    } else if (!GameServicesProfile::parseScore(parameterOf(parameters, "Score"), score)) {
        engine::log("Game services: submitScore to \"%s\" with the score \"%s\", not a whole "
                    "number",
                    id.c_str(), parameterOf(parameters, "Score").c_str());
    } else {
        const auto best = _profile.bestScores.find(id);
        // The first score is stored whatever its value, later ones only when higher. With a best
        // of 500, a submitted 300 changes and saves nothing but is still reported as recorded.
        if (best == _profile.bestScores.end() || score > best->second) {
            _profile.bestScores[id] = score;
            saveChange();
        }
        postToListener(kCodeScoreRecorded, id);
        return;
    }
    postToListener(kCodeScoreRefused, id);
}

void DesktopGameServicesPlugin::presentLeaderboard(const engine::PluginStringMap& parameters) {
    const std::string id = parameterOf(parameters, "LeaderboardId");
    const LeaderboardDefinition* definition = _definitions.findLeaderboard(id);
    if (!_loggedIn || definition == nullptr) {
        engine::log("Game services: cannot present the leaderboard \"%s\" (%s)", id.c_str(),
                    _loggedIn ? "unknown" : "signed out");
        postToListener(kCodeLeaderboardNotPresented, id);
        return;
    }
    const auto best = _profile.bestScores.find(id);
    // The temporary string from `std::to_string` lives until the whole log call ends, so its
    // `c_str()` is still valid there.
    engine::log("Game services: leaderboard \"%s\" (%s): best score %s", id.c_str(),
                definition->title.c_str(),
                best == _profile.bestScores.end() ? "none" : std::to_string(best->second).c_str());
    postToListener(kCodeLeaderboardPresented, id);
}

const AchievementDefinition* DesktopGameServicesPlugin::achievementOfCall(
    const engine::PluginStringMap& parameters, const char* method) {
    const std::string id = parameterOf(parameters, "AchievementId");
    const AchievementDefinition* definition = _definitions.findAchievement(id);
    // Shared check of the two calls that change one achievement. It posts the refusal itself, so a
    // caller that gets null must return without posting, or the listener would hear two outcomes.
    if (!_loggedIn || definition == nullptr) {
        engine::log("Game services: %s of \"%s\" refused (%s)", method, id.c_str(),
                    _loggedIn ? "unknown achievement" : "signed out");
        postToListener(kCodeAchievementChangeRefused, id);
        return nullptr;
    }
    return definition;
}

void DesktopGameServicesPlugin::unlockAchievement(const engine::PluginStringMap& parameters) {
    const AchievementDefinition* definition = achievementOfCall(parameters, "achievementUnlock");
    if (definition == nullptr) {
        return;
    }
    // Creates the entry the first time this achievement is touched.
    GameServicesProfile::AchievementState& state = _profile.achievements[definition->identifier];
    if (state.completed) {
        postToListener(kCodeAchievementUnchanged, definition->identifier);
        return;
    }
    state.completed = true;
    // Progress is raised along with the flag, so an unlocked achievement also reads as full.
    state.progress = definition->total;
    saveChange();
    postToListener(kCodeAchievementChanged, definition->identifier);
}

void DesktopGameServicesPlugin::setAchievementProgress(const engine::PluginStringMap& parameters) {
    const AchievementDefinition* definition =
        achievementOfCall(parameters, "achievementSetProgress");
    if (definition == nullptr) {
        return;
    }
    // The progress comes as complete out of the caller's total, which is scaled to the
    // definition's; without a total it is in the definition's units.
    double complete = 0.0;
    double total = definition->total;
    const std::string totalText = parameterOf(parameters, "ProgressTotal");
    // An empty "ProgressTotal" leaves `total` at the definition's own. A given total must be above
    // 0 because it is the divisor below, and a negative one would turn the sign of the progress.
    if (!parseFiniteNumber(parameterOf(parameters, "ProgressComplete"), complete) ||
        (!totalText.empty() && (!parseFiniteNumber(totalText, total) || total <= 0.0))) {
        engine::log("Game services: achievementSetProgress of \"%s\" refused: the progress "
                    "\"%s\" of \"%s\" is not a finite number out of a total above 0",
                    definition->identifier.c_str(),
                    parameterOf(parameters, "ProgressComplete").c_str(), totalText.c_str());
        postToListener(kCodeAchievementChangeRefused, definition->identifier);
        return;
    }
    // With a definition total of 100, 3 out of 4 gives 75, 5 out of 4 is held to 100, and a
    // negative value to 0. Without a caller's total, 3 stays 3.
    const double progress =
        std::clamp(complete / total * definition->total, 0.0, definition->total);
    GameServicesProfile::AchievementState& state = _profile.achievements[definition->identifier];
    // Only an equal value counts as unchanged, so progress may also fall: 75 followed by 50 stores
    // 50. Once completed, an achievement ignores further progress until a reset.
    if (state.completed || progress == state.progress) {
        postToListener(kCodeAchievementUnchanged, definition->identifier);
        return;
    }
    state.progress = progress;
    state.completed = progress >= definition->total;
    saveChange();
    postToListener(kCodeAchievementChanged, definition->identifier);
}

void DesktopGameServicesPlugin::requestAchievements() {
    // The code carries no achievement data; the listener reads that through "getAchievement" or
    // "getAllAchievements".
    postToListener(_loggedIn ? kCodeAchievementsAvailable : kCodeAchievementsNotAvailable, "");
}

void DesktopGameServicesPlugin::resetAchievements() {
    if (!_loggedIn) {
        engine::log("Game services: resetAchievements while signed out");
        postToListener(kCodeAchievementsResetRefused, "");
        return;
    }
    // Removes all stored achievement entries, including those whose ids are no longer defined.
    // Best scores stay.
    _profile.achievements.clear();
    saveChange();
    postToListener(kCodeAchievementsReset, "");
}

void DesktopGameServicesPlugin::presentAchievements() {
    if (!_loggedIn) {
        engine::log("Game services: cannot present the achievements (signed out)");
        postToListener(kCodeAchievementsNotPresented, "");
        return;
    }
    std::size_t completed = 0;
    // Walks the definitions rather than the stored entries, so an entry whose id is no longer
    // defined is not counted and the count cannot exceed the total logged.
    for (const AchievementDefinition& definition : _definitions.achievements) {
        const auto found = _profile.achievements.find(definition.identifier);
        completed += found != _profile.achievements.end() && found->second.completed ? 1 : 0;
    }
    engine::log("Game services: achievements of \"%s\": %zu of %zu completed",
                _profileName.c_str(), completed, _definitions.achievements.size());
    postToListener(kCodeAchievementsPresented, "");
}

// Answers.

namespace {

engine::Value achievementMap(const AchievementDefinition& definition,
                             const GameServicesProfile& profile) {
    // An achievement the profile has no entry for is described with the default state; looking it
    // up adds nothing to the profile.
    GameServicesProfile::AchievementState state;
    const auto found = profile.achievements.find(definition.identifier);
    if (found != profile.achievements.end()) {
        state = found->second;
    }
    return engine::Value(engine::ValueMap{
        {"identifier", engine::Value(definition.identifier)},
        {"title", engine::Value(definition.title)},
        {"unachieved_description", engine::Value(definition.unachievedDescription)},
        {"achieved_description", engine::Value(definition.achievedDescription)},
        {"points", engine::Value(definition.points)},
        {"completed", engine::Value(state.completed)},
        {"progressComplete", engine::Value(std::min(state.progress, definition.total))},
        {"progressTotal", engine::Value(definition.total)},
    });
}

}  // namespace

std::string DesktopGameServicesPlugin::describeAchievement(const std::string& identifier) const {
    const AchievementDefinition* definition = _definitions.findAchievement(identifier);
    // The caller learns of a refusal only from the empty string, as no code is posted for a query.
    if (!_loggedIn || definition == nullptr) {
        engine::log("Game services: getAchievement of \"%s\" answers nothing (%s)",
                    identifier.c_str(), _loggedIn ? "unknown achievement" : "signed out");
        return {};
    }
    return framework::OJson::writeToString(achievementMap(*definition, _profile));
}

std::string DesktopGameServicesPlugin::describeAllAchievements() const {
    if (!_loggedIn) {
        engine::log("Game services: getAllAchievements answers nothing (signed out)");
        return {};
    }
    engine::ValueVector list;
    // Lists each defined achievement in the order of the definitions, including those the player
    // has not begun.
    for (const AchievementDefinition& definition : _definitions.achievements) {
        list.push_back(achievementMap(definition, _profile));
    }
    return framework::OJson::writeToString(engine::Value(std::move(list)));
}

}  // namespace plugins
