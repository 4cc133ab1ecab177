/*
 * Drives the desktop game services plugin through its string-keyed calls and compares what the
 * listener hears, what the plugin answers as JSON and what the profile file holds. An outcome is
 * queued by the call that causes it and delivered by runFrame, so a test makes its calls, runs a
 * frame and only then reads outcomes. The file can be checked without a frame. Plugins made in one
 * test share the fixture's folder, so a second instance acts as a restart of the game over the
 * same saved state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopGameServicesTestSupport.h"
#include "engine/base/RefPtr.h"
#include "framework/settings/OJson.h"
#include "plugins/desktop/DesktopGameServicesPlugin.h"

namespace {

using engine::Value;
using gstest::Outcome;
using plugins::DesktopGameServicesPlugin;
using Plugin = DesktopGameServicesPlugin;

// Adds two ways to look at an achievement: storedAchievement goes to the file, past the plugin,
// and describe asks the plugin. Together they tell a change that reached the disk from one that is
// held only in memory.
class DesktopGameServicesPluginTest : public gstest::DesktopGameServicesFixture {
protected:
    // The stored state of an achievement: (completed, progress); (false, -1) when absent.
    std::pair<bool, double> storedAchievement(const std::string& id) const {
        // The file is read anew in each call, so the result is what has been written so far. A
        // missing file, or text that does not parse to a map, gives the absent pair.
        const Value profile = storedProfile();
        if (profile.getType() != Value::Type::MAP) {
            return {false, -1.0};
        }
        // A written profile is expected to hold "achievements" even when it has no entries, since
        // at() has no fallback to an empty map.
        const auto& achievements = profile.asValueMap().at("achievements").asValueMap();
        const auto found = achievements.find(id);
        if (found == achievements.end()) {
            return {false, -1.0};
        }
        const auto& state = found->second.asValueMap();
        return {state.at("completed").asBool(), state.at("progress").asDouble()};
    }

    // The answer of "getAchievement" for `id`, parsed.
    static engine::ValueMap describe(Plugin* plugin, const std::string& id) {
        // An unknown id or a signed-out plugin answers with text that is no map, which becomes an
        // empty map here. Callers that use at() on the result therefore need a signed-in plugin
        // and a known id.
        const Value parsed =
            framework::OJson::parseString(plugin->callString("getAchievement", map({{"AchievementId", id}})));
        return parsed.getType() == Value::Type::MAP ? parsed.asValueMap() : engine::ValueMap();
    }
};

TEST_F(DesktopGameServicesPluginTest, SignInSucceedsInTheNextFrameAndSignOutAtOnce) {
    auto plugin = makePlugin();
    plugin->logIn();
    EXPECT_FALSE(plugin->isLoggedIn());
    EXPECT_TRUE(outcomes.empty()) << "reported inside the call";
    runFrame();
    EXPECT_TRUE(plugin->isLoggedIn());
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Plugin::kCodeSignedIn, ""}}));

    // Sign-out is not the mirror of sign-in: the state changes inside the call and only the report
    // waits for the frame.
    plugin->logOut();
    EXPECT_FALSE(plugin->isLoggedIn());
    runFrame();
    EXPECT_EQ(outcomes.back(), (Outcome{Plugin::kCodeSignedOut, ""}));

    // A sign-out before the sign-in completes wins.
    plugin->logIn();
    plugin->logOut();
    // This is the frame that would have completed the sign-in. A completion that ignored the later
    // sign-out would turn isLoggedIn back to true here.
    runFrame();
    EXPECT_FALSE(plugin->isLoggedIn());
}

TEST_F(DesktopGameServicesPluginTest, CallsWhileSignedOutFailWithTheirCodesAndChangeNothing) {
    auto plugin = makePlugin();
    struct Case {
        const char* method;
        engine::PluginStringMap parameters;
        int code;
    };
    // The ids and numbers in these cases are valid for the test definitions, so being signed out
    // is the only reason left for a refusal.
    const std::vector<Case> cases = {
        {"submitScore", {{"LeaderboardId", "best_small"}, {"Score", "10"}}, Plugin::kCodeScoreRefused},
        {"presentLeaderboard", {{"LeaderboardId", "best_small"}}, Plugin::kCodeLeaderboardNotPresented},
        {"achievementUnlock", {{"AchievementId", "first_board"}}, Plugin::kCodeAchievementChangeRefused},
        {"achievementSetProgress",
         {{"AchievementId", "ten_boards"}, {"ProgressComplete", "1"}, {"ProgressTotal", "1"}},
         Plugin::kCodeAchievementChangeRefused},
        {"requestAchievements", {}, Plugin::kCodeAchievementsNotAvailable},
        {"resetAchievements", {}, Plugin::kCodeAchievementsResetRefused},
        {"presentAchievements", {}, Plugin::kCodeAchievementsNotPresented},
    };
    for (const Case& test : cases) {
        outcomes.clear();
        plugin->callVoid(test.method, map(test.parameters));
        runFrame();
        // The assertion stops the test when nothing was reported, because outcomes[0] below would
        // then read past the end of an empty vector.
        ASSERT_EQ(outcomes.size(), 1u) << test.method;
        EXPECT_EQ(outcomes[0].first, test.code) << test.method;
    }
    EXPECT_EQ(plugin->callString("getAllAchievements"), "");
    EXPECT_EQ(plugin->callString("getAchievement", map({{"AchievementId", "first_board"}})), "");
    // Checked after the whole table has run, so a write by any of the refused calls would show as
    // a file that exists.
    EXPECT_FALSE(std::filesystem::exists(profilePath()));
}

TEST_F(DesktopGameServicesPluginTest, UnlockCompletesOnceAndUnknownIdsChangeNothing) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}, {"Popup", "1"}}));
    runFrame();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Plugin::kCodeAchievementChanged, "first_board"}}));
    // Unlocking also fills the progress up to the total. first_board has a total of 1, so the
    // stored pair is (true, 1).
    EXPECT_EQ(storedAchievement("first_board"), std::make_pair(true, 1.0));

    // The three calls share one frame. Their outcomes must arrive in call order, behind the one
    // from the first unlock, as the list is not cleared in between.
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "no_such"}}));
    plugin->callVoid("achievementSetProgress",
                     map({{"AchievementId", "no_such"}, {"ProgressComplete", "1"}}));
    runFrame();
    const std::vector<Outcome> expected = {{Plugin::kCodeAchievementChanged, "first_board"},
                                           {Plugin::kCodeAchievementUnchanged, "first_board"},
                                           {Plugin::kCodeAchievementChangeRefused, "no_such"},
                                           {Plugin::kCodeAchievementChangeRefused, "no_such"}};
    EXPECT_EQ(outcomes, expected);
    EXPECT_TRUE(logged("\"no_such\" refused (unknown achievement)"));
    EXPECT_EQ(storedAchievement("no_such"), std::make_pair(false, -1.0));
    // A refused id must not leave an entry behind, not even an incomplete one, so first_board is
    // alone in the file.
    EXPECT_EQ(storedProfile().asValueMap().at("achievements").asValueMap().size(), 1u);
}

TEST_F(DesktopGameServicesPluginTest, ProgressIsScaledToTheTotalClampedAndCompletesAtIt) {
    struct Case {
        const char* complete;
        const char* total;  // "" sends no total
        int code;
        double progress;  // of 10 afterwards
        bool completed;
    };
    // The value is scaled to the definition's total of 10: 0.25 of 1 becomes 2.5, while 20 of 10
    // would be 20 and is held at 10, which completes it. With no total sent, the number is already
    // in the definition's units, so "3" means 3 of 10. Text that is not wholly a finite number is
    // refused, and so is a total of zero or less. "1e400" is well formed but beyond the range of a
    // double.
    const std::vector<Case> cases = {
        {"3", "", Plugin::kCodeAchievementChanged, 3, false},
        {"0.25", "1", Plugin::kCodeAchievementChanged, 2.5, false},
        {"0.300000", "1.000000", Plugin::kCodeAchievementChanged, 3, false},
        {"-4", "1", Plugin::kCodeAchievementUnchanged, 0, false},  // clamped to where it was
        {"20", "10", Plugin::kCodeAchievementChanged, 10, true},
        {"10", "", Plugin::kCodeAchievementChanged, 10, true},
        {"0", "", Plugin::kCodeAchievementUnchanged, 0, false},
        {"nan", "1", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"inf", "", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"1", "inf", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"1", "0", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"1", "-2", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"1e400", "1", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"1x", "", Plugin::kCodeAchievementChangeRefused, 0, false},
        {"", "", Plugin::kCodeAchievementChangeRefused, 0, false},
    };
    for (const Case& test : cases) {
        auto plugin = makeSignedInPlugin();
        // The new plugin loads what the case before it saved. Without the reset, "10" would follow
        // the completed "20" of "10" and be reported as unchanged.
        plugin->callVoid("resetAchievements");
        engine::PluginStringMap parameters = {{"AchievementId", "ten_boards"},
                                              {"ProgressComplete", test.complete}};
        if (*test.total != '\0') {
            parameters["ProgressTotal"] = test.total;
        }
        plugin->callVoid("achievementSetProgress", map(parameters));
        runFrame();
        const std::string label = std::string(test.complete) + " of " + test.total;
        // The first outcome belongs to the reset and the second to the call under test.
        ASSERT_EQ(outcomes.size(), 2u) << label;
        EXPECT_EQ(outcomes[1], (Outcome{test.code, "ten_boards"})) << label;
        const engine::ValueMap answer = describe(plugin.get(), "ten_boards");
        // 0.3 has no exact binary form, so the scaled progress is compared with a tolerance of a
        // few last bits.
        EXPECT_DOUBLE_EQ(answer.at("progressComplete").asDouble(), test.progress) << label;
        EXPECT_EQ(answer.at("completed").asBool(), test.completed) << label;
        outcomes.clear();
    }
}

TEST_F(DesktopGameServicesPluginTest, ACompletedAchievementKeepsItsProgress) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("achievementSetProgress",
                     map({{"AchievementId", "ten_boards"}, {"ProgressComplete", "10"}}));
    // Once the total of 10 is reached, a lower value counts as no change. If 2 were applied, a
    // completed achievement would become incomplete again.
    plugin->callVoid("achievementSetProgress",
                     map({{"AchievementId", "ten_boards"}, {"ProgressComplete", "2"}}));
    runFrame();
    EXPECT_EQ(outcomes.back(), (Outcome{Plugin::kCodeAchievementUnchanged, "ten_boards"}));
    EXPECT_EQ(storedAchievement("ten_boards"), std::make_pair(true, 10.0));
}

TEST_F(DesktopGameServicesPluginTest, TheBestScoreIsKeptWholeAndBadSubmissionsAreRefused) {
    auto plugin = makeSignedInPlugin();
    struct Case {
        const char* leaderboard;
        const char* score;
        int code;
        std::int64_t bestAfter;
    };
    // 80 after 120 is still recorded: the code says that the score was accepted, not that it is a
    // new best. 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot
    // hold, so a detour through one would lose the final 3. 9223372036854775808 is one more than
    // the largest 64-bit signed value and is refused, not clamped. Fractions, empty text and a
    // leading space are refused too.
    const std::vector<Case> cases = {
        {"best_small", "120", Plugin::kCodeScoreRecorded, 120},
        {"best_small", "80", Plugin::kCodeScoreRecorded, 120},
        {"best_small", "9007199254740993", Plugin::kCodeScoreRecorded, 9007199254740993},
        {"best_small", "9223372036854775808", Plugin::kCodeScoreRefused, 9007199254740993},
        {"best_small", "12.5", Plugin::kCodeScoreRefused, 9007199254740993},
        {"best_small", "", Plugin::kCodeScoreRefused, 9007199254740993},
        {"best_small", " 5", Plugin::kCodeScoreRefused, 9007199254740993},
        {"best_nowhere", "500", Plugin::kCodeScoreRefused, 9007199254740993},
    };
    // One plugin serves the whole table, so the order matters: bestAfter is the running best, and
    // a refused row must repeat the value of the row before it.
    for (const Case& test : cases) {
        outcomes.clear();
        plugin->callVoid("submitScore",
                         map({{"LeaderboardId", test.leaderboard}, {"Score", test.score}}));
        runFrame();
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{test.code, test.leaderboard}})) << test.score;
        EXPECT_EQ(plugin->getProfile().bestScores.at("best_small"), test.bestAfter) << test.score;
    }
    EXPECT_TRUE(logged("unknown leaderboard \"best_nowhere\""));
    // A new instance reads the 64-bit best back whole.
    auto reread = makePlugin();
    // This plugin is never signed in, so the profile must be loaded without waiting for a sign-in.
    EXPECT_EQ(reread->getProfile().bestScores.at("best_small"), 9007199254740993);
    EXPECT_EQ(reread->getProfile().bestScores.count("best_nowhere"), 0u);
}

TEST_F(DesktopGameServicesPluginTest, AnswersUseTheAchievementMapFormat) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("achievementSetProgress",
                     map({{"AchievementId", "ten_boards"}, {"ProgressComplete", "4"}}));
    const engine::ValueMap answer = describe(plugin.get(), "ten_boards");
    EXPECT_EQ(answer.at("identifier").asString(), "ten_boards");
    EXPECT_EQ(answer.at("title").asString(), "Sweet Tooth");
    EXPECT_EQ(answer.at("unachieved_description").asString(), "Clear 10 boards.");
    EXPECT_EQ(answer.at("achieved_description").asString(), "Cleared ten.");
    // The type is checked next to the value, so that a 25 held as text or as a double is caught
    // even if asInt would convert it.
    EXPECT_EQ(answer.at("points").getType(), Value::Type::INTEGER);
    EXPECT_EQ(answer.at("points").asInt(), 25);
    EXPECT_EQ(answer.at("completed").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(answer.at("completed").asBool());
    EXPECT_DOUBLE_EQ(answer.at("progressComplete").asDouble(), 4.0);
    EXPECT_DOUBLE_EQ(answer.at("progressTotal").asDouble(), 10.0);

    EXPECT_TRUE(describe(plugin.get(), "no_such").empty());
    const Value all = framework::OJson::parseString(plugin->callString("getAllAchievements"));
    ASSERT_EQ(all.getType(), Value::Type::VECTOR);
    ASSERT_EQ(all.asValueVector().size(), 2u);
    EXPECT_EQ(all.asValueVector()[0].asValueMap().at("identifier").asString(), "first_board");
    // The list must hold the very map that the single query gives, so a field added to one answer
    // has to appear in the other.
    EXPECT_EQ(all.asValueVector()[1].asValueMap(), answer);
}

TEST_F(DesktopGameServicesPluginTest, RequestAnswersAFrameLaterAndResetClearsProgressOnly) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("requestAchievements");
    EXPECT_TRUE(outcomes.empty());
    runFrame();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Plugin::kCodeAchievementsAvailable, ""}}));

    plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
    plugin->callVoid("submitScore", map({{"LeaderboardId", "best_small"}, {"Score", "7"}}));
    plugin->callVoid("resetAchievements");
    runFrame();
    EXPECT_EQ(outcomes.back(), (Outcome{Plugin::kCodeAchievementsReset, ""}));
    EXPECT_FALSE(describe(plugin.get(), "first_board").at("completed").asBool());
    // The reset leaves an empty map in the file, not entries set to zero. The score is then read
    // through a new plugin, which can know it only from the disk.
    EXPECT_TRUE(storedProfile().asValueMap().at("achievements").asValueMap().empty());
    EXPECT_EQ(makePlugin()->getProfile().bestScores.at("best_small"), 7);
}

TEST_F(DesktopGameServicesPluginTest, PresentingLogsAndReports) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("presentAchievements");
    plugin->callVoid("presentLeaderboard", map({{"LeaderboardId", "best_small"}}));
    plugin->callVoid("presentLeaderboard", map({{"LeaderboardId", "best_nowhere"}}));
    runFrame();
    // A leaderboard the definitions do not name gets a code of its own with its id, and does not
    // disturb the outcomes queued before it.
    const std::vector<Outcome> expected = {{Plugin::kCodeAchievementsPresented, ""},
                                           {Plugin::kCodeLeaderboardPresented, "best_small"},
                                           {Plugin::kCodeLeaderboardNotPresented, "best_nowhere"}};
    EXPECT_EQ(outcomes, expected);
    EXPECT_TRUE(logged("0 of 2 completed"));
}

TEST_F(DesktopGameServicesPluginTest, StateSurvivesANewInstanceAndProfilesAreSeparate) {
    {
        // The inner block drops this plugin before the next one is made, so the state checked
        // below has to come from the file.
        auto plugin = makeSignedInPlugin();
        plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
        plugin->callVoid("achievementSetProgress",
                         map({{"AchievementId", "ten_boards"}, {"ProgressComplete", "0.5"},
                              {"ProgressTotal", "1"}}));
    }
    auto plugin = makeSignedInPlugin();
    EXPECT_TRUE(describe(plugin.get(), "first_board").at("completed").asBool());
    // 0.5 of 1 was scaled before it was saved, so it comes back as 5 of 10.
    EXPECT_DOUBLE_EQ(describe(plugin.get(), "ten_boards").at("progressComplete").asDouble(), 5.0);

    // Another profile starts empty, in a file of its own; the first is untouched.
    ASSERT_TRUE(plugin->setProfileName("Player_2"));
    runFrame();
    // A change of profile is reported with the same code as a reset: in both cases, what a
    // listener knew about the achievements no longer holds.
    EXPECT_EQ(outcomes.back(), (Outcome{Plugin::kCodeAchievementsReset, ""}));
    EXPECT_FALSE(describe(plugin.get(), "first_board").at("completed").asBool());
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "ten_boards"}}));
    EXPECT_TRUE(std::filesystem::exists(profilePath("Player_2")));
    // storedAchievement reads the default profile's file, where ten_boards is still at 5 of 10
    // although Player_2 has just unlocked it.
    EXPECT_EQ(storedAchievement("ten_boards"), std::make_pair(false, 5.0));
    ASSERT_TRUE(plugin->setProfileName("default"));
    EXPECT_TRUE(describe(plugin.get(), "first_board").at("completed").asBool());
}

TEST_F(DesktopGameServicesPluginTest, AProfileNameMustBeOnePlainWord) {
    auto plugin = makePlugin();
    // The name becomes part of a path, so "../escape" or "a/b" would put the file elsewhere. The
    // 65 letters are one over the limit, and 64 are accepted below. The last name is built with
    // its length of 5, because without it the string would end at the zero byte and be the
    // acceptable word "nul".
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"),
          std::string("../escape"), std::string("a b"), std::string("tab\t"),
          std::string("caf\xc3\xa9"), std::string(".hidden"), std::string("a\\b"),
          std::string(65, 'x'), std::string("nul\0x", 5)}) {
        EXPECT_FALSE(plugin->setProfileName(name)) << name;
        // A refused name must leave the current profile selected.
        EXPECT_EQ(plugin->getProfileName(), "default") << name;
    }
    EXPECT_TRUE(logged("cannot name a profile"));
    EXPECT_TRUE(plugin->setProfileName(std::string(64, 'x')));
    EXPECT_TRUE(plugin->setProfileName("Kid-2_b"));
}

TEST_F(DesktopGameServicesPluginTest, ACorruptProfileIsMovedAsideAndTheProfileStartsEmpty) {
    // The texts run from an empty file, through broken JSON, to JSON of the wrong shape, and a
    // single wrong field is enough. A score must be a string of decimal digits within 64 bits: the
    // bare number 12, "1e3" and "99999999999999999999" all fail. Progress below zero makes the
    // file unreadable, whereas progress above the total does not.
    const std::vector<std::string> texts = {
        "",
        "{\"achievements\":",
        "[]",
        R"({"achievements":[]})",
        R"({"achievements":{"first_board":true}})",
        R"({"achievements":{"first_board":{"completed":"yes"}}})",
        R"({"achievements":{"ten_boards":{"progress":-1}}})",
        R"({"achievements":{"ten_boards":{"progress":"3"}}})",
        R"({"leaderboards":{"best_small":12}})",
        R"({"leaderboards":{"best_small":"99999999999999999999"}})",
        R"({"leaderboards":{"best_small":"1e3"}})",
        R"({"leaderboards":[]})",
    };
    for (const std::string& text : texts) {
        // A file set aside for the text before would be counted again below, so each text starts
        // with an empty folder.
        std::filesystem::remove_all(folder / "game_services");
        std::filesystem::create_directories(folder / "game_services");
        writeFile("game_services/default.json", text);
        // Without this, the message logged for an earlier text would satisfy the log check for
        // this one.
        lines().clear();
        auto plugin = makeSignedInPlugin();
        EXPECT_TRUE(plugin->getProfile().achievements.empty()) << text;
        EXPECT_TRUE(plugin->getProfile().bestScores.empty()) << text;
        EXPECT_TRUE(logged("is unreadable, moved aside to")) << text;
        // The unreadable text is kept aside, byte for byte, and a change writes a new profile.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "game_services")) {
            // rfind from position 0 can match only at the start, so this is a prefix test that
            // leaves the rest of the name open.
            if (entry.path().filename().string().rfind("default.json.corrupt-", 0) == 0) {
                aside.push_back(entry.path());
            }
        }
        // For the empty text, comparing contents alone could not tell a kept file from a missing
        // one. The count proves that it was kept.
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(files_test::readFile(aside[0].string()), text);
        plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
        // No frame has run since the unlock: the profile is written inside the call, and only the
        // report waits.
        EXPECT_EQ(storedAchievement("first_board"), std::make_pair(true, 1.0)) << text;
    }
}

TEST_F(DesktopGameServicesPluginTest, StoredNumbersAreCheckedAgainstTheDefinitions) {
    std::filesystem::create_directories(folder / "game_services");
    // 25 exceeds the total of 10, "retired" and "best_retired" are in no definition, and a
    // negative score is valid.
    writeFile("game_services/default.json",
              R"({"achievements":{"ten_boards":{"progress":25},"retired":{"completed":true}},)"
              R"("leaderboards":{"best_small":"-3","best_retired":"40"}})");
    auto plugin = makeSignedInPlugin();
    // Progress past the total has reached it.
    const engine::ValueMap ten = describe(plugin.get(), "ten_boards");
    EXPECT_DOUBLE_EQ(ten.at("progressComplete").asDouble(), 10.0);
    EXPECT_TRUE(ten.at("completed").asBool());
    EXPECT_EQ(plugin->getProfile().bestScores.at("best_small"), -3);
    // Entries the definitions no longer name are written back as they were.
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
    // The entry had no progress in the file, so it is written back with 0 and stays completed.
    EXPECT_EQ(storedAchievement("retired"), std::make_pair(true, 0.0));
    EXPECT_EQ(makePlugin()->getProfile().bestScores.at("best_retired"), 40);
}

TEST_F(DesktopGameServicesPluginTest, AFailedWriteKeepsTheChangeForFlush) {
    auto plugin = makeSignedInPlugin();
    plugin->callVoid("achievementUnlock", map({{"AchievementId", "first_board"}}));
    const std::string before = files_test::readFile(profilePath());
    ASSERT_FALSE(before.empty());
    // Both the write in submitScore and the retry in flush fail under the limit. The false from
    // flush tells the caller that the score is still waiting to be saved.
    files_test::writeUnderFileSizeLimit(8, [&] {
        plugin->callVoid("submitScore", map({{"LeaderboardId", "best_small"}, {"Score", "50"}}));
        EXPECT_FALSE(plugin->flush());
        return true;
    });
    // Writing over the profile in place would have cut it short here, so a failed write has to
    // leave the old file whole.
    EXPECT_EQ(files_test::readFile(profilePath()), before) << "the earlier profile was damaged";
    // With the limit gone, the waiting score is written without being submitted again.
    EXPECT_TRUE(plugin->flush());
    EXPECT_EQ(makePlugin()->getProfile().bestScores.at("best_small"), 50);
}

}  // namespace
