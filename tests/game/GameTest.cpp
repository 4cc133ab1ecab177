// Round state of Game: reset and deal, score, hints and the pair bonus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"
#include "tests/game/GameFixture.h"

namespace crumbleton {
namespace {

// The tests act on the fixture's `game`, either dealing a round with `reset` or setting an exact
// board from text with `loadBoard`. What the game logs is collected in `lines()`, which several
// tests count to prove that a refusal or a cap was reported.
class GameTest : public test::GameFixture {
protected:
    // Counts the candies of each type on the board.
    std::map<int32_t, int> typeCounts() const {
        std::map<int32_t, int> counts;
        const IntegerSize size = game->getSize();
        for (uint32_t x = 0; x < size.width; ++x) {
            for (uint32_t y = 0; y < size.height; ++y) {
                const int32_t type = game->getCellType(static_cast<int>(x), static_cast<int>(y));
                // Empty squares are skipped, so a type that was not dealt has no entry at all
                // instead of an entry of 0.
                if (type != GameCell::EMPTY) {
                    ++counts[type];
                }
            }
        }
        return counts;
    }
};

TEST_F(GameTest, ResetStartsAFreshRoundWithTheClockStopped) {
    engine::RefPtr<FieldShape> shape = test::makeShape(test::fullLayout(6, 4), 5);
    ASSERT_TRUE(shape);
    // Score, hints and clock are changed first so that `reset` has something to undo. Taking 5
    // hints from a new game clamps at 0, so the 8 expected below can only come from `reset`.
    game->updateScores(300);
    game->updateHints(-5);
    game->resume();
    game->reset(shape);
    EXPECT_EQ(game->getShape(), shape.get());
    EXPECT_EQ(game->getScores(), 0);
    EXPECT_EQ(game->getHints(), 8);
    EXPECT_EQ(game->getTime(), 0.0f);
    EXPECT_FALSE(game->getIsActive());
    EXPECT_EQ(game->getSize(), IntegerSize(6, 4));
    EXPECT_EQ(game->getCellTypesCount(), 5u);
    EXPECT_EQ(game->getLastRemoveTime(), 0.0);
    EXPECT_FALSE(game->isGameAreaClean());
    // Candies are dealt in pairs: the 24 squares give 12 pairs, and a type may take several pairs
    // or none, but its list has an even length.
    for (uint32_t type = 0; type < 5; ++type) {
        EXPECT_EQ(game->getTypeGroupedCells(type).size() % 2, 0u) << "type " << type;
    }
}

TEST_F(GameTest, ResetHoldsTheShapeUntilTheNextOne) {
    FieldShape* first = test::makeShape(test::fullLayout(2, 2), 1);
    ASSERT_NE(first, nullptr);
    // Our own reference keeps `first` valid after the pool and the game have let go of theirs, so
    // its count can still be read at the end.
    first->retain();
    game->reset(first);
    // Clearing the pool drops the reference that `makeShape` left to it. Until then the count
    // would be one higher than the two expected here.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(first->getReferenceCount(), 2u) << "ours and the game's";
    game->reset(test::makeShape(test::fullLayout(2, 2), 1));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
}

// One board to deal. Rows of `layout` are separated by line breaks and squares by semicolons,
// `usedCount` limits the types to 0 up to `usedCount - 1`, and `seed` goes to `srand48`.
struct DealCase {
    const char* name;
    const char* layout;
    int usedCount;
    long seed;
};

// Odd counts matter most here: seven marked squares must give six candies, and the nine of
// ShortRowsAreHoles (4 + 2 + 3) must give eight. ManyTypesFewSquares has room for two pairs, so
// most of its 16 types stay unused.
const DealCase kDealCases[] = {
    {"FullRectangle", "1;1;1;1\n1;1;1;1\n1;1;1;1", 3, 1},
    {"FullRectangleOtherSeed", "1;1;1;1\n1;1;1;1\n1;1;1;1", 3, 987654},
    {"OddCountLeavesOneEmpty", "1;1;1;1\n1;1;1;0", 2, 5},
    {"SevenSquaresGiveThreePairs", "0;1;0\n1;1;1\n1;1;1", 4, 42},
    {"HolesAreNeverFilled", "1;0;0;0;1\n0;1;0;1;0\n0;0;1;0;0\n0;1;0;1;0\n1;0;0;0;1", 2, 7},
    {"OnePairOnASparseBoard", "0;0;0;0;0;0\n0;0;0;0;0;0\n0;0;0;1;0;1", 9, 3},
    {"ManyTypesFewSquares", "1;1\n1;1", 16, 11},
    {"LayoutValuesOtherThanOneMark", "0;7;-3\n2;0;0", 1, 2},
    {"ShortRowsAreHoles", "1;1;1;1\n1;1\n1;1;1", 2, 9},
};

class DealTest : public GameTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTest, FillsOnlyMarkedSquaresInPairsOfTheUsedTypes) {
    const DealCase& c = GetParam();
    engine::RefPtr<FieldShape> shape = test::makeShape(c.layout, c.usedCount);
    ASSERT_TRUE(shape);
    // The seed has to be set right before the deal, since any random draw in between would change
    // which board a case tests.
    srand48(c.seed);
    game->reset(shape);

