#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "framework/metrics/AchievementsManager.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricTime.h"
#include "framework/metrics/MetricsManager.h"
#include "framework/metrics/MetricsSerialization.h"
#include "framework/services/GameServicesManager.h"
#include "framework/settings/OJson.h"
#include "support/KillMidWrite.h"

namespace {

using engine::Value;
using framework::AchievementsManager;
using framework::Metric;
using framework::MetricsManager;
using framework::MetricTime;

constexpr int kKills = 60;
constexpr int kBallastMetrics = 200;

// The metrics the child counts with: "pairs" +1, "points" +3 and "played" +0.5 per round,
// so every round keeps points = 3 × pairs and played = pairs / 2; and ballast that makes
// each save long enough to be killed in the middle of.
void addCountingMetrics(AchievementsManager* achievements) {
    achievements->addMetric(Metric::create("pairs"));
    achievements->addMetric(Metric::create("points"));
    achievements->addMetric(MetricTime::create("played", 0.0f, 1.0f));
    for (int i = 0; i < kBallastMetrics; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ballast-%03d", i);
        achievements->addMetric(Metric::create(name, Value(std::string(100, 'b'))));
    }
}

// The child: restores what is stored and then, until it is killed, counts a round and saves,
// writing one byte to `saves` after each completed save.
[[noreturn]] void countAndSaveForever(int saves) {
    ::alarm(10);  // never outlive a parent that stopped waiting
    engine::setLogSink([](const char*) {});
    AchievementsManager::destroyInstance();
    AchievementsManager* achievements = AchievementsManager::getInstance();
    achievements->setAutosaveInterval(0.0f);
    addCountingMetrics(achievements);
    achievements->loadMetricsFromFile();
    for (;;) {
        achievements->incrementMetric("pairs");
        achievements->incrementMetric("points", Value(3));
        achievements->incrementMetric("played", Value(0.5f));
        if (achievements->saveMetricsToFile() && ::write(saves, "s", 1) != 1) {
            ::_exit(3);
        }
    }
}

// What a file held: whether it loaded, and its counters.
struct Stored {
    bool loaded = false;
    int pairs = 0;
    int points = 0;
    double played = 0.0;
};

class AchievementsCrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir / "data");
        AchievementsManager::destroyInstance();
    }
    void TearDown() override {
        AchievementsManager::destroyInstance();
        framework::GameServicesManager::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    // Reads the data file as the manager would restore it.
    Stored readStored() const {
        Stored stored;
        const Value root =
            framework::OJson::parseString(files_test::readFile(dir / "data/ach_metrics.json"));
        engine::RefPtr<MetricsManager> metrics = MetricsManager::create();
        if (root.getType() != Value::Type::MAP ||
            !deserializeMetrics(*metrics, root.asValueMap(), false)) {
            return stored;
        }
        Metric* pairs = metrics->getMetric("pairs");
        Metric* points = metrics->getMetric("points");
        Metric* played = metrics->getMetric("played");
        stored.loaded = pairs != nullptr && points != nullptr && played != nullptr &&
                        metrics->getMetrics().size() == 3 + kBallastMetrics;
        if (stored.loaded) {
            stored.pairs = pairs->getValue().asInt();
            stored.points = points->getValue().asInt();
            stored.played = played->getValue().asDouble();
        }
        return stored;
    }

    // The names in the data folder other than the data file.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> stray;
        for (const std::string& name : files_test::listDirectory(dir / "data")) {
            if (name != "ach_metrics.json") {
                stray.push_back(name);
            }
        }
        return stray;
    }

    files_test::TempDir dir;
};

// A process killed at random moments while it saves leaves a data file that loads whole, and
// whose counters never go back.
TEST_F(AchievementsCrashSafetyTest, AKilledSaveLeavesAFileThatLoadsAndNeverGoesBack) {
    ASSERT_EQ(testsupport::threadCount(), 1) << "forking needs a single-threaded process";
    std::filesystem::create_directories(dir / "data");
    ::srand48(20270101);
    int kills = 0;
    int failedLoads = 0;
    int wentDown = 0;
    long savesCompleted = 0;
    Stored previous{true, 0, 0, 0.0};
    for (int round = 0; round < kKills; ++round) {
        // Up to 30 ms after the first save: a save with its fsyncs can take several
        // milliseconds (more under the sanitizers), and the kills must also land in later ones.
        const testsupport::KillRound killed =
            testsupport::forkWriteAndKill([](int ready) { countAndSaveForever(ready); }, 30000);
        ASSERT_TRUE(killed.started) << "the child never completed a save";
        ASSERT_TRUE(killed.killed) << "child status " << killed.status;
        ++kills;
        savesCompleted += killed.reports;

        const Stored now = readStored();
        if (!now.loaded) {
            ++failedLoads;
            ADD_FAILURE() << "the file did not load after kill " << kills;
            continue;
        }
        if (now.pairs < previous.pairs || now.points < previous.points ||
            now.played < previous.played) {
            ++wentDown;
            ADD_FAILURE() << "went down after kill " << kills << ": " << now.pairs << " after "
                          << previous.pairs;
        }
        EXPECT_EQ(now.points, 3 * now.pairs) << "after kill " << kills;
        EXPECT_DOUBLE_EQ(now.played, now.pairs / 2.0) << "after kill " << kills;
        previous = now;
    }
    // Leftover temporary files of killed saves are not the data file; nothing was moved
    // aside as unreadable.
    for (const std::string& name : strayFiles()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
    }

    std::printf(
        "kills: %d, files that failed to load: %d, values that went down: %d, saves "
        "completed: %ld, last pairs: %d\n",
        kills, failedLoads, wentDown, savesCompleted, previous.pairs);
    RecordProperty("kills", kills);
    RecordProperty("failed_loads", failedLoads);
    RecordProperty("went_down", wentDown);
    RecordProperty("saves_completed", static_cast<int>(savesCompleted));
    EXPECT_GE(kills, 50);
    EXPECT_EQ(failedLoads, 0);
    EXPECT_EQ(wentDown, 0);
    EXPECT_GT(previous.pairs, kKills);
}

}  // namespace
