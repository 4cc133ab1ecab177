// The board view taken off the stage and put back, as the game screen does around popups and
// transitions: with or without cleanup, a pending pair removal and a shuffle flight still end
// as they would have on the stage.

#include <gtest/gtest.h>

#include <vector>

#include "CellsGridTestSupport.h"
#include "board/Path.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Game.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::Game;
using crumbleton::IntegerPoint;
using crumbleton::RemoveCellPath;

constexpr int kColumns = 4;
constexpr int kRows = 3;

// Every square moves one column to the right, the last column to the first.
Game::ShakeResult rotateColumns() {
    Game::ShakeResult moves;
    for (int32_t x = 0; x < kColumns; ++x) {
        for (int32_t y = 0; y < kRows; ++y) {
            moves[IntegerPoint(x, y)] = IntegerPoint((x + 1) % kColumns, y);
        }
    }
    return moves;
}

struct OffStageCase {
    const char* name;
    bool cleanup;         ///< how the grid is taken off its parent
    float beforeLeaving;  ///< seconds the animation runs on the stage before the grid leaves
};

// Waiting to be eaten (0.3 s) and being eaten (0.9 s), each leaving with and without cleanup.
const OffStageCase kOffStageCases[] = {
    {"waiting, cleaned up", true, 0.3f},
    {"waiting, kept", false, 0.3f},
    {"being eaten, cleaned up", true, 0.9f},
    {"being eaten, kept", false, 0.9f},
};

class CellsGridOffStageTest : public CellsGridTest {
protected:
    // Takes the grid off the scene as `c` says, runs a second of the clock without it and puts
    // it back.
    void leaveAndComeBack(const OffStageCase& c) {
        run(c.beforeLeaving);
        grid->removeFromParent(c.cleanup);
        EXPECT_FALSE(grid->isRunning());
        run(1.0f);
        scene->addChild(grid.get());
        EXPECT_TRUE(grid->isRunning());
    }

    engine::RefPtr<CellsGrid> grid;
};

TEST_F(CellsGridOffStageTest, APendingPairRemovalEatsThePairAndClearsItsLine) {
    const IntegerPoint p(0, 0);
    const IntegerPoint q(2, 2);
    for (const OffStageCase& c : kOffStageCases) {
        SCOPED_TRACE(c.name);
        grid = gridOn(kPicnicBackground, rectangleLayout(kColumns, kRows));
        ASSERT_TRUE(grid);
        const engine::RefPtr<Cell> first = grid->getCell(p);
        const engine::RefPtr<Cell> second = grid->getCell(q);
        grid->removePair(p, q, line({p, {0, 2}, q}), true);
        leaveAndComeBack(c);

        run(2.0f);  // long enough for a removal, its line and its burst, wherever they were
        EXPECT_EQ(grid->getCell(p), nullptr);
        EXPECT_EQ(grid->getCell(q), nullptr);
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_EQ(second->getParent(), nullptr);
        EXPECT_TRUE(grid->getRemovePairTimerKeys().empty());
        EXPECT_TRUE(grid->getPaths().empty());
        EXPECT_EQ(childrenOf<crumbleton::Path>(grid.get()), 0u);
        EXPECT_EQ(childrenOf<engine::ParticleSystem>(grid.get()), 0u);
        // The other candies are as they were: on the board, unselected, fully shown.
        const std::vector<Cell*> rest = cellChildren(grid.get());
        EXPECT_EQ(rest.size(), static_cast<std::size_t>(kColumns * kRows - 2));
        for (const Cell* cell : rest) {
            EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
            EXPECT_EQ(cell->getOpacity(), 255);
        }
        grid->removeFromParent(true);
    }
}

TEST_F(CellsGridOffStageTest, AFlightLandsEveryCandyOnItsNewSquare) {
    struct FlightCase {
        OffStageCase offStage;
        bool flyBeforeLeaving;  ///< the flight starts before the grid leaves, or after it is back
    };
    const FlightCase cases[] = {
        {{"in flight, cleaned up", true, 1.2f}, true},
        {{"in flight, kept", false, 1.2f}, true},
        {{"flying after coming back, cleaned up", true, 0.0f}, false},
        {{"flying after coming back, kept", false, 0.0f}, false},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.offStage.name);
        grid = gridOn(kShopBackground, rectangleLayout(kColumns, kRows));
        ASSERT_TRUE(grid);
        std::vector<engine::RefPtr<Cell>> before;
        for (int32_t x = 0; x < kColumns; ++x) {
            for (int32_t y = 0; y < kRows; ++y) {
                before.emplace_back(grid->getCell({x, y}));
            }
        }
        if (c.flyBeforeLeaving) {
            grid->animateCellsShake(rotateColumns());
        }
        leaveAndComeBack(c.offStage);
        if (!c.flyBeforeLeaving) {
            grid->animateCellsShake(rotateColumns());
        }
        EXPECT_TRUE(grid->isShaking());

        run(3.2f);
        EXPECT_FALSE(grid->isShaking());
        EXPECT_TRUE(grid->getIsInteractive());
        for (int32_t x = 0; x < kColumns; ++x) {
            for (int32_t y = 0; y < kRows; ++y) {
                const IntegerPoint to((x + 1) % kColumns, y);
                const Cell* cell = before[static_cast<std::size_t>(x * kRows + y)].get();
                EXPECT_EQ(grid->getCell(to), cell) << to.toString();
                EXPECT_EQ(cell->getPosition(), grid->getPositionOfCell(to)) << to.toString();
            }
        }
        grid->removeFromParent(true);
    }
}

}  // namespace
}  // namespace boardtest