    const IntegerSize size = game->getSize();
    ASSERT_EQ(size, shape->getSize());
    uint32_t filled = 0;
    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            const int32_t type = game->getCellType(static_cast<int>(x), static_cast<int>(y));
            if (type == GameCell::EMPTY) {
                continue;
            }
            ++filled;
            // This shows only that no hole was filled. That enough marked squares were filled
            // follows from the total checked after the loops.
            EXPECT_TRUE(shape->isCellMarked(static_cast<int>(x), static_cast<int>(y)))
                << "filled hole at " << x << ", " << y;
            EXPECT_GE(type, 0);
            EXPECT_LT(type, c.usedCount);
        }
    }
    // Integer division drops the odd square: 9 / 2 * 2 is 8, so one marked square stays empty.
    EXPECT_EQ(filled, shape->getCellsCount() / 2 * 2);
    for (const auto& [type, count] : typeCounts()) {
        EXPECT_EQ(count % 2, 0) << "type " << type;
        // The lists by type are compared with a count taken from the board itself, so a list that
        // has drifted from the squares fails here.
        EXPECT_EQ(game->getTypeGroupedCells(static_cast<uint32_t>(type)).size(),
                  static_cast<std::size_t>(count));
    }
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Layouts, DealTest, ::testing::ValuesIn(kDealCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(GameTest, TypeListsAreInScanOrder) {
    srand48(77);
    game->reset(test::makeShape(test::fullLayout(7, 5), 3));
    std::size_t total = 0;
    for (uint32_t type = 0; type < 3; ++type) {
        const std::vector<GameCell*>& cells = game->getTypeGroupedCells(type);
        total += cells.size();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->type, static_cast<int32_t>(type));
            if (i > 0) {
                // Scan order runs down one column before the next: x decides first, and y only
                // within the same x. The strict comparison also fails if a square is listed twice.
                const IntegerPoint a = cells[i - 1]->position;
                const IntegerPoint b = cells[i]->position;
                EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y))
                    << a.toString() << " before " << b.toString();
            }
        }
    }
    // The board has 7 × 5 = 35 squares, and the odd one stays empty.
    EXPECT_EQ(total, 34u);
    // Types 0 to 2 are in use, so 3 is the first index past the end, and asking for it must give
    // an empty list.
    EXPECT_TRUE(game->getTypeGroupedCells(3).empty());
}

TEST_F(GameTest, TheDealIsReproducibleFromTheSeed) {
    engine::RefPtr<FieldShape> shape = test::makeShape(test::fullLayout(12, 8), 12);
    srand48(2024);
    game->reset(shape);
    const std::string first = test::boardText(*game);
    srand48(2024);
    game->reset(shape);
    EXPECT_EQ(test::boardText(*game), first);
    srand48(2025);
    game->reset(shape);
    // A different seed must give a different board; otherwise a deal that ignored the seed would
    // pass the comparison above.
    EXPECT_NE(test::boardText(*game), first);
}

// A shape whose accessors disagree with each other, as a faulty subclass might report them.
class InconsistentShape : public FieldShape {
public:
    // The size and the count are stored as given and not worked out from `layout`, which lets a
    // test make them contradict it. The number of types goes through the base class's own setter.
    InconsistentShape(Layout layout, IntegerSize size, uint32_t cellsCount, int32_t usedCount)
        : _layout(std::move(layout)), _fakeSize(size), _fakeCount(cellsCount) {
        setUsedCellsCount(usedCount);
    }
    const Layout& getData() const override { return _layout; }
    IntegerSize getSize() const override { return _fakeSize; }
    uint32_t getCellsCount() const override { return _fakeCount; }

private:
    Layout _layout;
    IntegerSize _fakeSize;
    uint32_t _fakeCount;
};

