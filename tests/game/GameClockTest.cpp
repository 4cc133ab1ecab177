// The round clock of Game on the engine's scheduler under "gameTimer".

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"
#include "tests/game/GameFixture.h"

namespace crumbleton {
namespace {

// Drives the scheduler by hand, so the tests decide how much time passes. The callback stores each
// tick as a pair of the new and the previous time, which shows both how many ticks came and what
// they reported.
class GameClockTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scheduler = engine::Director::getInstance()->getScheduler();
        game->timeChangedCallback = [this](float now, float before) {
            ticks.emplace_back(now, before);
        };
    }

    engine::Scheduler* scheduler = nullptr;
    std::vector<std::pair<float, float>> ticks;
};

using Ticks = std::vector<std::pair<float, float>>;

TEST_F(GameClockTest, TicksOnceASecondAfterResume) {
    game->resume();
    EXPECT_TRUE(game->getIsActive());
    EXPECT_TRUE(scheduler->isScheduled("gameTimer", game.get()));
    scheduler->update(0.6f);
    EXPECT_TRUE(ticks.empty()) << "the first tick comes one interval after resume";
    // 0.6 s and 0.4 s together complete the first second, so this update brings the first tick.
    scheduler->update(0.4f);
    scheduler->update(1.0f);
    scheduler->update(1.0f);
    EXPECT_EQ(ticks, (Ticks{{1.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 2.0f}}));
    EXPECT_EQ(game->getTime(), 3.0f);
}

TEST_F(GameClockTest, EachTickAddsOneSecondWhateverTheFrameLength) {
    game->resume();
    // One long update fires two ticks and keeps the remaining 0.5 s, which the next update
    // completes to a third.
    scheduler->update(2.5f);
    scheduler->update(0.5f);
    EXPECT_EQ(ticks, (Ticks{{1.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 2.0f}}));
}

TEST_F(GameClockTest, PauseStopsTheTicks) {
    game->resume();
    scheduler->update(1.0f);
    game->pause();
    EXPECT_FALSE(game->getIsActive());
    EXPECT_FALSE(scheduler->isScheduled("gameTimer", game.get()));
    // Time spent paused is not made up later: after resuming, the clock goes on from 1 to 2.
    scheduler->update(5.0f);
    EXPECT_EQ(ticks, (Ticks{{1.0f, 0.0f}}));
    game->pause();  // repeated calls are harmless
    game->resume();
    scheduler->update(1.0f);
    EXPECT_EQ(ticks, (Ticks{{1.0f, 0.0f}, {2.0f, 1.0f}}));
}

TEST_F(GameClockTest, ResumingTwiceKeepsOneTimer) {
    game->resume();
    scheduler->update(0.5f);
    // The half second already waited is lost, so the first tick comes 1.5 s after the start. A
    // second timer would show up as extra ticks.
    game->resume();
    scheduler->update(0.5f);
    EXPECT_TRUE(ticks.empty()) << "the second resume restarted the interval";
    scheduler->update(0.5f);
    scheduler->update(1.0f);
    EXPECT_EQ(ticks, (Ticks{{1.0f, 0.0f}, {2.0f, 1.0f}}));
}

TEST_F(GameClockTest, ResetStopsTheClockAndZeroesTheTime) {
    game->resume();
    scheduler->update(2.0f);
    game->reset(test::makeShape(test::fullLayout(4, 2), 2));
    EXPECT_EQ(game->getTime(), 0.0f);
    EXPECT_FALSE(game->getIsActive());
    EXPECT_FALSE(scheduler->isScheduled("gameTimer", game.get()));
    scheduler->update(3.0f);
    // Still the two ticks from before the reset: setting the time to zero does not call the
    // callback, and no later tick arrives.
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(GameClockTest, ClearingTheBoardStopsTheClock) {
    // The two A squares are the whole board, so removing this one pair clears it.
    ASSERT_TRUE(test::loadBoard(*game, "A.A"));
    game->resume();
    scheduler->update(1.0f);
    bool cleared = false;
    ASSERT_FALSE(game->removeCells({0, 0}, {2, 0}, false, &cleared).isEmpty());
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(scheduler->isScheduled("gameTimer", game.get()));
    scheduler->update(4.0f);
    // The time stays at the second when the board was cleared, though four more seconds pass.
    EXPECT_EQ(game->getTime(), 1.0f);
}

TEST_F(GameClockTest, AGameThatGoesAwayTakesItsTimerWithIt) {
    game->resume();
    game = nullptr;
    // Dropping the fixture's reference may not be enough, as the pool can hold another one.
    // Clearing it makes sure the game is gone before the scheduler runs.
    engine::AutoreleasePool::getInstance()->clear();
    // A timer left behind would call into the deleted game here (caught by the sanitizers).
    scheduler->update(3.0f);
    EXPECT_TRUE(ticks.empty());
}

}  // namespace
}  // namespace crumbleton
