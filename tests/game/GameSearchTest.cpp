// The joining rule: which pairs join, by which line, and what removals and hints do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"
#include "tests/game/GameFixture.h"

namespace crumbleton {
namespace {

using Points = std::vector<IntegerPoint>;

// Copies only the first `count` points, since entries past `count` are no part of the line. A path
// with count 0 becomes an empty vector, so a refused pair can be compared with an empty
// `expected`.
Points pointsOf(const RemoveCellPath& path) {
    return Points(path.points.begin(), path.points.begin() + path.count);
}

// The tests compare these texts rather than the vectors, so that a failure prints both lines in
// readable form. No points at all give "[]".
std::string describe(const Points& points) {
    std::string text = "[";
    for (const IntegerPoint& point : points) {
        // Before the first point the text is just "[", of size 1, so no separator is added; each
        // later point finds a longer text and gets ", " in front.
        text += (text.size() > 1 ? ", " : "") + point.toString();
    }
    return text + "]";
}

using GameSearchTest = test::GameFixture;

// One board and the line wanted on it. Points are {x, y}, the column and then the row counted from
// the top of the board text. `expected` runs from p to q, so the order of the two squares matters.
struct JoinCase {
    const char* name;
    const char* board;
    IntegerPoint p;
    IntegerPoint q;
    Points expected;  ///< the chosen line; empty when the pair must not join
};

// A line may have three segments at most. In RingAroundACornerIsFourSegments the way round is (0,
// 0), (0, -1), (3, -1), (3, 1), (2, 1), which is one segment too many. The tie cases fix the
// choice between lines with equally many points: in LShapeTieTakesTheNextColumnFirst both (1, 0)
// and (0, 1) are free corners, and (1, 0) must win.
const JoinCase kJoinCases[] = {
    {"NeighboursInARow", "BBBB\nBAAB\nBBBB", {1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
    {"NeighboursInAColumn", "BAB\nBAB", {1, 0}, {1, 1}, {{1, 0}, {1, 1}}},
    {"StraightRow", ".....\n.....\nA...A\n.....\n.....", {0, 2}, {4, 2}, {{0, 2}, {4, 2}}},
    {"StraightColumn", "BAB\nB.B\nB.B\nBAB", {1, 0}, {1, 3}, {{1, 0}, {1, 3}}},
    {"StraightLineBlocked", "CCCCC\nACBCA\nCCCCC", {0, 1}, {4, 1}, {}},
    {"RingAboveTheTopRow", "ABA\nCCC", {0, 0}, {2, 0}, {{0, 0}, {0, -1}, {2, -1}, {2, 0}}},
    {"RingBelowTheBottomRow", "CCC\nABA", {0, 1}, {2, 1}, {{0, 1}, {0, 2}, {2, 2}, {2, 1}}},
    {"RingLeftOfTheFirstColumn", "AC\nBC\nAC", {0, 0}, {0, 2}, {{0, 0}, {-1, 0}, {-1, 2}, {0, 2}}},
    {"RingRightOfTheLastColumn", "BBA\nBBB\nBBA", {2, 0}, {2, 2}, {{2, 0}, {3, 0}, {3, 2}, {2, 2}}},
    {"RingAroundACornerIsFourSegments", "ABB\nBBA", {0, 0}, {2, 1}, {}},
    {"RingUnreachableFromInside", "CCCCC\nCACAC\nCCCCC", {1, 1}, {3, 1}, {}},
    {"OppositeEdgesNeedTooManyTurns", "CAC\nBBB\nCAC", {1, 0}, {1, 2}, {}},
    {"LShapeOverTheRowFirst", "A.\nBA", {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
    {"LShapeDownTheColumnFirst", "AB\n.A", {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
    {"LShapeTieTakesTheNextColumnFirst", "A.\n.A", {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
    {"LShapeTieFromTheLowerSquare", ".A\nA.", {0, 1}, {1, 0}, {{0, 1}, {1, 1}, {1, 0}}},
    {"LShapeBlockedBothWays", "AB\nBA\nBB", {0, 0}, {1, 1}, {}},
    {"ZShapeTurningNextToP",
     "CCCCC\nCA..C\nCCC.C\nCCC.A\nCCCCC",
     {1, 1},
     {4, 3},
     {{1, 1}, {3, 1}, {3, 3}, {4, 3}}},
    {"UShapeWithShortOuterSegments",
     "BBBBB\nBBBBB\nB...B\nBACAB\nBBCBB",
     {1, 3},
     {3, 3},
     {{1, 3}, {1, 2}, {3, 2}, {3, 3}}},
    // The line (1, 3), (1, 1), (3, 1), (3, 3) runs through empty squares, but both of its
    // outer segments are two squares long: the pair must not join.
    {"UShapeWithTwoLongOuterSegmentsIsRefused",
     "BCBCB\nB...C\nC.D.B\nBADAC\nCBDBC",
     {1, 3},
     {3, 3},
     {}},
    {"ZShapeWithTwoLongOuterSegmentsIsRefused",
     "BBBBBB\nBABBBB\nB.BBBB\nB....B\nBBBB.B\nBBBBAB",
     {1, 1},
     {4, 5},
     {}},
    // A three-turn route via the outside ring is found first (four points) and then replaced
    // by the one-turn route found later (three points).
    {"FewerPointsReplaceTheFirstFound", "A..\n.B.\n..A", {0, 0}, {2, 2}, {{0, 0}, {2, 0}, {2, 2}}},
    {"TieBetweenRingsTakesTheRowAbove", "ABA", {0, 0}, {2, 0}, {{0, 0}, {0, -1}, {2, -1}, {2, 0}}},
    {"TieBetweenRingsTakesTheColumnLeft",
     "A\nB\nA",
     {0, 0},
     {0, 2},
     {{0, 0}, {-1, 0}, {-1, 2}, {0, 2}}},
    {"DifferentTypesNeverJoin", "AB\nBA", {0, 0}, {1, 0}, {}},
};

// GameSearchTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class JoinRuleTest : public GameSearchTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(JoinRuleTest, ChoosesTheExpectedLineOrRefuses) {
    const JoinCase& c = GetParam();
    ASSERT_TRUE(test::loadBoard(*game, c.board));
    RemoveCellPath path;
    const bool joined = game->canRemoveCells(c.p, c.q, path);
    // The line is compared after a refusal too: `expected` is then empty, so the path has to be
    // left without points, not just the result false.
    EXPECT_EQ(joined, !c.expected.empty());
    EXPECT_EQ(describe(pointsOf(path)), describe(c.expected));
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Boards, JoinRuleTest, ::testing::ValuesIn(kJoinCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(GameSearchTest, FreeLineChecksBothEndsAndTreatsTheOutsideAsEmpty) {
    ASSERT_TRUE(test::loadBoard(*game, "A..\nAB.\n..."));
    struct Case {
        IntegerPoint a, b;
        bool free;
    };
    // Both ends count as part of the line: {0, 0} to {2, 0} is not free because of the A at its
    // start, and a single square is free only when it is empty. Coordinates may lie far outside
    // the 3 × 3 board, and {1, 0} to {2, 1} fails because it is neither a row nor a column.
    const Case cases[] = {
        {{1, 0}, {2, 0}, true},  {{0, 0}, {2, 0}, false},   {{2, 0}, {2, 2}, true},
        {{1, 0}, {1, 2}, false}, {{-1, -5}, {-1, 7}, true}, {{-3, 3}, {9, 3}, true},
        {{-1, 2}, {3, 2}, true}, {{-1, 1}, {3, 1}, false},  {{1, 0}, {2, 1}, false},
        {{2, 2}, {2, 2}, true},  {{1, 1}, {1, 1}, false},
    };
    // Each case is asked in both directions, as the answer must not depend on which end comes
    // first.
    for (const Case& c : cases) {
        EXPECT_EQ(game->checkFreeLine(c.a, c.b), c.free)
            << c.a.toString() << " to " << c.b.toString();
        EXPECT_EQ(game->checkFreeLine(c.b, c.a), c.free)
            << c.b.toString() << " to " << c.a.toString();
    }
}

TEST_F(GameSearchTest, EntryPointsThatWouldTurnThreeTimesAreRefusedWithoutALook) {
    ASSERT_TRUE(test::loadBoard(*game, "...\n...\n..."));
    // From a square above its cell, going along the row and then down a column into the side
    // of the other cell would add a fourth segment.
    RemoveCellPath path;
    // The board is empty, so no candy can be the cause of the refusal. The entry squares belong to
    // the cells (0, 1) and (1, 2), and the line would be (0, 1), (0, 0), (2, 0), (2, 2), (1, 2):
    // up, right, down, left.
    EXPECT_FALSE(game->canJoinEntryPoints({{0, 0}, CellEntryPoint::SIDE_PREVIOUS_ROW},
                                          {{2, 2}, CellEntryPoint::SIDE_NEXT_COLUMN}, path));
    EXPECT_TRUE(path.isEmpty());
    // The same squares as the ends of straight segments join with one turn, row first.
    EXPECT_TRUE(game->canJoinEntryPoints({{0, 0}, CellEntryPoint::SIDE_NEXT_COLUMN},
                                         {{2, 2}, CellEntryPoint::SIDE_PREVIOUS_ROW}, path));
    EXPECT_EQ(describe(pointsOf(path)), describe({{0, 0}, {2, 0}, {2, 2}}));
}

// An independent statement of the rule in words: a neighbour A of p, a neighbour B of q,
// between them a straight line or one turn through free squares, and at most three
// segments in all. Returns the fewest corner points of such a line, or nothing.
std::optional<int> referenceFewestPoints(const Game& game, IntegerPoint p, IntegerPoint q) {
    // The type check comes first, so everything below deals with two candies of one type. The
    // caller skips empty squares, which would otherwise match each other here.
    if (game.getCellType(p.x, p.y) != game.getCellType(q.x, q.y)) {
        return std::nullopt;
    }
    // Touching squares need their own answer. The search below starts from free squares beside p
    // and q, and for a pair such as "AA" the square between them does not exist, so it could miss
    // the direct line or find only a longer one.
    if (std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1) {
        return 2;
    }
    const IntegerSize size = game.getSize();
    // The bounds are tested before the board is read, because everything outside counts as free
    // and getCellType logs a line for a square off the board.
    auto isFree = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= static_cast<int>(size.width) ||
            y >= static_cast<int>(size.height)) {
            return true;
        }
        return game.getCellType(x, y) == GameCell::EMPTY;
    };
    // Looks at the whole rectangle between a and b with both ends included. The corner shares a
    // row with one end and a column with the other, so in use the rectangle is a single row or
    // column.
    auto segmentFree = [&](IntegerPoint a, IntegerPoint b) {
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
            for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
                if (!isFree(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    const IntegerPoint steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::optional<int> fewest;
    // Tries the 4 × 4 choices of neighbours, each with both possible corners. Nothing stops at the
    // first hit, because a later choice may need fewer points.
    for (const IntegerPoint& sp : steps) {
        const IntegerPoint a{p.x + sp.x, p.y + sp.y};
        for (const IntegerPoint& sq : steps) {
            const IntegerPoint b{q.x + sq.x, q.y + sq.y};
            // When a and b share a row or column, a corner falls on one of them and the middle
            // part is straight. For "A.A" a and b can both be (1, 0), and so is the corner.
            for (const IntegerPoint corner : {IntegerPoint{b.x, a.y}, IntegerPoint{a.x, b.y}}) {
                if (!segmentFree(a, corner) || !segmentFree(corner, b)) {
                    continue;
                }
                const IntegerPoint line[] = {p, a, corner, b, q};
                int segments = 0;
                IntegerPoint lastDirection{0, 0};
                for (int i = 1; i < 5; ++i) {
                    // Each comparison pair gives -1, 0 or 1, so the direction does not depend on
                    // the length of the leg.
                    const IntegerPoint direction{
                        (line[i].x > line[i - 1].x) - (line[i].x < line[i - 1].x),
                        (line[i].y > line[i - 1].y) - (line[i].y < line[i - 1].y)};
                    // Legs of no length and legs that go on in the same direction add no segment.
                    // For "A.A" through (1, 0) the directions are right, none, none, right: one
                    // segment, hence two points.
                    if (direction == IntegerPoint{0, 0} || direction == lastDirection) {
                        continue;
                    }
                    ++segments;
                    lastDirection = direction;
                }
                // A line of n segments has n + 1 corner points, ends included, so three segments
                // give the maximum of four points that expectValidLine also allows.
                if (segments <= 3 && (!fewest || segments + 1 < *fewest)) {
                    fewest = segments + 1;
                }
            }
        }
    }
    return fewest;
}

// Checks that `path` is a drawable line from p to q: straight segments through free squares.
void expectValidLine(const Game& game, const RemoveCellPath& path, IntegerPoint p, IntegerPoint q) {
    // The bounds are checked before any point is read, so the loop below stays within the points
    // of the path. ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_GE(path.count, 2);
    ASSERT_LE(path.count, 4);
    EXPECT_EQ(path.getFirstPoint(), p);
    EXPECT_EQ(path.getLastPoint(), q);
    const IntegerSize size = game.getSize();
    for (int i = 1; i < path.count; ++i) {
        const IntegerPoint a = path.points[i - 1];
        const IntegerPoint b = path.points[i];
        // The walk below relies on this: with one coordinate equal, the sum of the two differences
        // is the length of the segment.
        ASSERT_TRUE(a.x == b.x || a.y == b.y) << describe(pointsOf(path));
        const int length = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        for (int s = 0; s <= length; ++s) {
            // Multiplying before dividing keeps the step exact in integers. From x = 4 to x = 1
            // the length is 3, and s = 2 gives 4 + (-3 * 2) / 3 = 2. The std::max avoids a
            // division by zero when two points coincide.
            const int x = a.x + (b.x - a.x) * s / std::max(length, 1);
            const int y = a.y + (b.y - a.y) * s / std::max(length, 1);
            const bool inside = x >= 0 && y >= 0 && x < static_cast<int>(size.width) &&
                                y < static_cast<int>(size.height);
            // p and q still hold their candies, since canRemoveCells only asks and removes
            // nothing, so they are left out. Squares outside the board are free by the rule and
            // are not read.
            if (IntegerPoint{x, y} != p && IntegerPoint{x, y} != q && inside) {
                EXPECT_EQ(game.getCellType(x, y), GameCell::EMPTY)
                    << "through {" << x << ", " << y << "} on " << describe(pointsOf(path));
            }
        }
    }
}

TEST_F(GameSearchTest, AgreesWithTheRuleInWordsOnRandomBoards) {
    // A fixed seed gives the same boards on each run, so a failure can be repeated. Adding or
    // dropping a draw below changes all boards after it.
    srand48(20261231);
    int joinedPairs = 0;
    int refusedPairs = 0;
    for (int board = 0; board < 300; ++board) {
        // Width and height range from 2 to 7, and the share of empty squares from 20 to 79
        // percent, so both crowded and open boards occur.
        const auto width = static_cast<uint32_t>(2 + lrand48() % 6);
        const auto height = static_cast<uint32_t>(2 + lrand48() % 6);
        const long emptyPercent = 20 + lrand48() % 60;
        std::vector<int32_t> types;
        for (uint32_t i = 0; i < width * height; ++i) {
            // Only three types are used, so that many pairs share a type; with more types most
            // pairs would be refused for their types alone.
            types.push_back(lrand48() % 100 < emptyPercent ? GameCell::EMPTY
                                                           : static_cast<int32_t>(lrand48() % 3));
        }
        // The game refuses a board on which no two candies share a type; it has no pair to
        // compare anyway.
        const bool someTypeTwice = std::any_of(types.begin(), types.end(), [&](int32_t type) {
            return type != GameCell::EMPTY && std::count(types.begin(), types.end(), type) > 1;
        });
        if (!someTypeTwice) {
            continue;
        }
        ASSERT_TRUE(game->setBoard({width, height}, 3, types));
        for (uint32_t i = 0; i < types.size(); ++i) {
            // Starting at i + 1 visits each pair once and never a square with itself, with p the
            // earlier square in row order.
            for (uint32_t j = i + 1; j < types.size(); ++j) {
                if (types[i] == GameCell::EMPTY || types[j] == GameCell::EMPTY) {
                    continue;
                }
                // `types` is laid out row by row: with a width of 5, index 7 is column 2, row 1.
                const IntegerPoint p{static_cast<int>(i % width), static_cast<int>(i / width)};
                const IntegerPoint q{static_cast<int>(j % width), static_cast<int>(j / width)};
                RemoveCellPath path;
                const bool joined = game->canRemoveCells(p, q, path);
                const std::optional<int> fewest = referenceFewestPoints(*game, p, q);
                // Stops the test at the first disagreement and prints the board with the pair,
                // which is enough to add it to kJoinCases.
                ASSERT_EQ(joined, fewest.has_value()) << test::boardText(*game) << "\n"
                                                      << p.toString() << " " << q.toString();
                if (joined) {
                    ++joinedPairs;
                    expectValidLine(*game, path, p, q);
                    // expectValidLine accepts a detour as long as it is free, so the number of
                    // points is compared separately. Which of several equally short lines is
                    // chosen is left to the table above.
                    EXPECT_EQ(path.count, *fewest) << test::boardText(*game) << "\n"
                                                   << describe(pointsOf(path));
                } else {
                    ++refusedPairs;
                    EXPECT_TRUE(path.isEmpty());
                }
            }
        }
    }
    // The random boards must exercise both outcomes for the comparison to mean anything.
    EXPECT_GT(joinedPairs, 1000);
    EXPECT_GT(refusedPairs, 1000);
}

TEST_F(GameSearchTest, FindsTheLowestTypeFirstThenTheEarliestSquares) {
    // B (type 1) joins at x = 0, earlier in scan order, but type A comes first; the first A
    // at (1, 1) is walled in, so the pair is the later two.
    ASSERT_TRUE(test::loadBoard(*game, "BCCCC\nBACAA\nCCCCC"));
    EXPECT_EQ(describe(pointsOf(game->findAvailablePair())), describe({{3, 1}, {4, 1}}));

    // Within a type the earliest square in scan order leads: (0, 1) cannot join (2, 0), so
    // (0, 1) with (2, 1) comes before the neighbours (2, 0) and (2, 1).
    ASSERT_TRUE(test::loadBoard(*game, "BBA\nA.A\nBBB"));
    // This board also settles the scan direction. It goes down each column before moving to the
    // next; reading row by row would put (2, 0) ahead of (0, 1).
    EXPECT_EQ(describe(pointsOf(game->findAvailablePair())), describe({{0, 1}, {2, 1}}));
}

TEST_F(GameSearchTest, FindsNothingOnABoardWithoutJoinablePairs) {
    ASSERT_TRUE(test::loadBoard(*game, test::boardWithoutPairs(), 16));
    EXPECT_TRUE(game->findAvailablePair().isEmpty());
    // Crossed pairs block each other: on a 2 × 2 board the way round the outside from (0, 0) to
    // (1, 1) takes four segments.
    ASSERT_TRUE(test::loadBoard(*game, "AB\nBA"));
    EXPECT_TRUE(game->findAvailablePair().isEmpty());
}

TEST_F(GameSearchTest, RemovingAPairEmptiesBothSquaresAndKeepsTheListOrder) {
    ASSERT_TRUE(test::loadBoard(*game, "AAB\nA.A\nBCC"));
    int calls = 0;
    game->noPairsCallback = [&] { ++calls; };
    // The squares are given in the opposite order to the list, and the returned line still starts
    // at the first argument.
    const RemoveCellPath path = game->removeCells({0, 1}, {0, 0}, false);
    EXPECT_EQ(describe(pointsOf(path)), describe({{0, 1}, {0, 0}}));
    EXPECT_EQ(test::boardText(*game), ".AB\n..A\nBCC");
    const std::vector<GameCell*>& cells = game->getTypeGroupedCells(0);
    // ASSERT, because the lines below index the list. The A candies were (0, 0), (0, 1), (1, 0)
    // and (2, 1); the first two go and the others keep their order.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->position, (IntegerPoint{1, 0}));
    EXPECT_EQ(cells[1]->position, (IntegerPoint{2, 1}));
    EXPECT_EQ(game->getScores(), 0) << "no points without awardScores";
    // The two C are still neighbours, so a joinable pair remains and nothing is reported.
    EXPECT_EQ(calls, 0);
}

TEST_F(GameSearchTest, AFailedRemovalCostsFiftyPointsAndChangesNothing) {
    const std::string board = "BCBCB\nB...C\nC.D.B\nBADAC\nCBDBC";
    ASSERT_TRUE(test::loadBoard(*game, board));
    game->updateScores(120);
    std::vector<std::pair<int, int>> reports;
    // Set after updateScores, so that the starting 120 is not among the reports.
    game->scoresChangedCallback = [&](int now, int before) { reports.emplace_back(now, before); };
    EXPECT_TRUE(game->removeCells({1, 3}, {3, 3}, true).isEmpty());
    EXPECT_TRUE(game->removeCells({0, 0}, {1, 0}, true).isEmpty()) << "different types";
    EXPECT_TRUE(game->removeCells({0, 0}, {3, 0}, true).isEmpty()) << "different types";
    EXPECT_EQ(test::boardText(*game), board);
    // Each report is {now, before}. The third failure takes only the 20 points that are left, as
    // the score stops at zero.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{70, 120}, {20, 70}, {0, 20}}));
    EXPECT_EQ(game->getLastRemoveTime(), 0.0);
}

TEST_F(GameSearchTest, RemovalBeforeAnyBoardIsAFailure) {
    EXPECT_EQ(game->getCellType(0, 0), GameCell::EMPTY);
    RemoveCellPath path;
    EXPECT_FALSE(game->canRemoveCells({0, 0}, {1, 0}, path));
    // Starts as true, so the check below proves that a failed removal writes false and does not
    // merely leave the flag alone.
    bool cleared = true;
    EXPECT_TRUE(game->removeCells({0, 0}, {1, 0}, true, &cleared).isEmpty());
    EXPECT_FALSE(cleared);
    EXPECT_TRUE(game->findAvailablePair().isEmpty());
}

// Squares that can never be a pair, whatever lies between them.
struct NoPairCase {
    const char* name;
    IntegerPoint p;
    IntegerPoint q;
};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// On this board the A at (0, 0) has free neighbours and the ring outside touches every edge.
const char* const kNoPairBoard = "A..B\nBA..";

// Several of these squares read as the same type, such as two empty ones or one candy taken twice,
// so equal types are not enough to make a pair. In FarOffInBothDirections the distance between p
// and q does not fit into an int32_t.
const NoPairCase kNoPairCases[] = {
    {"TwoEmptyNeighbours", {1, 0}, {2, 0}},
    {"TwoEmptySquaresApart", {1, 0}, {3, 1}},
    {"AnEmptySquareBesideACandy", {2, 0}, {3, 0}},
    {"TheSameCandyTwice", {0, 0}, {0, 0}},
    {"TheSameEmptySquareTwice", {2, 1}, {2, 1}},
    {"OffTheLeftEdge", {-1, 0}, {0, 0}},
    {"OffTheTopEdge", {0, -1}, {0, 0}},
    {"OffTheRightEdge", {4, 0}, {3, 0}},
    {"OffTheBottomEdge", {1, 2}, {1, 1}},
    {"BothInTheRingOutside", {-1, 0}, {-1, 1}},
    {"FarOffInBothDirections", {kMin, kMin}, {kMax, kMax}},
    {"OnTheBoardAndFarOff", {0, 0}, {kMax, 0}},
};

class NoPairTest : public GameSearchTest, public ::testing::WithParamInterface<NoPairCase> {};

TEST_P(NoPairTest, IsRefusedWithALogLineAndCostsAWrongPair) {
    const NoPairCase& c = GetParam();
    ASSERT_TRUE(test::loadBoard(*game, kNoPairBoard));
    // High enough that the whole penalty shows: 500 - 50 = 450. A score below 50 would stop at
    // zero.
    game->updateScores(500);
    int noPairsCalls = 0;
    game->noPairsCallback = [&] { ++noPairsCalls; };

    // Both orders are tried, so a bad square is noticed whether it comes first or second.
    for (const auto& [p, q] : {std::pair{c.p, c.q}, std::pair{c.q, c.p}}) {
        // Cleared on each pass, so the count of one below belongs to this call alone.
        lines().clear();
        RemoveCellPath path;
        EXPECT_FALSE(game->canRemoveCells(p, q, path)) << p.toString() << " " << q.toString();
        EXPECT_TRUE(path.isEmpty());
        EXPECT_EQ(lines().size(), 1u);
        EXPECT_TRUE(logged("no pair"));
    }

    bool cleared = true;
    EXPECT_TRUE(game->removeCells(c.p, c.q, true, &cleared).isEmpty());
    EXPECT_FALSE(cleared);
    EXPECT_EQ(test::boardText(*game), kNoPairBoard);
    EXPECT_EQ(game->getScores(), 450);
    EXPECT_EQ(game->getLastRemoveTime(), 0.0) << "no pair bonus";
    EXPECT_EQ(game->getTypeGroupedCells(0).size(), 2u);
    EXPECT_EQ(game->getTypeGroupedCells(1).size(), 2u);
    EXPECT_EQ(noPairsCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Squares, NoPairTest, ::testing::ValuesIn(kNoPairCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(GameSearchTest, ASquareOffTheBoardReadsAsEmptyWithALogLine) {
    ASSERT_TRUE(test::loadBoard(*game, kNoPairBoard));
    // The board is 4 × 2, so x = 4 and y = 2 are the first squares past its edges.
    const IntegerPoint offBoard[] = {
        {-1, 0}, {0, -1}, {4, 0}, {0, 2}, {-1, -1}, {4, 2}, {kMin, 0}, {0, kMax}, {kMax, kMin},
    };
    for (const IntegerPoint& point : offBoard) {
        lines().clear();
        EXPECT_EQ(game->getCellType(point.x, point.y), GameCell::EMPTY) << point.toString();
        EXPECT_EQ(lines().size(), 1u) << point.toString();
        EXPECT_TRUE(logged("no square " + point.toString())) << point.toString();
    }
    lines().clear();
    EXPECT_EQ(game->getCellType(3, 0), 1) << "the squares on the board are still read";
    EXPECT_EQ(game->getCellType(1, 1), 0);
    EXPECT_TRUE(lines().empty());
}

TEST_F(GameSearchTest, RemovingTheLastPairClearsTheBoardAndStopsTheClock) {
    ASSERT_TRUE(test::loadBoard(*game, "A.A"));
    game->resume();
    int calls = 0;
    bool cleanWhenCalled = false;
    // The state is read inside the callback to show that the board is already empty when the
    // listener runs. A cleared board is reported through the same callback as a stuck one, so a
    // listener has to ask isGameAreaClean to tell them apart.
    game->noPairsCallback = [&] {
        ++calls;
        cleanWhenCalled = game->isGameAreaClean();
    };
    bool cleared = false;
    EXPECT_FALSE(game->removeCells({0, 0}, {2, 0}, false, &cleared).isEmpty());
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(game->isGameAreaClean());
    EXPECT_FALSE(game->getIsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cleanWhenCalled);
}

TEST_F(GameSearchTest, RemovingAPairThatLeavesNoJoinablePairReportsItWithTheClockRunning) {
    // Without the two C only crossed pairs are left, and the way round them takes four segments,
    // although the squares above and to the left are free.
    ASSERT_TRUE(test::loadBoard(*game, "CC..\n..AB\n..BA"));
    // The clock has to be running first, or the getIsActive check below would say nothing about
    // the removal.
    game->resume();
    int calls = 0;
    game->noPairsCallback = [&] { ++calls; };
    bool cleared = true;
    EXPECT_FALSE(game->removeCells({0, 0}, {1, 0}, false, &cleared).isEmpty());
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(game->isGameAreaClean());
    EXPECT_TRUE(game->getIsActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(GameSearchTest, RemovingAPairWhileOthersStayJoinableDoesNotReport) {
    ASSERT_TRUE(test::loadBoard(*game, "CC..\nAA.."));
    int calls = 0;
    game->noPairsCallback = [&] { ++calls; };
    bool cleared = true;
    EXPECT_FALSE(game->removeCells({0, 0}, {1, 0}, false, &cleared).isEmpty());
    EXPECT_FALSE(cleared);
    EXPECT_EQ(calls, 0);
}

struct HintCase {
    const char* name;
    const char* board;
    int hints;
    int scores;
    bool granted;
    int hintsAfter;
    int scoresAfter;
};

// On "A.A\nBB." both types have a joinable pair, and the A pair comes first as the lower type. A
// hint costs 200 points but is granted with fewer: 150 becomes 0.
const HintCase kHintCases[] = {
    {"TakesOneHintAndTwoHundredPoints", "A.A\nBB.", 3, 500, true, 2, 300},
    {"ScoreStopsAtZero", "A.A\nBB.", 1, 150, true, 0, 0},
    {"NoHintsLeft", "A.A\nBB.", 0, 500, false, 0, 500},
    {"NoJoinablePair", "AB\nBA", 3, 500, false, 3, 500},
};

class HintTest : public GameSearchTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, SpendsTheBudgetOnlyWhenAPairIsShown) {
    const HintCase& c = GetParam();
    ASSERT_TRUE(test::loadBoard(*game, c.board));
    game->updateHints(c.hints);
    game->updateScores(c.scores);
    std::vector<std::pair<int, int>> hintReports;
    // Set after updateHints, so that only the change made by getHint is recorded.
    game->hintsChangedCallback = [&](int now, int before) {
        hintReports.emplace_back(now, before);
    };
    // These values lie off the board, so they show whether a refused hint has written to p or q.
    IntegerPoint p{-7, -7};
    IntegerPoint q{-7, -7};
    RemoveCellPath path;
    EXPECT_EQ(game->getHint(p, q, path), c.granted);
    EXPECT_EQ(game->getHints(), c.hintsAfter);
    EXPECT_EQ(game->getScores(), c.scoresAfter);
    EXPECT_EQ(test::boardText(*game), c.board) << "a hint removes nothing";
    if (c.granted) {
        EXPECT_EQ(hintReports, (std::vector<std::pair<int, int>>{{c.hintsAfter, c.hints}}));
        // The board is unchanged by the hint, so searching again must give the very same line.
        EXPECT_EQ(path, game->findAvailablePair());
        EXPECT_EQ(p, (IntegerPoint{0, 0}));
        EXPECT_EQ(q, (IntegerPoint{2, 0}));
    } else {
        EXPECT_TRUE(hintReports.empty());
        EXPECT_EQ(p, (IntegerPoint{-7, -7}));
        EXPECT_EQ(q, (IntegerPoint{-7, -7}));
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, HintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace crumbleton