TEST_F(GameTest, TheDealEndsEvenWhenTheShapeOvercountsItsSquares) {
    // Three marked squares inside a 3 × 3 board, ragged rows, and a count of 40.
    engine::RefPtr<FieldShape> shape = engine::adoptRef<FieldShape>(
        new InconsistentShape({{1}, {0, 1, 0, 1, 1}, {}}, {3, 3}, 40, 2));
    srand48(1);
    // A count of 40 promises 20 pairs, but the board has nine squares. A deal that kept looking
    // for free squares until the count was used up would not return from this call.
    game->reset(shape);
    int filled = 0;
    for (const auto& [type, count] : typeCounts()) {
        filled += count;
    }
    EXPECT_EQ(filled, 2) << "one pair from the three marked squares inside the board";
    // This square belongs to the empty last list of the layout, so the deal has to treat missing
    // entries as holes instead of reading past the end.
    EXPECT_EQ(game->getCellType(2, 2), GameCell::EMPTY);
    EXPECT_FALSE(lines().empty());
}

TEST_F(GameTest, AShapeWithoutTypesOrNoShapeLeavesAnEmptyBoard) {
    engine::RefPtr<FieldShape> noTypes =
        engine::adoptRef<FieldShape>(new InconsistentShape({{1, 1}}, {2, 1}, 2, 0));
    game->reset(noTypes);
    EXPECT_TRUE(game->isGameAreaClean());
    // The shape reports 2 × 1, yet without types the game takes no size from it. The hints are
    // still set to 8, so the round state is reset even when nothing is dealt.
    EXPECT_EQ(game->getSize(), IntegerSize::ZERO);
    EXPECT_EQ(game->getHints(), 8);
    EXPECT_EQ(lines().size(), 1u);

    game->reset(nullptr);
    EXPECT_TRUE(game->isGameAreaClean());
    EXPECT_EQ(game->getShape(), nullptr);
    EXPECT_EQ(game->getCellType(0, 0), GameCell::EMPTY);
    // The log is not cleared between the two resets, so the count of 2 means that each of them
    // logged one line.
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(GameTest, AnOddShapeWithOneSquareDealsNothing) {
    engine::RefPtr<FieldShape> shape =
        engine::adoptRef<FieldShape>(new InconsistentShape({{0, 1}}, {2, 1}, 1, 3));
    // One marked square makes 1 / 2 = 0 pairs. Unlike a shape without types, this one is accepted,
    // so the board keeps the size 2 × 1.
    game->reset(shape);
    EXPECT_TRUE(game->isGameAreaClean());
    EXPECT_EQ(game->getSize(), IntegerSize(2, 1));
}

TEST_F(GameTest, AShapeWithNoMarkedSquaresGivesACleanBoard) {
    engine::RefPtr<FieldShape> shape = test::makeShape("0;0;0\n0;0;0", 4);
    ASSERT_TRUE(shape);
    // Nothing marked is a valid layout: the game takes its size, and each square reads as empty.
    game->reset(shape);
    EXPECT_TRUE(game->isGameAreaClean());
    EXPECT_EQ(game->getSize(), IntegerSize(3, 2));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(game->getCellType(x, 0), GameCell::EMPTY);
        EXPECT_EQ(game->getCellType(x, 1), GameCell::EMPTY);
    }
}

TEST_F(GameTest, ScoreAndHintChangesClampAtZeroAndAlwaysReport) {
    std::vector<std::pair<int, int>> scores;
    std::vector<std::pair<int, int>> hints;
    // The listeners get the new value first and the old one second, and the pairs are recorded in
    // that order.
    game->scoresChangedCallback = [&](int now, int before) { scores.emplace_back(now, before); };
    game->hintsChangedCallback = [&](int now, int before) { hints.emplace_back(now, before); };
    game->updateScores(30);
    game->updateScores(-50);
    game->updateScores(0);
    game->updateScores(-1);
    game->updateHints(1);
    game->updateHints(-3);
    game->updateHints(2);
    // Adding 30 reports {30, 0}. Taking 50 from 30 stops at 0 and reports {0, 30}. The changes by
    // 0 and -1 leave the score alone but still report {0, 0}.
    EXPECT_EQ(scores, (std::vector<std::pair<int, int>>{{30, 0}, {0, 30}, {0, 0}, {0, 0}}));
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {2, 0}}));
    EXPECT_EQ(game->getScores(), 0);
    EXPECT_EQ(game->getHints(), 2);
}

