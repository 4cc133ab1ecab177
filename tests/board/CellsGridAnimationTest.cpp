// The board view's animations on the virtual clock: a removed pair with its line and its keyed
// timer, cleaning while a removal waits, and the shuffle flight.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "board/Path.h"
#include "engine/base/Scheduler.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Game.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::Game;
using crumbleton::IntegerPoint;
using crumbleton::RemoveCellPath;

// --- Pair removal ----------------------------------------------------------------------------

class CellsGridRemovalTest : public CellsGridTest {
protected:
    // Starts from a full 4 x 3 board of 12 cells. A fatal failure here makes GoogleTest skip the
    // test body, so the tests can use grid, first and second without checking them again.
    void SetUp() override {
        CellsGridTest::SetUp();
        grid = gridOn(kPicnicBackground, rectangleLayout(4, 3));
        ASSERT_NE(grid, nullptr);
        first = grid->getCell(p);
        second = grid->getCell(q);
        ASSERT_TRUE(first && second);
    }
    // The cells are let go before the base class empties the texture caches and destroys the file
    // utilities.
    void TearDown() override {
        first = nullptr;
        second = nullptr;
        CellsGridTest::TearDown();
    }
    const IntegerPoint p{0, 0};
    const IntegerPoint q{2, 2};
    // Spells out p and then q, so it has to be changed together with them.
    const std::string key = "removePair_0,0-2,2";
    CellsGrid* grid = nullptr;
    engine::RefPtr<Cell> first;
    engine::RefPtr<Cell> second;
};

TEST_F(CellsGridRemovalTest, ShowsTheLineThenEatsBothCellsUnderTheTimerKey) {
    // The line starts at p, turns at (0, 2) and ends at q; its ends are the two squares being
    // removed.
    grid->removePair(p, q, line({p, {0, 2}, q}), true);

    // Both cells stop taking touches at once, though they stay on their squares until the timer
    // fires. Otherwise a cell already promised to this pair could be picked for another.
    EXPECT_FALSE(first->getTouchable());
    EXPECT_FALSE(second->getTouchable());
    EXPECT_TRUE(first->getSelected());
    EXPECT_TRUE(second->getSelected());
    ASSERT_EQ(grid->getPaths().size(), 1u);
    crumbleton::Path* shown = grid->getPaths().at(0);
    EXPECT_EQ(shown->getParent(), grid);
    EXPECT_EQ(shown->getLocalZOrder(), CellsGrid::kPathZOrder);
    EXPECT_EQ(shown->getPosition(), grid->getPositionOfCell(p));
    EXPECT_EQ(grid->getRemovePairTimerKeys(), std::vector<std::string>{key});
    EXPECT_TRUE(grid->isScheduled(key));

    // This run and the next bracket the timer, which must fire between 0.6 and 0.8 seconds,
    // instead of aiming at the exact frame.
    run(0.6f);  // still waiting: the squares hold their cells
    EXPECT_EQ(grid->getCell(p), first.get());
    EXPECT_EQ(grid->getCell(q), second.get());

    run(0.2f);  // eaten: the squares are empty, the line fades on its own
    EXPECT_EQ(grid->getCell(p), nullptr);
    EXPECT_EQ(grid->getCell(q), nullptr);
    EXPECT_TRUE(grid->getPaths().empty());
    EXPECT_TRUE(grid->getRemovePairTimerKeys().empty());
    EXPECT_FALSE(grid->isScheduled(key));
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(grid), 2u);
    // Emptying the square and removing the node are separate steps: the grid forgets the cell when
    // the eating begins, while the node remains a child until it has shrunk.
    EXPECT_EQ(first->getParent(), grid);  // still shrinking

    run(0.8f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(childrenOf<crumbleton::Path>(grid), 0u);
    // Twelve cells less the eaten pair.
    EXPECT_EQ(cellChildren(grid).size(), 10u);
}

