// Text forms, equality and hashing of the board value types, and growing connection lines.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/types/GameCell.h"
#include "game/types/IntegerPoint.h"
#include "game/types/IntegerSize.h"
#include "game/types/RemoveCellPath.h"

namespace crumbleton {
namespace {

// Checks both directions, parsing and printing, up to the limits of a 32-bit signed integer.
TEST(BoardValueTypesTest, PointsPrintAndParseTheirTextForm) {
    struct Case {
        const char* text;
        IntegerPoint point;
    };
    const Case cases[] = {
        {"{3, -1}", {3, -1}},
        {"{0, 0}", {0, 0}},
        {"{-2147483648, 2147483647}", {INT32_MIN, INT32_MAX}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerPoint(c.text), c.point) << c.text;
        EXPECT_EQ(c.point.toString(), c.text);
    }
}

// The outer characters are dropped, the rest is split at the first ", ", and each half is read up
// to its first non-digit. "{1, 2, 3}" becomes "1" and "2, 3", which reads as (1, 2). "{1,2}" has
// no comma followed by a blank and falls back to (0, 0).
TEST(BoardValueTypesTest, PointFieldsAreReadLikeTheCStringToIntegerConversion) {
    struct Case {
        const char* text;
        IntegerPoint point;
    };
    const Case cases[] = {
        {"{  +7, \t-12}", {7, -12}},  // leading blanks and signs
        {"{4x, 9 apples}", {4, 9}},   // digits up to the first non-digit
        {"{abc, }", {0, 0}},          // no digits read as 0
        {"(5, 6)", {5, 6}},           // any outer characters are dropped
        {"{1, 2, 3}", {1, 2}},        // split at the first separator
        {"{99999999999, -99999999999}", {INT32_MAX, INT32_MIN}},  // saturates
        {"{1,2}", {0, 0}},                                        // no separator: the fallback
        {"{", {0, 0}},
        {"", {0, 0}},
    };
    // Only parsing is checked, as these texts are not what toString writes: "{4x, 9 apples}" would
    // print as "{4, 9}".
    for (const Case& c : cases) {
        EXPECT_EQ(IntegerPoint(std::string(c.text)), c.point) << c.text;
    }
}

TEST(BoardValueTypesTest, SizesPrintAndParseTheirTextForm) {
    EXPECT_EQ(IntegerSize("{12, 8}"), IntegerSize(12, 8));
    EXPECT_EQ(IntegerSize(12, 8).toString(), "{12, 8}");
    // Sizes are unsigned, so the largest 32-bit value must print as it is and not as -1.
    EXPECT_EQ(IntegerSize(4294967295u, 0).toString(), "{4294967295, 0}");
    EXPECT_EQ(IntegerSize("{12 8}"), IntegerSize::ZERO);
}

// A cell nests the text of its point, so the first ", " in "{2, 5}, 3" lies inside the point and
// cannot be where the cell is split.
TEST(BoardValueTypesTest, CellsPrintAndParseTheirTextForm) {
    const GameCell cell({2, 5}, 3);
    EXPECT_EQ(cell.toString(), "{{2, 5}, 3}");
    EXPECT_EQ(GameCell("{{2, 5}, 3}"), cell);

    // The empty type is written as its plain number, and reading it back must give a cell that is
    // still empty.
    const GameCell empty({-1, 7}, GameCell::EMPTY);
    EXPECT_EQ(empty.toString(), "{{-1, 7}, -2147483648}");
    EXPECT_EQ(GameCell(empty.toString()), empty);
    EXPECT_TRUE(GameCell(empty.toString()).isEmpty());

    EXPECT_EQ(GameCell("{{2, 5} 3}"), GameCell());  // no separator: the fallback
    EXPECT_TRUE(GameCell().isEmpty());
}

// Coordinates are mixed as unsigned 32-bit values: for (3, 5), 5 shifted by 16 is 327680, and XOR
// with 3 gives 327683. Negative ones must not extend their sign into a wider size_t, so (-1, 0)
// hashes to 0xFFFFFFFF.
TEST(BoardValueTypesTest, PointHashIsXXorYShiftedBySixteen) {
    const std::hash<IntegerPoint> hash;
    EXPECT_EQ(hash({3, 5}), static_cast<std::size_t>(3u ^ (5u << 16)));
    EXPECT_EQ(hash({-1, 0}), static_cast<std::size_t>(0xFFFFFFFFu));
    EXPECT_EQ(hash({0, -1}), static_cast<std::size_t>(0xFFFF0000u));
    EXPECT_EQ(hash({1, 1}), static_cast<std::size_t>(0x00010001u));
}

// Prints just the points in use, so a failure shows readable paths.
std::string describe(const RemoveCellPath& path) {
    std::string text = "[";
    for (int i = 0; i < path.count; ++i) {
        text += (i > 0 ? ", " : "") + path.points[i].toString();
    }
    return text + "]";
}

// Fills the path directly instead of through addLastPoint, so that no merging alters the wanted
// start. There is no bounds check: give it at most the four points a path can hold.
RemoveCellPath pathOf(const std::vector<IntegerPoint>& points) {
    RemoveCellPath path;
    for (const IntegerPoint& point : points) {
        path.points[path.count++] = point;
    }
    return path;
}

struct GrowCase {
    const char* name;
    std::vector<IntegerPoint> start;
    // Selects addFirstPoint when true and addLastPoint otherwise.
    bool atFront;
    IntegerPoint added;
    std::vector<IntegerPoint> expected;
};

// A point in line with the end segment and outside it replaces the end point: (0, 0), (0, 3) plus
// (0, 5) gives (0, 0), (0, 5). One inside the segment changes nothing, and one off the line is
// stored as a new turn. Two equal points form a segment that can grow along either axis. A path of
// four points has no room for another turn and drops it, but can still lengthen, since that needs
// no new entry.
const GrowCase kGrowCases[] = {
    {"LastLengthensTheColumn", {{0, 0}, {0, 3}}, false, {0, 5}, {{0, 0}, {0, 5}}},
    {"LastInsideTheSegmentChangesNothing", {{0, 0}, {0, 3}}, false, {0, 2}, {{0, 0}, {0, 3}}},
    {"LastTurns", {{0, 0}, {0, 3}}, false, {4, 3}, {{0, 0}, {0, 3}, {4, 3}}},
    {"LastLengthensTheRow", {{0, 0}, {2, 0}}, false, {-3, 0}, {{0, 0}, {-3, 0}}},
    {"FirstLengthensTheColumn", {{1, 2}, {1, 4}}, true, {1, 1}, {{1, 1}, {1, 4}}},
    {"FirstTurns", {{1, 2}, {1, 4}}, true, {0, 2}, {{0, 2}, {1, 2}, {1, 4}}},
    {"FirstLengthensTheRow", {{3, 1}, {5, 1}}, true, {7, 1}, {{7, 1}, {5, 1}}},
    {"IntoAnEmptyPath", {}, false, {2, 2}, {{2, 2}}},
    {"SecondEqualPointIsStored", {{2, 2}}, false, {2, 2}, {{2, 2}, {2, 2}}},
    {"SecondEqualPointAtTheFront", {{2, 2}}, true, {2, 2}, {{2, 2}, {2, 2}}},
    {"ZeroSegmentGrowsAlongTheColumnFirst", {{2, 2}, {2, 2}}, false, {2, 5}, {{2, 2}, {2, 5}}},
    {"ZeroSegmentGrowsAlongTheRow", {{2, 2}, {2, 2}}, false, {0, 2}, {{2, 2}, {0, 2}}},
    {"ZeroSegmentAtTheFront", {{2, 2}, {2, 2}}, true, {2, -1}, {{2, -1}, {2, 2}}},
    {"FullPathDropsATurn",
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}},
     false,
     {5, 4},
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}}},
    {"FullPathStillLengthens",
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}},
     false,
     {3, 6},
     {{0, 0}, {0, 2}, {3, 2}, {3, 6}}},
    {"FullPathDropsATurnAtTheFront",
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}},
     true,
     {-1, 0},
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}}},
    {"FullPathLengthensAtTheFront",
     {{0, 0}, {0, 2}, {3, 2}, {3, 4}},
     true,
     {0, -2},
     {{0, -2}, {0, 2}, {3, 2}, {3, 4}}},
};

