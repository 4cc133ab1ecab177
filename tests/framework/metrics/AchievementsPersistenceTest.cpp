/*
 * Checks how AchievementsManager writes its metrics to a JSON file and reads them back, using a
 * real folder and a clock that the tests move by hand. A change sets a mark, a successful save
 * clears it, and the timer saves only while the mark is set. Destroying the instance stands in for
 * a restart: the next achievements() call gives a new manager that knows only what is added or
 * loaded. The failure tests make sure that neither a failed save nor an unreadable file costs
 * stored data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AchievementsTestSupport.h"
#include "engine/base/Value.h"
#include "framework/metrics/AchievementsManager.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricTime.h"
#include "framework/settings/OJson.h"

namespace {

using engine::Value;
using framework::AchievementsManager;
using framework::Metric;
using framework::MetricTime;

class AchievementsPersistenceTest : public metricstest::AchievementsFixture {
protected:
    std::string dataFile() const { return dir / "data/ach_metrics.json"; }

    // The names in the data folder that start with the data file's name and ".corrupt-".
    std::vector<std::string> corruptFiles() const {
        std::vector<std::string> found;
        for (const std::string& name : files_test::listDirectory(dir / "data")) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (name.rfind("ach_metrics.json.corrupt-", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    // Moves the director on by `dt` seconds at once. The autosave timer and the time metrics both
    // follow it, so no test has to wait.
    static void step(float dt) { engine::Director::getInstance()->step(dt); }
};

TEST_F(AchievementsPersistenceTest, SavedMetricsComeBackAndTimeMetricsKeepTheirClass) {
    EXPECT_EQ(achievements()->getDataFile(), dataFile());
    achievements()->addMetric(Metric::create(3, "pairs"));
    achievements()->addMetric(MetricTime::create("played", 0.0f, 1.0f));
    achievements()->incrementMetric("pairs", Value(4));
    // This second adds 1.0 to "played", the value looked for after loading.
    step(1.0f);
    ASSERT_TRUE(achievements()->saveMetricsToFile());
    EXPECT_FALSE(achievements()->hasUnsavedChanges());

    AchievementsManager::destroyInstance();
    // Only "played" is added before loading. "pairs" has to be rebuilt from the file, with its
    // value 4 and tag 3, while "played" must stay a MetricTime and not turn into a plain Metric.
    achievements()->addMetric(MetricTime::create("played", 0.0f, 1.0f));
    ASSERT_TRUE(achievements()->loadMetricsFromFile());

    auto* played = dynamic_cast<MetricTime*>(achievements()->getMetric("played"));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getValue().asFloat(), 1.0f);
    Metric* pairs = achievements()->getMetric("pairs");
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->getValue(), Value(4));
    EXPECT_EQ(pairs->getTag(), 3);
}

TEST_F(AchievementsPersistenceTest, AFailedSaveKeepsTheChangedMarkAndTheNextTickSaves) {
    // Saving does not create the missing folder, so saves fail until the test makes it.
    achievements()->setDataFile(dir / "missing-folder/ach_metrics.json");
    achievements()->addMetric(Metric::create("pairs"));
    achievements()->incrementMetric("pairs");

    EXPECT_FALSE(achievements()->saveMetricsToFile());
    EXPECT_TRUE(achievements()->hasUnsavedChanges());
    EXPECT_TRUE(logged("stay marked as changed"));

    // The first tick fails as well; once the folder exists the next one saves.
    step(AchievementsManager::kDefaultAutosaveInterval);
    EXPECT_TRUE(achievements()->hasUnsavedChanges());
    std::filesystem::create_directories(dir / "missing-folder");
    step(AchievementsManager::kDefaultAutosaveInterval);
    EXPECT_FALSE(achievements()->hasUnsavedChanges());
    const Value saved = framework::OJson::parseString(
        files_test::readFile(dir / "missing-folder/ach_metrics.json"));
    ASSERT_EQ(saved.getType(), Value::Type::MAP);
    EXPECT_EQ(saved.asValueMap().at("metrics").asValueVector().at(0).asValueMap().at("value"),
              Value(1));
}

TEST_F(AchievementsPersistenceTest, AFailedSaveLeavesTheEarlierFileWhole) {
    achievements()->addMetric(Metric::create("pairs"));
    achievements()->incrementMetric("pairs");
    ASSERT_TRUE(achievements()->saveMetricsToFile());
    // The bytes are kept for comparison; the increment that follows makes the next complete save
    // differ from them.
    const std::string before = files_test::readFile(dataFile());
    achievements()->incrementMetric("pairs");

    // A disk that takes no more than a few bytes.
    EXPECT_FALSE(files_test::writeUnderFileSizeLimit(
        8, [] { return AchievementsManager::getInstance()->saveIfChanged(); }));

    // Neither side is lost: the old file is complete and the new value is still marked, so the
    // retry without the limit writes it.
    EXPECT_TRUE(achievements()->hasUnsavedChanges());
    EXPECT_EQ(files_test::readFile(dataFile()), before);
    EXPECT_TRUE(achievements()->saveIfChanged());
    EXPECT_NE(files_test::readFile(dataFile()), before);
}

TEST_F(AchievementsPersistenceTest, TheTimerSavesOnlyWhatChanged) {
    achievements()->setAutosaveInterval(2.0f);
    step(2.0f);
    EXPECT_FALSE(std::filesystem::exists(dataFile())) << "nothing had changed";

    achievements()->addMetric(Metric::create("pairs"));
    // Adding a metric counts as a change. Half of the 2 second interval passes here, and the save
    // comes with the second half.
    step(1.0f);
    EXPECT_FALSE(std::filesystem::exists(dataFile()));
    step(1.0f);
    ASSERT_TRUE(std::filesystem::exists(dataFile()));

    // With the file gone, its return would reveal a save that no change had asked for.
    std::filesystem::remove(dataFile());
    step(2.0f);
    EXPECT_FALSE(std::filesystem::exists(dataFile())) << "saved again without a change";

    // An interval of 0 turns the timer off, but changes are still marked, so saveIfChanged can
    // write them on request.
    achievements()->setAutosaveInterval(0.0f);
    achievements()->incrementMetric("pairs");
    step(10.0f);
    EXPECT_FALSE(std::filesystem::exists(dataFile())) << "the timer was off";
    EXPECT_TRUE(achievements()->saveIfChanged());
    EXPECT_TRUE(std::filesystem::exists(dataFile()));
}

TEST_F(AchievementsPersistenceTest, TheTimerGoesWithTheManager) {
    achievements()->addMetric(Metric::create("pairs"));
    ASSERT_TRUE(achievements()->hasUnsavedChanges());

    // Destroying the manager does not save, so a marked change is lost unless the caller saves
    // first. The two full intervals after it show that no timer is left running.
    AchievementsManager::destroyInstance();
    step(AchievementsManager::kDefaultAutosaveInterval);
    step(AchievementsManager::kDefaultAutosaveInterval);

    EXPECT_FALSE(std::filesystem::exists(dataFile()));
}

TEST_F(AchievementsPersistenceTest, AnUnreadableFileIsMovedAsideAndNotWrittenOver) {
    // Three ways to be unreadable: JSON cut short, a root that is an array, and a map without
    // "metrics".
    const char* contents[] = {"{\"metrics\": [", "[1, 2]", "{\"other\": 1}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        // The folder is emptied so that the one file counted aside belongs to this round; the log
        // is cleared below for the same reason.
        std::filesystem::remove_all(dir / "data");
        files_test::writeFile(dataFile(), content);
        AchievementsManager::destroyInstance();
        lines().clear();
        achievements()->addMetric(Metric::create("pairs", Value(2)));

        EXPECT_FALSE(achievements()->loadMetricsFromFile());

        // A refused load leaves the metrics already in the manager untouched.
        EXPECT_EQ(achievements()->getMetric("pairs")->getValue(), Value(2));
        const std::vector<std::string> aside = corruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(files_test::readFile(dir / ("data/" + aside[0])), content);
        EXPECT_TRUE(logged("moved aside to"));
        EXPECT_FALSE(std::filesystem::exists(dataFile()));

        // Saving writes a new file and keeps the one aside.
        ASSERT_TRUE(achievements()->saveMetricsToFile());
        EXPECT_TRUE(std::filesystem::exists(dataFile()));
        EXPECT_EQ(corruptFiles().size(), 1u);
    }
}

TEST_F(AchievementsPersistenceTest, AMissingOrEmptyFileRestoresNothingAndIsNoError) {
    achievements()->addMetric(Metric::create("pairs", Value(2)));
    EXPECT_FALSE(achievements()->loadMetricsFromFile());
    // An empty file is treated like a missing one: the load returns false, but nothing is moved
    // aside, in contrast to malformed content.
    files_test::writeFile(dataFile(), "");
    EXPECT_FALSE(achievements()->loadMetricsFromFile());

    EXPECT_TRUE(corruptFiles().empty());
    EXPECT_EQ(achievements()->getMetric("pairs")->getValue(), Value(2));
}

}  // namespace