TEST_F(CellsGridRemovalTest, WithoutAnimationTheCellsGoAtOnceAndNothingWaits) {
    grid->removePair(p, q, line({p, {0, 2}, q}), false);
    EXPECT_EQ(grid->getCell(p), nullptr);
    EXPECT_EQ(grid->getCell(q), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(grid->getPaths().empty());
    EXPECT_TRUE(grid->getRemovePairTimerKeys().empty());
    EXPECT_FALSE(grid->isScheduled(key));
}

TEST_F(CellsGridRemovalTest, CleanCancelsAPendingRemovalSoNothingIsEatenAfterwards) {
    grid->removePair(p, q, line({p, {0, 2}, q}), true);
    // clean() takes the line out of getPaths() while it is still fading, so the test keeps its own
    // reference to follow it to the end.
    engine::RefPtr<crumbleton::Path> shown = grid->getPaths().at(0);
    // Well before the timer is due, so the removal is still pending when clean() runs.
    run(0.3f);

    grid->clean();
    EXPECT_FALSE(grid->isScheduled(key));
    EXPECT_TRUE(grid->getRemovePairTimerKeys().empty());
    EXPECT_TRUE(grid->getPaths().empty());
    EXPECT_TRUE(cellChildren(grid).empty());
    for (uint32_t x = 0; x < 4; ++x) {
        for (uint32_t y = 0; y < 3; ++y) {
            EXPECT_EQ(grid->getCell(square(x, y)), nullptr);
        }
    }
    EXPECT_EQ(shown->getParent(), grid);  // fading out

    // A new round fills the same squares; the cancelled removal must not eat them.
    grid->setCellType(p, 1);
    grid->setCellType(q, 2);
    // Runs past the moment the cancelled timer would have fired, and long enough for the line to
    // finish fading.
    run(1.5f);
    EXPECT_NE(grid->getCell(p), nullptr);
    EXPECT_NE(grid->getCell(q), nullptr);
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(grid), 0u);
    EXPECT_EQ(shown->getParent(), nullptr);
}

TEST_F(CellsGridRemovalTest, AReplacedSquareKeepsItsNewCellWhenTheRemovalFires) {
    grid->removePair(p, q, line({p, {0, 2}, q}), true);
    // Puts another cell on p while the removal waits. When the timer fires it must recognise that
    // this is not the cell it was started for and leave it alone.
    grid->setCellType(p, 3);
    Cell* replacement = grid->getCell(p);
    run(0.8f);
    EXPECT_EQ(grid->getCell(p), replacement);
    EXPECT_EQ(replacement->getParent(), grid);
    EXPECT_EQ(grid->getCell(q), nullptr);
    // One burst, from q; the replaced square gives none.
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(grid), 1u);
}

TEST_F(CellsGridTest, TheLineStandsHalfACandyHigherWhenCandiesStandOnTheMiddleLine) {
    CellsGrid* grid = gridOn(kShopBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    crumbleton::Path* shown = grid->showRemoveCellPath(line({{1, 0}, {3, 0}}), false);
    ASSERT_NE(shown, nullptr);
    const engine::Vec2 at = grid->getPositionOfCell({1, 0});
    EXPECT_FLOAT_EQ(shown->getPosition().x, at.x);
    // The removal test expects the line exactly at the cell's position on the picnic background.
    // Here it is raised by half the candy's height, to run through the middle of candies that
    // stand on the line.
    EXPECT_FLOAT_EQ(shown->getPosition().y,
                    at.y + gameField->getCellsSet()->getCellSize().height / 2.0f);
    // An empty path has no first square to be placed at, so no node is made.
    EXPECT_EQ(grid->showRemoveCellPath(RemoveCellPath{}, false), nullptr);
}

// --- Shuffle flight --------------------------------------------------------------------------

// Every occupied square moves one column to the right, the last column to the first.
Game::ShakeResult rotateColumns(uint32_t width, uint32_t height) {
    Game::ShakeResult moves;
    for (uint32_t x = 0; x < width; ++x) {
        for (uint32_t y = 0; y < height; ++y) {
            // With a width of 4, (3, 1) goes to (0, 1). No two squares share a target, so the
            // moves form a complete permutation.
            moves[IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y))] =
                IntegerPoint(static_cast<int32_t>((x + 1) % width), static_cast<int32_t>(y));
        }
    }
    return moves;
}

