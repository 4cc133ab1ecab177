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

// Turns a point into a std::pair, whose built-in ordering lets it serve as a key in the maps and
// sets below.
Square squareOf(IntegerPoint point) {
    return {point.x, point.y};
}

// The occupied squares with their types, and the multiset of types.
struct Snapshot {
    std::map<Square, int32_t> cells;
    std::multiset<int32_t> types;
};

// Copies the types by value, so a snapshot keeps describing the old board after the game has
// shuffled it.
Snapshot snapshot(const Game& game) {
    Snapshot result;
    const IntegerSize size = game.getSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            // Empty squares are left out, so the size of `cells` is the number of candies and a
            // missing key means an empty square.
            if (game.getCellType(x, y) != GameCell::EMPTY) {
                result.cells[Square(x, y)] = game.getCellType(x, y);
                result.types.insert(game.getCellType(x, y));
            }
        }
    }
    return result;
}

// Checks that `moves` takes every candy of `before` to a square that now holds its type, and
// that the targets are a permutation of the occupied squares.
void expectMovesExplainTheBoard(const Snapshot& before, const Game::ShakeResult& moves,
                                const Game& game) {
    ASSERT_EQ(moves.size(), before.cells.size());
    std::set<Square> targets;
    for (const auto& [from, to] : moves) {
        // Must come before the `at` below, which throws for a square that was empty.
        ASSERT_EQ(before.cells.count(squareOf(from)), 1u) << from.toString();
        EXPECT_EQ(game.getCellType(to.x, to.y), before.cells.at(squareOf(from)))
            << from.toString() << " -> " << to.toString();
        // The set drops repeats, so two candies sent to the same square make it smaller than
        // `moves`.
        targets.insert(squareOf(to));
    }
    EXPECT_EQ(targets.size(), moves.size()) << "the targets are a permutation";
}

// A full 6 × 6 board of 18 types, two of each, side by side in each column.
std::string sixBySixOfEighteenTypes() {
    std::string text;
    for (int y = 0; y < 6; ++y) {
        if (y > 0) {
            text += '\n';
        }
        for (int x = 0; x < 6; ++x) {
            // Numbers the squares down the columns and gives each two in a row one letter. Column
            // 0 reads A, A, B, B, C, C from the top, and (5, 5) gives 35 / 2 = 17, the letter R.
            // Since 6 is even, no pair is split between two columns.
            text += static_cast<char>('A' + (x * 6 + y) / 2);
        }
    }
    return text;
}

// `types` is the number of types passed to loadBoard, so each letter on the board must lie below
// it. `seed` fixes the random sequence and with it the course of the shuffle.
struct ShuffleCase {
    const char* name;
    std::string board;
    uint32_t types;
    long seed;
};

// The last case starts with a joinable pair: the shuffle has to keep its promises there as well,
// not only on a stuck board.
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
    // Moves the clock to 2 seconds, so the later check on getTime can tell a time that was kept
    // from one set back to zero.
    engine::Director::getInstance()->getScheduler()->update(2.0f);
    int reports = 0;
    // The listeners are set after the score, hints and time have been prepared, so `reports`
    // counts only what the shuffle itself sets off.
    game->scoresChangedCallback = [&](int, int) { ++reports; };
    game->hintsChangedCallback = [&](int, int) { ++reports; };
    game->timeChangedCallback = [&](float, float) { ++reports; };
    game->noPairsCallback = [&] { ++reports; };
    const Snapshot before = snapshot(*game);

    srand48(c.seed);
    const Game::ShakeResult moves = game->shakeCells();
    const Snapshot after = snapshot(*game);

    EXPECT_EQ(after.types, before.types) << "same multiset of types";
    // Equal sizes together with each old square still being occupied mean that the candies fill
    // exactly the same squares as before.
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

    // The lists by type must match the new board as well, since getTypeGroupedCells is looked up
    // by type: each list has the old number of candies, and each of them carries that type.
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