// Score and hints are counted in 32 bits and saturate instead of wrapping.
struct SaturationCase {
    int32_t start;
    int32_t delta;
    int32_t expected;
    // True only when the exact sum lies above the largest value. Landing on it exactly, as the
    // last case does, is an ordinary change and logs nothing.
    bool capped;  ///< whether the upper end was reached (and logged)
};

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
constexpr int32_t kSmallest = std::numeric_limits<int32_t>::min();

// The sums would not fit in 32 bits in both directions. Adding `kSmallest` to `kLargest` gives -1,
// which clamps to 0, and clamping at the lower end is not logged.
const SaturationCase kSaturationCases[] = {
    {kLargest - 10, 100, kLargest, true},
    {kLargest, 1, kLargest, true},
    {1, kLargest, kLargest, true},
    {kLargest, kLargest, kLargest, true},
    {kLargest, -1, kLargest - 1, false},
    {kLargest, kSmallest, 0, false},
    {0, kSmallest, 0, false},
    {kLargest - 200, 200, kLargest, false},
};

TEST_F(GameTest, ScoreAndHintsSaturateAtBothEnds) {
    // The score and the hints follow the same rule; each is driven through its own operations.
    struct Counter {
        const char* name;
        void (Game::*update)(int32_t);
        int32_t (Game::*value)() const;
        std::function<void(int32_t, int32_t)> Game::*listener;
    };
    const Counter counters[] = {
        {"score", &Game::updateScores, &Game::getScores, &Game::scoresChangedCallback},
        {"hints", &Game::updateHints, &Game::getHints, &Game::hintsChangedCallback},
    };
    for (const Counter& counter : counters) {
        for (const SaturationCase& c : kSaturationCases) {
            const std::string label = std::string(counter.name) + " " + std::to_string(c.start) +
                                      " " + std::to_string(c.delta);
            // A new game for each case starts from its initial values, so one saturated case
            // cannot influence the next.
            engine::RefPtr<Game> fresh = Game::create();
            Game& g = *fresh;
            (g.*counter.update)(c.start - (g.*counter.value)());
            ASSERT_EQ((g.*counter.value)(), c.start) << label;
            std::vector<std::pair<int32_t, int32_t>> reports;
            // The listener is set only after the start value is in place, so `reports` holds just
            // the change under test. The log is cleared below for the same reason.
            g.*counter.listener = [&](int32_t now, int32_t before) {
                reports.emplace_back(now, before);
            };
            lines().clear();
            (g.*counter.update)(c.delta);
            EXPECT_EQ((g.*counter.value)(), c.expected) << label;
            EXPECT_EQ(reports, (std::vector<std::pair<int32_t, int32_t>>{{c.expected, c.start}}))
                << label;
            EXPECT_EQ(lines().size(), c.capped ? 1u : 0u) << label;
        }
    }
}

TEST_F(GameTest, APairBonusOnTheLargestScoreKeepsIt) {
    ASSERT_TRUE(test::loadBoard(*game, "AA"));
    // Only 30 points are left below the limit and a pair earns at least 100, so the bonus has to
    // saturate.
    game->updateScores(kLargest - 30);
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, true).isEmpty());
    EXPECT_EQ(game->getScores(), kLargest);
}

struct BonusCase {
    double interval;  ///< seconds between the previous scoring pair and this one
    int bonus;
};

TEST_F(GameTest, PairBonusFallsFromOneHundredFiftyToOneHundredOverTenSeconds) {
    // The values fit 150 minus 5 for each second, fraction dropped, but not below 100: 0.5 s gives
    // 147.5 and so 147, and 9.9 s gives 100.5 and so 100.
    const BonusCase cases[] = {
        {0.0, 150}, {0.5, 147},  {2.0, 140},  {5.0, 125},    {9.8, 101},
        {9.9, 100}, {10.0, 100}, {12.0, 100}, {3600.0, 100},
    };
    double now = 0.0;
    // The source reads `now` by reference, so assigning to the variable moves the game's clock.
    game->setTimeSource([&] { return now; });
    for (const BonusCase& c : cases) {
        // The third row stays on the board, so neither of the two removals clears it.
        ASSERT_TRUE(test::loadBoard(*game, "AA\nBB\nCC"));
        now = 1000.0;
        ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, true).isEmpty());
        // The score is read after the first pair, whose own bonus depends on what came before and
        // is not part of the case.
        const int before = game->getScores();
        now = 1000.0 + c.interval;
        ASSERT_FALSE(game->removeCells({0, 1}, {1, 1}, true).isEmpty());
        EXPECT_EQ(game->getScores() - before, c.bonus) << "after " << c.interval << " s";
        EXPECT_EQ(game->getLastRemoveTime(), now);
    }
}