// The parameter is whether the grid takes touches before the flight; landing has to restore that
// state and not simply switch touches on.
class CellsGridShakeTest : public CellsGridTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CellsGridShakeTest, EveryCandyReachesTheSquareTheRulesGaveIt) {
    const bool interactive = GetParam();
    // A fixed seed makes whatever is drawn from the C library's 48-bit generator repeat from run
    // to run.
    srand48(7);
    // Made without cells, as the squares are filled below from the deal of the rules.
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(6, 4), 4, false);
    ASSERT_NE(grid, nullptr);
    engine::RefPtr<Game> game = Game::create();
    game->reset(gameField->getShape());
    // Asks the game at the time of the call, so the same lambda gives the deal now and the
    // shuffled board after shakeCells(). A negative result means an empty square.
    auto dealt = [&](int32_t x, int32_t y) {
        return gameField->gameCellTypeToSkinCellType(game->getCellType(x, y));
    };
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            grid->setCellType({x, y}, dealt(x, y));
        }
    }
    // Take a few pairs out of the rules so that some squares are empty.
    for (int i = 0; i < 3; ++i) {
        const RemoveCellPath pair = game->findAvailablePair();
        ASSERT_FALSE(pair.isEmpty());
        // Applied to the view and the rules alike so that they stay in step. Three pairs empty 6
        // of the 24 squares, leaving 18 candies to fly.
        grid->removePair(pair.getFirstPoint(), pair.getLastPoint(), pair, false);
        game->removeCells(pair.getFirstPoint(), pair.getLastPoint(), false);
    }
    // Remembers which node stood where, because the grid's squares are emptied during the flight.
    // The loops below dereference these pointers, which relies on the moves starting from occupied
    // squares.
    std::map<std::pair<int32_t, int32_t>, Cell*> before;
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            before[{x, y}] = grid->getCell({x, y});
        }
    }
    grid->setIsInteractive(interactive);
    const Game::ShakeResult moves = game->shakeCells();
    ASSERT_FALSE(moves.empty());

    grid->animateCellsShake(moves);
    EXPECT_TRUE(grid->isShaking());
    EXPECT_FALSE(grid->getIsInteractive());
    for (const auto& [from, to] : moves) {
        // Flying cells belong to no square, so even a square that is some candy's target reads as
        // empty until landing.
        EXPECT_EQ(grid->getCell(from), nullptr);
    }

    // Circling: every candy is on its orbit around the board's centre.
    run(1.4f);
    const engine::Size content = grid->getContentSize();
    const float r = std::max(content.width, content.height) / 2.0f;
    const engine::Vec2 centre(content.width / 2.0f, content.height / 2.0f);
    for (const auto& [from, to] : moves) {
        // The orbit must keep between 50 points and half the board's longer side, with half a
        // point of tolerance at both ends.
        const float distance = before[{from.x, from.y}]->getPosition().distance(centre);
        EXPECT_GE(distance, 50.0f - 0.5f);
        EXPECT_LE(distance, r + 0.5f);
    }

    // The runs add up to 3.1 and then 3.2 seconds, on either side of the landing at 3.15.
    run(1.7f);  // 3.1 s: nearly there
    EXPECT_TRUE(grid->isShaking());
    run(0.1f);  // past 3.15 s
    EXPECT_FALSE(grid->isShaking());
    EXPECT_EQ(grid->getIsInteractive(), interactive);
    for (const auto& [from, to] : moves) {
        Cell* cell = before[{from.x, from.y}];
        EXPECT_EQ(grid->getCell(to), cell);
        // Compared without a tolerance: landing has to put the cell on the square's own position,
        // not leave it where the last eased step ended.
        EXPECT_EQ(cell->getPosition(), grid->getPositionOfCell(to));
    }
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            const Cell* cell = grid->getCell({x, y});
            // Checks the view against the rules, including the squares emptied by the removed
            // pairs.
            if (dealt(x, y) < 0) {
                EXPECT_EQ(cell, nullptr);
            } else {
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->getSkinCellType(), dealt(x, y));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InteractiveOrNot, CellsGridShakeTest, ::testing::Bool());