class RemoveCellPathGrowTest : public ::testing::TestWithParam<GrowCase> {};

TEST_P(RemoveCellPathGrowTest, MergesCollinearPoints) {
    const GrowCase& c = GetParam();
    RemoveCellPath path = pathOf(c.start);
    if (c.atFront) {
        path.addFirstPoint(c.added);
    } else {
        path.addLastPoint(c.added);
    }
    EXPECT_EQ(describe(path), describe(pathOf(c.expected)));
    EXPECT_EQ(path, pathOf(c.expected)) << "entries beyond count stay zero";
}

// GoogleTest builds the test names from the case names, which therefore have to be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveCellPathGrowTest, ::testing::ValuesIn(kGrowCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

// The length is the sum of the segment lengths plus one for the starting square: (0, 0), (0, 3),
// (2, 3) gives 3 + 2 + 1 = 6. An empty path has length 0, not 1.
TEST(RemoveCellPathTest, LengthCountsTheSquaresPassed) {
    EXPECT_EQ(pathOf({{0, 0}, {0, 3}, {2, 3}}).calculateLength(), 6);
    EXPECT_EQ(pathOf({{4, 1}, {5, 1}}).calculateLength(), 2);
    EXPECT_EQ(pathOf({{1, 1}, {1, -1}, {3, -1}, {3, 1}}).calculateLength(), 7);
    EXPECT_EQ(RemoveCellPath().calculateLength(), 0);
    // Four points of 8 bytes and a 4-byte count make 36, so an added field or padding fails here.
    EXPECT_EQ(sizeof(RemoveCellPath), 36u);
}

}  // namespace
}  // namespace crumbleton
