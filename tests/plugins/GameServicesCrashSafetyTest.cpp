#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "DesktopGameServicesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "plugins/desktop/DesktopGameServicesPlugin.h"
#include "support/KillMidWrite.h"

namespace {

constexpr int kKills = 30;

class GameServicesCrashSafetyTest : public gstest::DesktopGameServicesFixture {
protected:
    // The child: signs in and, until it is killed, submits a better score and moves an
    // achievement on after every save, each change saved at once. It writes one byte to
    // `ready` after its first save.
    [[noreturn]] void saveForever(int ready) {
        ::alarm(10);  // never outlive a parent that stopped waiting
        engine::setLogSink([](const char*) {});
        auto plugin = makePlugin();
        plugin->logIn();
        engine::MainThreadQueue::getInstance()->runQueued();
        const auto best = plugin->getProfile().bestScores.find("best_small");
        std::int64_t score = best == plugin->getProfile().bestScores.end() ? 0 : best->second;
        bool told = false;
        for (;;) {
            ++score;
            plugin->callVoid("submitScore", map({{"LeaderboardId", "best_small"},
                                                 {"Score", std::to_string(score)}}));
            plugin->callVoid("achievementSetProgress",
                             map({{"AchievementId", "ten_boards"},
                                  {"ProgressComplete", std::to_string(score % 10)}}));
            engine::MainThreadQueue::getInstance()->clear();
            if (!told) {
                told = ::write(ready, "x", 1) == 1;
            }
        }
    }

    // Reads the profile as a new plugin does and returns its best score (0 before the first
    // save); a torn file would be reported unreadable.
    std::int64_t storedBest() {
        lines().clear();
        auto plugin = makePlugin();
        EXPECT_FALSE(logged("unreadable")) << "torn profile";
        const auto best = plugin->getProfile().bestScores.find("best_small");
        return best == plugin->getProfile().bestScores.end() ? 0 : best->second;
    }
};

// A process killed at random moments while it saves leaves the profile as it was before or
// after a save, never torn.
TEST_F(GameServicesCrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewProfile) {
    ::srand48(20260117);
    std::int64_t stored = storedBest();
    for (int kill = 0; kill < kKills; ++kill) {
        const testsupport::KillRound round =
            testsupport::forkWriteAndKill([this](int ready) { saveForever(ready); }, 3000);
        ASSERT_TRUE(round.started) << "the child never completed a save";
        ASSERT_TRUE(round.killed) << "status " << round.status;

        const std::int64_t now = storedBest();
        ASSERT_GT(now, stored) << "after kill " << kill;
        stored = now;
    }
}

}  // namespace