TEST_F(GameShuffleTest, TheMapTellsWhereEachCandyWentWhenOneAttemptSuffices) {
    // On this board any two squares can be joined, so the first attempt always ends the
    // shuffle and the map must explain the new board from the old one.
    ASSERT_TRUE(test::loadBoard(*game, "AAB\nB..", 2));
    // The board is not loaded again between seeds. Each pass shuffles the result of the one
    // before, which is why the snapshot is taken inside the loop.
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

// Boards and seeds on which the first attempt leaves no joinable pair.
const ShuffleCase kSeveralAttemptsCases[] = {
    {"CrossedPairsInFourAttempts", "AB\nBA", 2, 26},
    {"SixByFourOfTwelveTypesInThreeAttempts", "ACEGIK\nACEGIK\nBDFHJL\nBDFHJL", 12, 223},
    {"SixByFourOfTwelveTypesInTwoAttempts", "ACEGIK\nACEGIK\nBDFHJL\nBDFHJL", 12, 9},
    {"SixBySixOfEighteenTypesInTwoAttempts", sixBySixOfEighteenTypes(), 18, 60},
    {"SixBySixOfEighteenTypesOtherSeed", sixBySixOfEighteenTypes(), 18, 88},
};

class ShuffleInSeveralAttemptsTest : public GameShuffleTest,
                                     public ::testing::WithParamInterface<ShuffleCase> {};

TEST_P(ShuffleInSeveralAttemptsTest, TheMapLeadsFromTheBoardBeforeToTheBoardAfter) {
    const ShuffleCase& c = GetParam();
    // The case must need more than one attempt: the first alone leaves no joinable pair.
    ASSERT_TRUE(test::loadBoard(*game, c.board, c.types));
    // Plays the first attempt alone. If a change to the shuffle's use of random numbers makes that
    // attempt succeed, the ASSERT below fails, and the case needs another seed.
    srand48(c.seed);
    game->shakeCells(1);
    ASSERT_TRUE(game->findAvailablePair().isEmpty()) << "the first attempt already joins";

    // The trial run has moved the candies, so both the board and the seed are set again; the full
    // shuffle then begins with the same failing attempt.
    ASSERT_TRUE(test::loadBoard(*game, c.board, c.types));
    const Snapshot before = snapshot(*game);
    srand48(c.seed);
    const Game::ShakeResult moves = game->shakeCells();
    EXPECT_FALSE(game->findAvailablePair().isEmpty());
    // The map must cover all attempts together, from the board as loaded to the final one. A map
    // of the last attempt alone would start from squares as they stood in between.
    expectMovesExplainTheBoard(before, moves, *game);
}

INSTANTIATE_TEST_SUITE_P(Boards, ShuffleInSeveralAttemptsTest,
                         ::testing::ValuesIn(kSeveralAttemptsCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(GameShuffleTest, GivesUpAfterTheAttemptsAllowedWithTheMapOfTheMovesMade) {
    // With seed 28 this board needs five attempts.
    struct Case {
        uint32_t allowed;
        const char* logLine;
    };
    // Both limits are below five, so the shuffle has to give up. A limit of 0 still makes one
    // attempt, as its log line shows.
    const Case cases[] = {{0, "within 1 attempt(s)"}, {3, "within 3 attempt(s)"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(test::loadBoard(*game, "AB\nBA", 2));
        const Snapshot before = snapshot(*game);
        srand48(28);
        lines().clear();
        const Game::ShakeResult moves = game->shakeCells(c.allowed);
        EXPECT_TRUE(game->findAvailablePair().isEmpty()) << c.allowed;
        EXPECT_EQ(lines().size(), 1u) << c.allowed;
        EXPECT_TRUE(logged(c.logLine)) << c.allowed;
        EXPECT_EQ(snapshot(*game).types, before.types);
        // Giving up does not restore the old board, so the map still has to describe the moves
        // that were made.
        expectMovesExplainTheBoard(before, moves, *game);
    }
}

TEST_F(GameShuffleTest, CandiesOfWhichNoTwoShareATypeAreLeftAlone) {
    // Boards with a type of odd count can end this way: the pair of A goes, the rest are
    // alone, and no shuffle can make a pair of them.
    struct Case {
        const char* board;
        IntegerPoint p;
        IntegerPoint q;
        const char* after;
    };
    // Each board has one pair of A and otherwise single candies. The four types passed to
    // loadBoard cover the letters up to D.
    const Case cases[] = {
        {"AAB", {0, 0}, {1, 0}, "..B"},
        {"AABC", {0, 0}, {1, 0}, "..BC"},
        {"B.A\nC.A\n..D", {2, 0}, {2, 1}, "B..\nC..\n..D"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::loadBoard(*game, c.board, 4));
        int noPairsCalls = 0;
        game->noPairsCallback = [&] { ++noPairsCalls; };
        ASSERT_FALSE(game->removeCells(c.p, c.q, false).isEmpty()) << c.board;
        // The removal reports that no pair is left although candies remain, which is the moment at
        // which a listener would ask for a shuffle.
        EXPECT_EQ(noPairsCalls, 1) << c.board;
        lines().clear();
        // The empty map means that nothing moved; the board text and the log line below confirm
        // that the shuffle declined.
        EXPECT_TRUE(game->shakeCells().empty()) << c.board;
        EXPECT_EQ(test::boardText(*game), c.after);
        EXPECT_EQ(lines().size(), 1u) << c.board;
        EXPECT_TRUE(logged("no two candies share a type")) << c.board;
    }
}

// Without candies no attempt could ever produce a pair, so the shuffle has to return before it
// starts trying.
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
        // The callback also runs when the last pair is gone, and an empty board has nothing to
        // shuffle.
        if (!game->isGameAreaClean()) {
            ++shuffles;
            game->shakeCells();
        }
    };
    srand48(5);
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, false).isEmpty());
    // Exactly one call: shuffling inside the callback must not set off the callback again.
    EXPECT_EQ(shuffles, 1);
    EXPECT_FALSE(game->findAvailablePair().isEmpty());
}

}  // namespace
}  // namespace crumbleton