TEST_F(CellsGridTest, ANewFlightFinishesTheRunningOneWithEveryCandyOnItsSquare) {
    CellsGrid* grid = gridOn(kShopBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    std::vector<Cell*> start;
    for (uint32_t x = 0; x < 4; ++x) {
        start.push_back(grid->getCell(square(x, 1)));
    }
    grid->animateCellsShake(rotateColumns(4, 3));
    run(1.2f);
    grid->animateCellsShake(rotateColumns(4, 3));  // the first flight ends here
    run(3.2f);
    EXPECT_TRUE(grid->getIsInteractive());
    for (uint32_t x = 0; x < 4; ++x) {
        // Two rotations add up to two columns, so the candy from column 3 ends in column (3 + 2) %
        // 4 = 1. This holds only if the first flight puts its cells on their squares before the
        // second looks for cells to move.
        const IntegerPoint to = square((x + 2) % 4, 1);
        EXPECT_EQ(grid->getCell(to), start[x]);
        EXPECT_EQ(start[x]->getPosition(), grid->getPositionOfCell(to));
    }
}

TEST_F(CellsGridTest, AGridAtRestNeedsNoFramesAndAFlightNeedsEveryOneUntilItLands) {
    CellsGrid* grid = gridOn(kShopBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    engine::Scheduler* scheduler = director()->getScheduler();
    // Gives the newly added board time to settle before it is judged to be at rest.
    run(0.5f);
    EXPECT_FALSE(scheduler->isUpdateScheduled(grid));
    EXPECT_FALSE(director()->needsNextFrame()) << "a board at rest costs no frames";

    grid->animateCellsShake(rotateColumns(4, 3));
    EXPECT_TRUE(scheduler->isUpdateScheduled(grid));
    int framesInFlight = 0;
    // The limit turns a flight that does not land into a failed check instead of an endless loop.
    while (grid->isShaking() && framesInFlight < 400) {
        EXPECT_TRUE(director()->needsNextFrame()) << "frame " << framesInFlight;
        director()->step(kFrame);
        ++framesInFlight;
    }
    // 3.15 * 60 = 189.
    EXPECT_EQ(framesInFlight, 189) << "3.15 s of frames";
    EXPECT_FALSE(scheduler->isUpdateScheduled(grid));
    // The update is unscheduled in the landing frame itself; the director is asked only after one
    // further frame.
    director()->step(kFrame);
    EXPECT_FALSE(director()->needsNextFrame()) << "landed: at rest again";
}

TEST_F(CellsGridTest, TouchesAreIgnoredDuringAFlightAndCleanLandsIt) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    int taps = 0;
    grid->tapCallback = [&taps](CellsGrid*, Cell*, const IntegerPoint&) { ++taps; };
    // clean() takes this cell off the grid, so a reference is needed to look at its parent
    // afterwards.
    engine::RefPtr<Cell> moved = grid->getCell({3, 2});
    grid->animateCellsShake(rotateColumns(4, 3));
    run(0.5f);
    const engine::Vec2 aim = aimAt(grid, {1, 1});
    // Begins and ends at the same point, which makes it a tap.
    touch(grid, aim, aim);
    EXPECT_EQ(taps, 0);

    grid->clean();  // lands the flight, then empties the board
    EXPECT_FALSE(grid->isShaking());
    EXPECT_TRUE(grid->getIsInteractive());
    EXPECT_EQ(moved->getParent(), nullptr);
    EXPECT_TRUE(cellChildren(grid).empty());
    // The same aim on a fresh cell now counts, which proves that the earlier touch was ignored
    // because of the flight and not because it missed.
    grid->setCellType({1, 1}, 0);
    touch(grid, aim, aim);
    EXPECT_EQ(taps, 1);
}

TEST_F(CellsGridTest, AFlightWithNothingToMoveKeepsTheGridInteractive) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(4, 3), 4, false);
    ASSERT_NE(grid, nullptr);
    // Twelve moves are given but none finds a cell. A flight started anyway would switch touches
    // off with nothing in the air.
    grid->animateCellsShake(rotateColumns(4, 3));  // no square holds a cell
    EXPECT_FALSE(grid->isShaking());
    EXPECT_TRUE(grid->getIsInteractive());
    grid->animateCellsShake(Game::ShakeResult{});
    EXPECT_TRUE(grid->getIsInteractive());
}

