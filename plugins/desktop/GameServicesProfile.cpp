/*
 * Loads, checks and saves one player's achievement states and best scores as JSON. load comes
 * first, because it sets the path that save writes to and decides whether saving is allowed at
 * all. Parsing is strict: one bad section or entry makes the whole file unreadable, and load then
 * tries to move it aside and starts empty. In between, callers work directly on the two public
 * maps, and save writes out whatever they hold.
 */
#include "plugins/desktop/GameServicesProfile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/OJson.h"

namespace plugins {

namespace {

using engine::Value;
using engine::ValueMap;

}  // namespace

bool GameServicesProfile::parseScore(const std::string& text, std::int64_t& out) {
    // Twenty characters are enough for every 64-bit value: the longest, -9223372036854775808, is a
    // sign and 19 digits.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Digits only, with a minus allowed just at the front and not alone. This refuses forms
        // that strtoll would accept, such as " 5", "+5" or "12abc", so its end pointer need not be
        // checked afterwards.
        if (!((c >= '0' && c <= '9') || (i == 0 && c == '-' && text.size() > 1))) {
            return false;
        }
    }
    // strtoll leaves errno alone on success, so an older ERANGE would otherwise look like an
    // overflow. The test is needed because 9223372036854775808 has just 19 digits and passes the
    // checks above, yet is one too large.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        return false;
    }
    out = value;
    return true;
}

namespace {

// The section `key` of `root`: absent is empty; false when it is there but not a map.
bool section(const ValueMap& root, const char* key, const ValueMap*& out) {
    // Static, because the caller keeps a pointer to it after the function has returned.
    static const ValueMap kEmpty;
    const auto found = root.find(key);
    if (found == root.end()) {
        out = &kEmpty;
        return true;
    }
    if (found->second.getType() != Value::Type::MAP) {
        return false;
    }
    // Points into `root` without copying, so `root` must outlive the use of the section; parse
    // keeps it as a local until it is done.
    out = &found->second.asValueMap();
    return true;
}

bool readAchievementState(const Value& entry, GameServicesProfile::AchievementState& out) {
    if (entry.getType() != Value::Type::MAP) {
        return false;
    }
    const ValueMap& map = entry.asValueMap();
    // Both fields are optional and keep the defaults of AchievementState when absent; a field that
    // is present with the wrong type fails the entry.
    const auto completed = map.find("completed");
    if (completed != map.end()) {
        if (completed->second.getType() != Value::Type::BOOLEAN) {
            return false;
        }
        out.completed = completed->second.asBool();
    }
    const auto progress = map.find("progress");
    if (progress != map.end()) {
        if (!progress->second.isNumber()) {
            return false;
        }
        out.progress = progress->second.asDouble();
        // The finite test comes on top of the sign test because NaN and positive infinity are not
        // below 0.
        if (!std::isfinite(out.progress) || out.progress < 0.0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GameServicesProfile::load(const std::string& path) {
    // Set even when no file exists yet, so that a first save knows where to write. The flag is
    // reset as well, so a refusal from an earlier load does not carry over to this path.
    _path = path;
    _keepUnreadableFile = false;
    achievements.clear();
    bestScores.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return true;
    }
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (parse(text)) {
        return true;
    }
    // parse fills the maps as it goes, so entries read before the bad one are still there and have
    // to be dropped.
    achievements.clear();
    bestScores.clear();
    // The unreadable file may still hold progress someone wants back: it is renamed, never
    // overwritten, before the profile starts empty.
    const std::string aside = engine::unusedSiblingName(path, ".corrupt-" + engine::utcStamp());
    // Without a free name or a successful rename the file stays where it is, and the flag makes
    // save refuse until the next load.
    if (aside.empty() || !engine::FileUtils::getInstance()->renameFile(path, aside)) {
        _keepUnreadableFile = true;
        engine::log("Game services: profile \"%s\" is unreadable and could not be moved aside; "
                    "starting empty, and it will not be saved over",
                    path.c_str());
        return false;
    }
    engine::log("Game services: profile \"%s\" is unreadable, moved aside to \"%s\"; starting "
                "empty",
                path.c_str(), aside.c_str());
    // False says that earlier contents were not loaded, not that the profile is unusable: it is
    // empty, and after the move its path is free to be saved to.
    return false;
}

bool GameServicesProfile::parse(const std::string& text) {
    const Value root = framework::OJson::parseString(text);
    if (root.getType() != Value::Type::MAP) {
        return false;
    }
    const ValueMap* achievementsSection = nullptr;
    const ValueMap* leaderboardsSection = nullptr;
    // Both sections are checked before any entry is read, so a section of the wrong type fails
    // while the maps are still empty.
    if (!section(root.asValueMap(), "achievements", achievementsSection) ||
        !section(root.asValueMap(), "leaderboards", leaderboardsSection)) {
        return false;
    }
    for (const auto& [id, entry] : *achievementsSection) {
        AchievementState state;
        if (!readAchievementState(entry, state)) {
            return false;
        }
        achievements[id] = state;
    }
    for (const auto& [id, entry] : *leaderboardsSection) {
        std::int64_t score = 0;
        // The type is tested before asString, so a score stored as a JSON number is refused, not
        // converted.
        if (entry.getType() != Value::Type::STRING || !parseScore(entry.asString(), score)) {
            return false;
        }
        bestScores[id] = score;
    }
    return true;
}

bool GameServicesProfile::save() const {
    if (_keepUnreadableFile) {
        engine::log("Game services: not saving profile \"%s\" over the unreadable file there",
                    _path.c_str());
        return false;
    }
    ValueMap achievementsSection;
    for (const auto& [id, state] : achievements) {
        achievementsSection[id] =
            Value(ValueMap{{"completed", Value(state.completed)}, {"progress", Value(state.progress)}});
    }
    ValueMap leaderboardsSection;
    for (const auto& [id, score] : bestScores) {
        // to_string writes plain decimal digits with an optional minus, exactly the form
        // parseScore accepts, so each score reads back unchanged.
        leaderboardsSection[id] = Value(std::to_string(score));
    }
    // The whole text is built in memory before the disk is touched.
    const std::string text = framework::OJson::writeToString(Value(ValueMap{
        {"achievements", Value(std::move(achievementsSection))},
        {"leaderboards", Value(std::move(leaderboardsSection))},
    }));
    std::error_code error;
    // A folder that already exists is not an error here, so this can run on every save.
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), error);
    if (error) {
        engine::log("Game services: cannot make the folder of profile \"%s\": %s", _path.c_str(),
                    error.message().c_str());
        return false;
    }
    return engine::AtomicFileWriter::write(text.data(), text.size(), _path);
}

}  // namespace plugins