TEST_F(GameTest, PairBonusOfARoundStartsAtOneHundred) {
    double now = 500.0;
    game->setTimeSource([&] { return now; });
    std::vector<int> gains;
    game->scoresChangedCallback = [&](int score, int before) { gains.push_back(score - before); };
    srand48(3);
    // With a single type, any deal gives the same board, so the pairs removed below exist whatever
    // the seed.
    game->reset(test::makeShape(test::fullLayout(2, 3), 1));  // six squares of one type
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, true).isEmpty());
    now += 2.0;
    ASSERT_FALSE(game->removeCells({0, 1}, {1, 1}, false).isEmpty()) << "a hinted pair";
    ASSERT_FALSE(game->removeCells({0, 2}, {1, 2}, true).isEmpty());
    // The hinted pair earns nothing and reports nothing. It also leaves the last scoring time
    // alone: the third pair is measured from the first, 2 s earlier, and gets 140, where measuring
    // from the hinted pair would give 150.
    EXPECT_EQ(gains, (std::vector<int>{100, 140}));

    now += 12.0;
    // The game is handed the shape it already holds, so `reset` must not let go of it before
    // taking it again.
    game->reset(game->getShape());
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, true).isEmpty());
    now += 0.1;
    ASSERT_FALSE(game->removeCells({0, 1}, {1, 1}, true).isEmpty());
    now += 12.0;
    ASSERT_FALSE(game->removeCells({0, 2}, {1, 2}, true).isEmpty());
    // After the second deal, the first pair gets 100, the one 0.1 s later 149 (149.5 with the
    // fraction dropped), and the one after 12 s the minimum of 100.
    EXPECT_EQ(gains, (std::vector<int>{100, 140, 100, 149, 100}));
}

TEST_F(GameTest, TheDefaultTimeSourceIsTheWallClock) {
    ASSERT_TRUE(test::loadBoard(*game, "AA"));
    ASSERT_FALSE(game->removeCells({0, 0}, {1, 0}, true).isEmpty());
    // No time source is set in this test. A clock counting from the start of the program or the
    // machine would stay far below this number.
    EXPECT_GT(game->getLastRemoveTime(), 1.6e9) << "seconds since 1970";
}

TEST_F(GameTest, TheSharedInstanceStaysTheSame) {
    Game* shared = Game::getInstance();
    EXPECT_EQ(Game::getInstance(), shared);
    EXPECT_NE(shared, game.get());
}

TEST_F(GameTest, SetBoardRefusesMismatchedInput) {
    ASSERT_TRUE(test::loadBoard(*game, "AB\nBA", 2));
    // Three values for four squares; then, with two types, a type 2 that is just past the range,
    // and a negative type.
    EXPECT_FALSE(game->setBoard({2, 2}, 2, {0, 1, 1}));
    EXPECT_FALSE(game->setBoard({2, 1}, 2, {0, 2}));
    EXPECT_FALSE(game->setBoard({2, 1}, 2, {-1, 0}));
    // A refused board must leave the old one untouched, so input has to be checked before anything
    // is changed.
    EXPECT_EQ(test::boardText(*game), "AB\nBA");
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(GameTest, SetBoardRefusesCandiesOfWhichNoTwoShareAType) {
    // No pair could ever join on these boards, and no shuffle could help.
    const char* const refused[] = {"A", "AB", "A.B\n.C.", "....\n..D."};
    // Four types make A to D valid letters, so the boards below are refused for lacking a pair and
    // not for an unknown type.
    ASSERT_TRUE(test::loadBoard(*game, "AB\nBA", 4));
    for (const char* board : refused) {
        lines().clear();
        EXPECT_FALSE(test::loadBoard(*game, board, 4)) << board;
        EXPECT_EQ(test::boardText(*game), "AB\nBA") << board;
        EXPECT_EQ(lines().size(), 1u) << board;
        EXPECT_TRUE(logged("no type occurs twice")) << board;
    }
    // A clean board, or one where some type is held twice, is a board the rules can play.
    for (const char* board : {"...\n...", "AAB", "ABA\nC.C"}) {
        EXPECT_TRUE(test::loadBoard(*game, board, 4)) << board;
        EXPECT_EQ(test::boardText(*game), board);
    }
}

}  // namespace
}  // namespace crumbleton
