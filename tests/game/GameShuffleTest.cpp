// The shuffle of Game: a permutation of the candies over the occupied squares that leaves a
// joinable pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"
#include "tests/game/GameFixture.h"

namespace crumbleton {
namespace {

using GameShuffleTest = test::GameFixture;

using Square = std::pair<int32_t, int32_t>;

Square squareOf(IntegerPoint point) {
    return {point.x, point.y};
}

// The occupied squares with their types, and the multiset of types.
struct Snapshot {
    std::map<Square, int32_t> cells;
    std::multiset<int32_t> types;
};

Snapshot snapshot(const Game& game) {
    Snapshot result;
    const IntegerSize size = game.getSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            if (game.getCellType(x, y) != GameCell::EMPTY) {
                result.cells[Square(x, y)] = game.getCellType(x, y);
                result.types.insert(game.getCellType(x, y));
            }
        }
    }
    return result;
}

struct ShuffleCase {
    const char* name;
    std::string board;
    uint32_t types;
    long seed;
};

const ShuffleCase kShuffleCases[] = {
    {"TwoByTwoCrossedPairs", "AB\nBA", 2, 1},
    {"CrossedPairsWithHoles", "A.B.\n....\nB..A\n.C.C", 3, 2},
    {"FullBoardWithoutPairs", test::boardWithoutPairs(), 16, 3},
    {"FullBoardWithoutPairsOtherSeed", test::boardWithoutPairs(), 16, 99},
    {"BoardThatAlreadyHasAPair", "AAB\nB..\nCC.", 3, 4},
};

class ShuffleInvariantTest : public GameShuffleTest,
                             public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(ShuffleInvariantTest, PermutesTheCandiesOverTheSameSquaresUntilAPairJoins) {
    const ShuffleCase& c = GetParam();
    ASSERT_TRUE(test::loadBoard(*game, c.board, c.types));
    game->updateScores(321);
    game->updateHints(4);
    game->resume();
    engine::Director::getInstance()->getScheduler()->update(2.0f);
    int reports = 0;
    game->scoresChangedCallback = [&](int, int) { ++reports; };
    game->hintsChangedCallback = [&](int, int) { ++reports; };
    game->timeChangedCallback = [&](float, float) { ++reports; };
    game->noPairsCallback = [&] { ++reports; };
    const Snapshot before = snapshot(*game);

    srand48(c.seed);
    const Game::ShakeResult moves = game->shakeCells();
    const Snapshot after = snapshot(*game);

    EXPECT_EQ(after.types, before.types) << "same multiset of types";
    ASSERT_EQ(after.cells.size(), before.cells.size());
    for (const auto& [square, type] : before.cells) {
        EXPECT_EQ(after.cells.count(square), 1u) << square.first << ", " << square.second;
    }
    EXPECT_FALSE(game->findAvailablePair().isEmpty());

    ASSERT_EQ(moves.size(), before.cells.size());
    std::set<Square> targets;
    for (const auto& [from, to] : moves) {
        ASSERT_EQ(before.cells.count(squareOf(from)), 1u) << from.toString();
        ASSERT_EQ(after.cells.count(squareOf(to)), 1u) << to.toString();
        targets.insert(squareOf(to));
    }
    EXPECT_EQ(targets.size(), moves.size()) << "the targets are a permutation";

    EXPECT_EQ(game->getScores(), 321);
    EXPECT_EQ(game->getHints(), 4);
    EXPECT_EQ(game->getTime(), 2.0f);
    EXPECT_TRUE(game->getIsActive());
    EXPECT_EQ(reports, 0);

    for (uint32_t type = 0; type < c.types; ++type) {
        const std::vector<GameCell*>& cells = game->getTypeGroupedCells(type);
        EXPECT_EQ(cells.size(), before.types.count(static_cast<int32_t>(type)));
        for (const GameCell* cell : cells) {
            EXPECT_EQ(cell->type, static_cast<int32_t>(type));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ShuffleInvariantTest, ::testing::ValuesIn(kShuffleCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(GameShuffleTest, TheMapTellsWhereEachCandyOfTheLastAttemptWent) {
    // On this board any two squares can be joined, so the first attempt always ends the
    // shuffle and the map must explain the new board from the old one.
    ASSERT_TRUE(test::loadBoard(*game, "AAB\nB..", 2));
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        const Snapshot before = snapshot(*game);
        const Game::ShakeResult moves = game->shakeCells();
        ASSERT_EQ(moves.size(), 4u);
        for (const auto& [from, to] : moves) {
            EXPECT_EQ(game->getCellType(to.x, to.y), before.cells.at(squareOf(from)))
                << "seed " << seed << ": " << from.toString() << " -> " << to.toString();
        }
    }
}

TEST_F(GameShuffleTest, ACleanBoardIsLeftAloneInsteadOfShufflingForever) {
    ASSERT_TRUE(test::loadBoard(*game, "...\n..."));
    lines().clear();
    EXPECT_TRUE(game->shakeCells().empty());
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_EQ(test::boardText(*game), "...\n...");
}

TEST_F(GameShuffleTest, TheNoPairsListenerCanShuffleTheBoard) {
    // The game screen's reaction to a stuck board, from inside the removal's callback.
    ASSERT_TRUE(test::loadBoard(*game, "CC..\n..AB\n..BA", 3));
    int shuffles = 0;
    game->noPairsCallback = [&] {
        if (!game->isGameAreaClean()) {
            ++shuffles;
            game->shakeCells();
        }
    };
    srand48(5);
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, false).isEmpty());
    EXPECT_EQ(shuffles, 1);
    EXPECT_FALSE(game->findAvailablePair().isEmpty());
}

}  // namespace
}  // namespace crumbleton
