#pragma once

#include <string>
#include <vector>

namespace plugins {

// One achievement the desktop game services know: its texts, its points and the progress
// that completes it.
struct AchievementDefinition {
    std::string identifier;
    std::string title;
    std::string unachievedDescription;
    std::string achievedDescription;
    int points = 0;
    double total = 1.0;
};

// One leaderboard the desktop game services know.
struct LeaderboardDefinition {
    std::string identifier;
    std::string title;
};

// The achievements and leaderboards of the game, read from a JSON asset:
//   {"achievements": [{"identifier", "title", "unachieved_description",
//                      "achieved_description", "points", "total"}, …],
//    "leaderboards": [{"identifier", "title"}, …]}
// Identifiers are non-empty texts of at most kMaxIdentifierLength bytes, unique per list;
// points are whole numbers from 0 to kMaxPoints; a total is a number above 0 and at most
// kMaxTotal. An entry that breaks a rule is left out with a log line; a document that is
// not a JSON map gives no definitions at all (logged).
struct GameServicesDefinitions {
    static constexpr std::size_t kMaxIdentifierLength = 128;
    static constexpr int kMaxPoints = 1000;
    static constexpr double kMaxTotal = 1e9;

    // Parses `text`; `source` names the document in log lines.
    static GameServicesDefinitions fromJson(const std::string& text, const std::string& source);

    // The definition of `identifier`, or null.
    const AchievementDefinition* findAchievement(const std::string& identifier) const;
    const LeaderboardDefinition* findLeaderboard(const std::string& identifier) const;

    std::vector<AchievementDefinition> achievements;
    std::vector<LeaderboardDefinition> leaderboards;
};

}  // namespace plugins
