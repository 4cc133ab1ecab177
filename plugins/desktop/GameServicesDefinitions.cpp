/*
 * Turns the JSON text of achievements and leaderboards into checked definitions and finds them by
 * identifier. fromJson parses the document and hands each list to readList, which runs a reader
 * per entry and keeps those that pass. The readers share one convention: they return false and put
 * the reason in `problem`, and readList logs that reason with the entry's position. One bad entry
 * therefore costs only itself, while a root that is not a map gives an empty result.
 */
#include "plugins/desktop/GameServicesDefinitions.h"

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "framework/settings/OJson.h"

namespace plugins {

namespace {

using engine::Value;
using engine::ValueMap;

// Reads the entries of one list, each through `read`, which gives false (with the reason in
// `problem`) for an entry that breaks a rule.
template <typename Definition, typename Read>
std::vector<Definition> readList(const ValueMap& root, const char* key, const std::string& source,
                                 Read read) {
    std::vector<Definition> definitions;
    const auto found = root.find(key);
    // An absent list is simply empty and is not logged, unlike one of the wrong type below.
    if (found == root.end()) {
        return definitions;
    }
    if (found->second.getType() != Value::Type::VECTOR) {
        engine::log("Game services: \"%s\": \"%s\" is not a list; none read", source.c_str(), key);
        return definitions;
    }
    // Holds the identifiers of accepted entries only. An entry that fails another rule does not
    // claim its identifier, so a later valid entry may still use it; among valid duplicates the
    // first one wins.
    std::set<std::string> seen;
    std::size_t index = 0;
    for (const Value& entry : found->second.asValueVector()) {
        Definition definition;
        std::string problem;
        if (entry.getType() != Value::Type::MAP) {
            // The order matters: the identifier is inserted only after `read` has succeeded.
            problem = "it is not a map";
        } else if (read(entry.asValueMap(), definition, problem) &&
                   !seen.insert(definition.identifier).second) {
            problem = "its identifier \"" + definition.identifier + "\" is taken";
        }
        // Acceptance hangs on `problem` alone, so a reader that returns false must also fill it
        // in; otherwise its half-read definition would be kept.
        if (problem.empty()) {
            definitions.push_back(std::move(definition));
        } else {
            engine::log("Game services: \"%s\": %s entry %zu left out: %s", source.c_str(), key,
                        index, problem.c_str());
        }
        // Counts rejected entries as well, so the logged number is the zero-based position in the
        // JSON list, not in the result.
        ++index;
    }
    return definitions;
}

bool readText(const ValueMap& map, const char* key, std::string& out, std::string& problem) {
    const auto found = map.find(key);
    if (found == map.end() || found->second.getType() != Value::Type::STRING) {
        problem = std::string("\"") + key + "\" is not a text";
        return false;
    }
    out = found->second.asString();
    return true;
}

bool readIdentifier(const ValueMap& map, std::string& out, std::string& problem) {
    if (!readText(map, "identifier", out, problem)) {
        return false;
    }
    // The length is counted in bytes, not characters, and the limit itself is allowed: 128 bytes
    // pass, 129 do not.
    if (out.empty() || out.size() > GameServicesDefinitions::kMaxIdentifierLength) {
        problem = "\"identifier\" is empty or too long";
        return false;
    }
    return true;
}

// Both ends of the range are allowed. `out` may already hold the value when the range check fails,
// so callers must use it only after a true result.
bool readNumber(const ValueMap& map, const char* key, double low, double high, double& out,
                std::string& problem) {
    const auto found = map.find(key);
    if (found == map.end() || !found->second.isNumber() ||
        !std::isfinite(found->second.asDouble())) {
        problem = std::string("\"") + key + "\" is not a number";
        return false;
    }
    out = found->second.asDouble();
    if (!(out >= low && out <= high)) {
        problem = std::string("\"") + key + "\" is out of its range";
        return false;
    }
    return true;
}

bool readAchievement(const ValueMap& map, AchievementDefinition& out, std::string& problem) {
    double points = 0.0;
    // The checks stop at the first failure, so `problem` names the first broken rule in this order
    // and the later fields keep their defaults.
    if (!readIdentifier(map, out.identifier, problem) ||
        !readText(map, "title", out.title, problem) ||
        !readText(map, "unachieved_description", out.unachievedDescription, problem) ||
        !readText(map, "achieved_description", out.achievedDescription, problem) ||
        !readNumber(map, "points", 0, GameServicesDefinitions::kMaxPoints, points, problem) ||
        !readNumber(map, "total", 0, GameServicesDefinitions::kMaxTotal, out.total, problem)) {
        return false;
    }
    // Points are read as a double, so a fraction has to be caught before the cast: 12.5 truncates
    // to 12 and is refused, while 10.0 passes as 10.
    if (points != std::trunc(points)) {
        problem = "\"points\" is not a whole number";
        return false;
    }
    // readNumber's range includes its lower end, so a total of exactly 0 gets through it and is
    // refused here; 0.5 is fine.
    if (out.total <= 0.0) {
        problem = "\"total\" is not above 0";
        return false;
    }
    // The value is whole and between 0 and kMaxPoints by now, so the cast loses nothing and cannot
    // overflow.
    out.points = static_cast<int>(points);
    return true;
}

bool readLeaderboard(const ValueMap& map, LeaderboardDefinition& out, std::string& problem) {
    return readIdentifier(map, out.identifier, problem) &&
           readText(map, "title", out.title, problem);
}

}  // namespace

GameServicesDefinitions GameServicesDefinitions::fromJson(const std::string& text,
                                                          const std::string& source) {
    GameServicesDefinitions definitions;
    if (text.empty()) {
        engine::log("Game services: the definitions \"%s\" are missing or empty; no achievements "
                    "or leaderboards",
                    source.c_str());
        return definitions;
    }
    const Value root = framework::OJson::parseString(text);
    if (root.getType() != Value::Type::MAP) {
        engine::log("Game services: the definitions \"%s\" are not a JSON map; no achievements "
                    "or leaderboards",
                    source.c_str());
        return definitions;
    }
    // The two lists are read independently: a broken one does not affect the other, and the same
    // identifier may appear once in each.
    definitions.achievements = readList<AchievementDefinition>(root.asValueMap(), "achievements",
                                                               source, readAchievement);
    definitions.leaderboards = readList<LeaderboardDefinition>(root.asValueMap(), "leaderboards",
                                                               source, readLeaderboard);
    return definitions;
}

const AchievementDefinition* GameServicesDefinitions::findAchievement(
    const std::string& identifier) const {
    // A plain search from the front. The returned pointer refers into the vector, so it is valid
    // only while this object lives and the list is not changed.
    for (const AchievementDefinition& definition : achievements) {
        if (definition.identifier == identifier) {
            return &definition;
        }
    }
    return nullptr;
}

const LeaderboardDefinition* GameServicesDefinitions::findLeaderboard(
    const std::string& identifier) const {
    // The same search as for achievements, with the same limit on how long the pointer may be
    // kept.
    for (const LeaderboardDefinition& definition : leaderboards) {
        if (definition.identifier == identifier) {
            return &definition;
        }
    }
    return nullptr;
}

}  // namespace plugins