TEST_F(CellsGridTest, MovesOffTheBoardAreRefusedAndTheRestFly) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    Cell* stays = grid->getCell({0, 0});
    Cell* flies = grid->getCell({1, 0});
    // The first move has its target off the 4 x 3 board and the second its source. The other two
    // swap (1, 0) and (2, 0) and must fly regardless.
    grid->animateCellsShake(Game::ShakeResult{{IntegerPoint(0, 0), IntegerPoint(9, 0)},
                                              {IntegerPoint(-1, 0), IntegerPoint(0, 0)},
                                              {IntegerPoint(1, 0), IntegerPoint(2, 0)},
                                              {IntegerPoint(2, 0), IntegerPoint(1, 0)}});
    EXPECT_TRUE(logged("off the board"));
    run(3.3f);
    // The cell of a refused move must stay on its square, not be lifted off without a place to
    // land.
    EXPECT_EQ(grid->getCell({0, 0}), stays);
    EXPECT_EQ(stays->getPosition(), grid->getPositionOfCell({0, 0}));
    EXPECT_EQ(grid->getCell({2, 0}), flies);
    EXPECT_TRUE(grid->getIsInteractive());
}

TEST_F(CellsGridTest, HidingDuringAFlightFadesTheFlyingCandiesToo) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    grid->animateCellsShake(rotateColumns(4, 3));
    run(0.5f);
    grid->setCellsHidden(true, true);
    // Ends 0.9 seconds into the flight, so the candies are still in the air.
    run(0.4f);
    const std::vector<Cell*> cells = cellChildren(grid);
    // The flying cells are still children of the grid although its squares read as empty, so
    // hiding has to reach them by some way other than the squares.
    ASSERT_EQ(cells.size(), 12u);
    for (const Cell* cell : cells) {
        EXPECT_EQ(cell->getOpacity(), 0);
    }
}

TEST(CellsGridEasing, CubicEasesStartAndEndAtTheirPointsAndCurveBetween) {
    const engine::Vec2 from(10.0f, 20.0f);
    const engine::Vec2 to(110.0f, -80.0f);
    // Progress outside 0 to 1 is clamped to the nearer end, so a late frame cannot carry a candy
    // past its target.
    for (float progress : {-0.5f, 0.0f}) {
        EXPECT_EQ(crumbleton::CubicEaseIn(from, to, progress), from);
        EXPECT_EQ(crumbleton::CubicEaseOut(from, to, progress), from);
    }
    for (float progress : {1.0f, 1.5f}) {
        EXPECT_EQ(crumbleton::CubicEaseIn(from, to, progress), to);
        EXPECT_EQ(crumbleton::CubicEaseOut(from, to, progress), to);
    }
    // Easing in covers 0.5 cubed = 0.125 of the way, giving x = 22.5. Easing out covers 1 - 0.125
    // = 0.875, giving y = 20 - 87.5 = -67.5.
    EXPECT_FLOAT_EQ(crumbleton::CubicEaseIn(from, to, 0.5f).x, 10.0f + 100.0f * 0.125f);
    EXPECT_FLOAT_EQ(crumbleton::CubicEaseOut(from, to, 0.5f).y, 20.0f - 100.0f * 0.875f);
}

}  // namespace
}  // namespace boardtest
