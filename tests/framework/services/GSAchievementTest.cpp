/*
 * Checks how an achievement record is filled from a parsed JSON map and how it works out its
 * percentage. Records are made from JSON text through one helper, which gives null when the map is
 * refused. The percentage test sets the progress fields directly instead, so it can use NaN and
 * infinity, which JSON cannot express.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/services/GSAchievement.h"
#include "framework/settings/OJson.h"

namespace {

using framework::GSAchievement;

// The parsed value stays in a local, so the map handed on remains alive until the record has been
// made.
engine::RefPtr<GSAchievement> fromJson(const std::string& text) {
    const engine::Value parsed = framework::OJson::parseString(text);
    return GSAchievement::createWithMap(parsed.asValueMap());
}

TEST(GSAchievementTest, AFullMapFillsEveryField) {
    auto achievement = fromJson(
        R"({"identifier":"first","title":"Sweet start","unachieved_description":"Clear a board",)"
        R"("achieved_description":"You cleared a board","points":10,"completed":true,)"
        R"("progressComplete":1,"progressTotal":1.5})");
    ASSERT_NE(achievement, nullptr);
    EXPECT_EQ(achievement->getIdentifier(), "first");
    EXPECT_EQ(achievement->getTitle(), "Sweet start");
    EXPECT_EQ(achievement->getUnachievedDescription(), "Clear a board");
    EXPECT_EQ(achievement->getAchievedDescription(), "You cleared a board");
    EXPECT_EQ(achievement->getPoints(), 10);
    EXPECT_TRUE(achievement->getCompleted());
    // The JSON gives 1 without a fraction, and it is accepted for a floating-point field just as
    // 1.5 is.
    EXPECT_DOUBLE_EQ(achievement->getProgressComplete(), 1.0);
    EXPECT_DOUBLE_EQ(achievement->getProgressTotal(), 1.5);
}

TEST(GSAchievementTest, MissingOrMistypedValuesTakeTheirDefaults) {
    // Values are not converted between kinds: the text "10" is not read as ten points, nor 1 as
    // completed. Points must also be a whole number that fits an int, so 2.5 is not cut to 2, and
    // 1e12 gives 0 as well.
    const std::vector<std::string> maps = {
        R"({"identifier":"x"})",
        R"({"identifier":"x","title":3,"unachieved_description":null,"achieved_description":[],)"
        R"("points":"10","completed":1,"progressComplete":"1","progressTotal":true})",
        R"({"identifier":"x","points":2.5})",
        R"({"identifier":"x","points":1e12})",
    };
    for (const std::string& text : maps) {
        auto achievement = fromJson(text);
        ASSERT_NE(achievement, nullptr) << text;
        EXPECT_EQ(achievement->getTitle(), "<N/A>") << text;
        EXPECT_EQ(achievement->getUnachievedDescription(), "<N/A>") << text;
        EXPECT_EQ(achievement->getAchievedDescription(), "<N/A>") << text;
        EXPECT_EQ(achievement->getPoints(), 0) << text;
        EXPECT_FALSE(achievement->getCompleted()) << text;
        EXPECT_EQ(achievement->getProgressComplete(), 0.0) << text;
        EXPECT_EQ(achievement->getProgressTotal(), 0.0) << text;
    }
    // The identifier is the one required key: when it is absent or empty, no record is made.
    EXPECT_EQ(fromJson(R"({"title":"no id"})"), nullptr);
    EXPECT_EQ(fromJson(R"({"identifier":""})"), nullptr);
}

TEST(GSAchievementTest, InitWithMapReplacesEveryFieldOfAnExistingRecord) {
    auto achievement = fromJson(R"({"identifier":"x","title":"T","points":4,"completed":true})");
    ASSERT_NE(achievement, nullptr);
    // The update holds only the identifier, so the title "T", the 4 points and the completed flag
    // have to fall back to their defaults instead of surviving from the first map.
    const engine::Value update = framework::OJson::parseString(R"({"identifier":"x"})");
    EXPECT_TRUE(achievement->initWithMap(update.asValueMap()));
    EXPECT_EQ(achievement->getTitle(), "<N/A>");
    EXPECT_EQ(achievement->getPoints(), 0);
    EXPECT_FALSE(achievement->getCompleted());
}

TEST(GSAchievementTest, PercentCompleteIsClampedAndNeverNaN) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double complete, total;
        bool completed;
        double percent;
    };
    // With a usable total the result is complete / total * 100, held within 0 to 100: 1 of 4 gives
    // 25, 15 of 10 gives 100, -2 of 10 gives 0. With a zero, negative or non-finite total, or a
    // non-finite progress, the completed flag decides between 100 and 0. In the last case both
    // inputs are finite but the quotient overflows, and the result is still 100.
    const std::vector<Case> cases = {
        {1, 4, false, 25},      {3, 3, true, 100},       {0, 10, false, 0},
        {15, 10, false, 100},   {-2, 10, false, 0},      {0, 0, false, 0},
        {0, 0, true, 100},      {5, 0, false, 0},        {1, -4, false, 0},
        {1, -4, true, 100},     {kNaN, 4, false, 0},     {kNaN, 4, true, 100},
        {1, kNaN, false, 0},    {1, kInfinity, true, 100}, {kInfinity, 4, false, 0},
        {1e308, 1e-308, false, 100},
    };
    for (const Case& test : cases) {
        auto achievement = engine::RefPtr<GSAchievement>(GSAchievement::create());
        achievement->setProgressComplete(test.complete);
        achievement->setProgressTotal(test.total);
        achievement->setCompleted(test.completed);
        const double percent = achievement->getPercentComplete();
        // Checked on its own so that a NaN is reported as such, apart from a merely wrong
        // percentage.
        EXPECT_FALSE(std::isnan(percent));
        EXPECT_DOUBLE_EQ(percent, test.percent)
            << test.complete << " of " << test.total << (test.completed ? ", completed" : "");
    }
}

}  // namespace
