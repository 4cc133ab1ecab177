/*
 * Feeds JSON texts to the definitions reader and checks both what it keeps and what it logs. A bad
 * entry costs only itself and one log line with the reason, while a text of the wrong overall form
 * gives empty lists and a log line. The captured log is part of each check: an empty log means
 * that nothing was refused. The last test reads the game's own definitions file by the same rules,
 * so a mistake in that file fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "plugins/desktop/GameServicesDefinitions.h"
#include "support/LogCapture.h"

namespace {

using plugins::GameServicesDefinitions;

class GameServicesDefinitionsTest : public testsupport::LogCapture {};

// Puts the text between the list's brackets unchanged, so it may hold several entries separated by
// commas, or something that isn't an entry at all.
std::string achievementsDocument(const std::string& entry) {
    return R"({"achievements":[)" + entry + "]}";
}

// A valid entry that the tests share. Its identifier "a" is also what the duplicate case below
// collides with, so changing it means changing the expected reason there.
const char* kGood =
    R"({"identifier":"a","title":"T","unachieved_description":"U","achieved_description":"D",)"
    R"("points":10,"total":3})";

TEST_F(GameServicesDefinitionsTest, AWellFormedEntryIsReadWhole) {
    const auto definitions = GameServicesDefinitions::fromJson(
        R"({"achievements":[)" + std::string(kGood) +
            R"(],"leaderboards":[{"identifier":"lb","title":"Best"}]})",
        "test");
    // Stops the test here on a wrong count, since the next line takes element 0.
    ASSERT_EQ(definitions.achievements.size(), 1u);
    const auto& a = definitions.achievements[0];
    EXPECT_EQ(a.identifier, "a");
    EXPECT_EQ(a.title, "T");
    EXPECT_EQ(a.unachievedDescription, "U");
    EXPECT_EQ(a.achievedDescription, "D");
    EXPECT_EQ(a.points, 10);
    EXPECT_EQ(a.total, 3.0);
    ASSERT_EQ(definitions.leaderboards.size(), 1u);
    EXPECT_EQ(definitions.findLeaderboard("lb")->title, "Best");
    // Achievements and leaderboards are looked up separately: "lb" exists, but only as a
    // leaderboard.
    EXPECT_EQ(definitions.findAchievement("lb"), nullptr);
    EXPECT_TRUE(lines().empty());
}

TEST_F(GameServicesDefinitionsTest, EntriesThatBreakARuleAreLeftOutWithALogLine) {
    // One character over the limit, the shortest identifier that is refused for its length.
    const std::string tooLong(GameServicesDefinitions::kMaxIdentifierLength + 1, 'x');
    // Pairs of an entry and the reason expected in the log. Apart from the bare 5 and the repeated
    // kGood, an entry has one wrong or missing field and is otherwise valid, so the reason can
    // come from that field alone. A missing field is reported like one of the wrong type: without
    // "total" the reason is that it is not a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5", "it is not a map"},
        {R"({"title":"T","unachieved_description":"U","achieved_description":"D","points":1,"total":1})",
         "\"identifier\" is not a text"},
        {R"({"identifier":"","title":"T","unachieved_description":"U","achieved_description":"D","points":1,"total":1})",
         "\"identifier\" is empty or too long"},
        {R"({"identifier":")" + tooLong +
             R"(","title":"T","unachieved_description":"U","achieved_description":"D","points":1,"total":1})",
         "\"identifier\" is empty or too long"},
        {R"({"identifier":"b","title":7,"unachieved_description":"U","achieved_description":"D","points":1,"total":1})",
         "\"title\" is not a text"},
        {R"({"identifier":"b","title":"T","achieved_description":"D","points":1,"total":1})",
         "\"unachieved_description\" is not a text"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":1.5,"total":1})",
         "\"points\" is not a whole number"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":-1,"total":1})",
         "\"points\" is out of its range"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":1001,"total":1})",
         "\"points\" is out of its range"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":"1","total":1})",
         "\"points\" is not a number"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":1,"total":0})",
         "\"total\" is not above 0"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":1,"total":2e9})",
         "\"total\" is out of its range"},
        {R"({"identifier":"b","title":"T","unachieved_description":"U","achieved_description":"D","points":1})",
         "\"total\" is not a number"},
        {kGood, "its identifier \"a\" is taken"},
    };
    for (const auto& [entry, reason] : cases) {
        // Without this, a reason logged for an earlier entry could satisfy the check for this one.
        lines().clear();
        const auto definitions =
            GameServicesDefinitions::fromJson(achievementsDocument(std::string(kGood) + "," + entry), "t");
        ASSERT_EQ(definitions.achievements.size(), 1u) << entry;
        EXPECT_EQ(definitions.achievements[0].title, "T") << entry;
        EXPECT_TRUE(logged("achievements entry 1 left out: " + reason)) << entry;
    }
}

TEST_F(GameServicesDefinitionsTest, ADocumentThatIsNotAMapGivesNoDefinitions) {
    // No text, a map that is cut off, a list at the top, and a proper map whose "achievements" is
    // itself a map instead of a list.
    for (const std::string& text : {std::string(), std::string("{"), std::string("[]"),
                                    std::string("{\"achievements\":{}}")}) {
        lines().clear();
        const auto definitions = GameServicesDefinitions::fromJson(text, "broken.json");
        EXPECT_TRUE(definitions.achievements.empty()) << text;
        EXPECT_TRUE(definitions.leaderboards.empty()) << text;
        EXPECT_FALSE(lines().empty()) << text;
    }
}

TEST_F(GameServicesDefinitionsTest, TheShippedDefinitionsReadWithoutAProblem) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
        std::string(CRUMBLETON_ASSETS_DIR) + "/game_services.json");
    const auto definitions = GameServicesDefinitions::fromJson(text, "game_services.json");
    // The message after << is built only when the check fails, so front() isn't called on an empty
    // log.
    EXPECT_TRUE(lines().empty()) << lines().front();
    // Lower bounds, so that adding definitions doesn't break the test; the identifiers below must
    // stay.
    EXPECT_GE(definitions.achievements.size(), 4u);
    EXPECT_GE(definitions.leaderboards.size(), 7u);
    for (const char* id : {"first_board", "ten_boards", "no_hint_win"}) {
        EXPECT_NE(definitions.findAchievement(id), nullptr) << id;
    }
    for (const char* shape : {"small", "medium", "large", "diamond", "heart", "ring", "full"}) {
        // The identifier is the prefix plus the shape, for example "best_small".
        EXPECT_NE(definitions.findLeaderboard(std::string("best_") + shape), nullptr) << shape;
    }
}

}  // namespace
