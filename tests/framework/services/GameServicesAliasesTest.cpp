/*
 * Checks how GameServicesManager turns aliases into leaderboard and achievement ids, whether they
 * are set one by one or loaded from a JSON file. The file tests write their text into a temporary
 * folder, load it and look the aliases up again; an empty id stands for an unknown alias.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/files/FilesTestSupport.h"
#include "framework/services/GameServicesManager.h"
#include "framework/services/GameServicesTestSupport.h"

namespace {

using framework::GameServicesManager;

class GameServicesAliasesTest : public testsupport::GameServicesFixture {
protected:
    std::string writeFile(const std::string& name, const std::string& text) {
        // Writing to a name again replaces the old content, so a test can reuse one file name for
        // several texts.
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    files_test::TempDir folder;
};

TEST_F(GameServicesAliasesTest, SetAliasesResolveAndUnknownOnesAreEmpty) {
    manager()->setLeaderboardAlias("small", "lb.small");
    manager()->setAchievementAlias("first", "ach.first");
    // Setting an alias a second time replaces its id.
    manager()->setAchievementAlias("first", "ach.first.v2");
    EXPECT_EQ(manager()->getLeaderboardId("small"), "lb.small");
    EXPECT_EQ(manager()->getAchievementId("first"), "ach.first.v2");
    // Leaderboards and achievements are separate tables: "first" is known only as an achievement.
    EXPECT_EQ(manager()->getLeaderboardId("first"), "");
    EXPECT_EQ(manager()->getAchievementId("nowhere"), "");
}

TEST_F(GameServicesAliasesTest, AFileMapsAliasesAndSkipsValuesThatAreNotStrings) {
    const std::string path = writeFile(
        "aliases.json",
        R"({"leaderboards":{"small":"lb.small","broken":5,"list":["x"]},)"
        R"("achievements":{"first":"ach.first","none":null,"deep":{"id":"x"}},"other":{"x":"y"}})");
    ASSERT_TRUE(manager()->loadAliasesFromFile(path));
    EXPECT_EQ(manager()->getLeaderboardId("small"), "lb.small");
    EXPECT_EQ(manager()->getAchievementId("first"), "ach.first");
    // "x" occurs in the file as a list entry, as a nested value and as a key of an unrelated
    // section; none of these may become an alias.
    for (const char* skipped : {"broken", "list", "none", "deep", "x"}) {
        EXPECT_EQ(manager()->getLeaderboardId(skipped), "") << skipped;
        EXPECT_EQ(manager()->getAchievementId(skipped), "") << skipped;
    }
    // Sections that are not maps are skipped; the file still counts as read.
    ASSERT_TRUE(manager()->loadAliasesFromFile(
        writeFile("lists.json", R"({"leaderboards":["a"],"achievements":"b"})")));
    // Loading a second file did not drop the alias that came from the first.
    EXPECT_EQ(manager()->getLeaderboardId("small"), "lb.small");
}

TEST_F(GameServicesAliasesTest, AFileThatIsNotAJsonMapIsRefused) {
    manager()->setLeaderboardAlias("kept", "lb.kept");
    const std::vector<std::string> texts = {"", "[]", "[{\"leaderboards\":{}}]", "5",
                                            "{\"leaderboards\":", "\"text\""};
    for (const std::string& text : texts) {
        EXPECT_FALSE(manager()->loadAliasesFromFile(writeFile("bad.json", text))) << text;
    }
    EXPECT_FALSE(manager()->loadAliasesFromFile(folder / "missing.json"));
    // A refused file leaves the aliases set earlier untouched.
    EXPECT_EQ(manager()->getLeaderboardId("kept"), "lb.kept");
}

}  // namespace
