// Board shapes read from their dictionary and CSV layout, and the shapes that are refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/FieldShape.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace crumbleton {
namespace {

// Feeds layout texts and dictionaries to FieldShape and checks the board it builds, or that it
// returns null and logs why. Most tests pass the text straight to createWithLayout; a few write a
// real file and go through createWithDictionary. Log lines reach this global through the sink that
// the fixture installs, and the tests read them as part of the result. A test that creates several
// shapes in a loop therefore clears the list before a new case.
std::vector<std::string> gLogLines;

void captureLog(const char* line) {
    gLogLines.emplace_back(line);
}

// Valid as it stands, so a test can spoil one entry and know what caused the refusal. The "csv"
// entry is required even by createWithLayout, which gets its text as an argument. The id "square"
// is what the tests look for in the log.
engine::ValueMap dictionary(int usedCount = 4) {
    return {{"id", engine::Value("square")},
            {"csv", engine::Value("shapes/square.csv")},
            {"used-count", engine::Value(usedCount)}};
}

class FieldShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLogLines.clear();
        engine::setLogSink(captureLog);
    }
    void TearDown() override {
        // Drains the pool while the sink is still installed, so shapes returned as plain pointers
        // are released before the next test begins.
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogSink(nullptr);
        // `folder` stays empty unless writeLayout ran, so tests without a file skip the removal.
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // Writes `text` to <temporary folder>/shapes/square.csv and returns the folder with a
    // final '/'.
    std::string writeLayout(const std::string& text) {
        // The process id keeps test processes that run at the same time from writing to, or
        // deleting, one another's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("field-shape-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "shapes");
        // Binary mode keeps "\r" and "\n" exactly as given, which matters as line endings are part
        // of what is tested. The stream is a temporary, so it is flushed and closed at the end of
        // this statement, before the shape reads the file.
        std::ofstream(folder / "shapes" / "square.csv", std::ios::binary) << text;
        return folder.string() + "/";
    }

    std::filesystem::path folder;
};

struct LayoutCase {
    const char* name;
    const char* text;
    IntegerSize size;
    uint32_t cellsCount;
    FieldShape::Layout rows;
};

// The first row sets the width, and the number of rows sets the height. "\r\n" counts as one
// break, and a break at the very end adds no row, whereas an empty line in the middle does:
// "1;1\r\r1;1" is 2 by 3. Values are kept as read and a non-zero one is a mark, so "1;0.5\r1;1.5"
// becomes {1, 0}, {1, 1} with 3 marks.
const LayoutCase kLayoutCases[] = {
    {"CarriageReturns", "0;1;1\r1;1;0", {3, 2}, 4, {{0, 1, 1}, {1, 1, 0}}},
    {"CarriageReturnsAndLineFeeds", "0;1;1\r\n1;1;0", {3, 2}, 4, {{0, 1, 1}, {1, 1, 0}}},
    {"WhiteSpaceAroundValues", " 1 ;\t0;1\r\n 1; 1 ;0 ", {3, 2}, 4, {{1, 0, 1}, {1, 1, 0}}},
    {"AnyNonZeroValueMarks", "2;-1;0\r0;0;9", {3, 2}, 3, {{2, -1, 0}, {0, 0, 9}}},
    {"ShortRowIsPaddedWithHoles",
     "1;1;1;1\r1;1\r1;1;1;1",
     {4, 3},
     10,
     {{1, 1, 1, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}}},
    {"LineFeeds", "0;1;1\n1;1;0", {3, 2}, 4, {{0, 1, 1}, {1, 1, 0}}},
    {"FinalLineBreakEndsTheLastRow", "1;1\r1;1\r", {2, 2}, 4, {{1, 1}, {1, 1}}},
    {"FinalLineBreaksOfEveryKind", "1;1\r\n1;1\n", {2, 2}, 4, {{1, 1}, {1, 1}}},
    {"EmptyLineInsideIsARowOfHoles", "1;1\r\r1;1", {2, 3}, 4, {{1, 1}, {0, 0}, {1, 1}}},
    {"TextWithoutDigitsIsAHole", "1;x;1\r1;1;1", {3, 2}, 5, {{1, 0, 1}, {1, 1, 1}}},
    {"DigitsBeforeOtherTextCount", "1;1\r1;2b", {2, 2}, 4, {{1, 1}, {1, 2}}},
    {"DecimalNumberReadsItsWholePart", "1;0.5\r1;1.5", {2, 2}, 3, {{1, 0}, {1, 1}}},
    {"NoMarkedSquares", "0;0\r0;0", {2, 2}, 0, {{0, 0}, {0, 0}}},
    {"OnlyOneMarkedSquare", "0;1\r0;0", {2, 2}, 1, {{0, 1}, {0, 0}}},
    {"EmptyValuesAreHoles", "1;;1\r;1;", {3, 2}, 3, {{1, 0, 1}, {0, 1, 0}}},
    {"LongRowWithHolesBeyondTheWidth", "1;1\r1;1;0;0", {2, 2}, 4, {{1, 1}, {1, 1}}},
    {"SingleColumn", "1\r1\r0", {1, 3}, 2, {{1}, {1}, {0}}},
};

class FieldShapeLayoutTest : public FieldShapeTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FieldShapeLayoutTest, ReadsRowsSizeAndMarkedSquares) {
    const LayoutCase& c = GetParam();
    FieldShape* shape = FieldShape::createWithLayout(dictionary(), c.text);
    // If the shape was refused, the last log line is printed as the reason. The list may be empty,
    // and back() on an empty vector is undefined, hence the check.
    ASSERT_NE(shape, nullptr) << (gLogLines.empty() ? "" : gLogLines.back());
    EXPECT_EQ(shape->getSize(), c.size);
    EXPECT_EQ(shape->getCellsCount(), c.cellsCount);
    EXPECT_EQ(shape->getData(), c.rows);
    EXPECT_TRUE(gLogLines.empty());
    uint32_t marked = 0;
    // Walks one row beyond the board at the top and bottom, one column to the left and three to
    // the right. The casts keep the comparisons signed, so that starting at -1 works. For the 2 by
    // 2 boards x runs from -1 to 4, which includes the places of the surplus values in "1;1;0;0".
    for (int y = -1; y <= static_cast<int>(c.size.height); ++y) {
        for (int x = -1; x <= static_cast<int>(c.size.width) + 2; ++x) {
            marked += shape->isCellMarked(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, c.cellsCount) << "isCellMarked agrees and is false off the layout";
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, FieldShapeLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

struct RefusedCase {
    const char* name;
    const char* text;
    int usedCount;
};

// The layouts of the last two cases are valid, so the count alone can cause their refusal.
const RefusedCase kRefusedCases[] = {
    {"EmptyText", "", 4},
    {"UsedCountZero", "1;1\r1;1", 0},
    {"UsedCountNegative", "1;1\r1;1", -3},
};

class FieldShapeRefusedTest : public FieldShapeTest,
                              public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FieldShapeRefusedTest, GivesNullWithALogLine) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(FieldShape::createWithLayout(dictionary(c.usedCount), c.text), nullptr);
    // Exactly one line per refusal, and it must name the shape so that the faulty entry can be
    // found.
    ASSERT_EQ(gLogLines.size(), 1u);
    EXPECT_NE(gLogLines[0].find("square"), std::string::npos) << gLogLines[0];
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldShapeRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

// `rows` rows of `columns` marked squares each.
std::string filledLayout(std::size_t columns, std::size_t rows) {
    std::string row;
    for (std::size_t x = 0; x < columns; ++x) {
        // The separator goes before every value but the first, so three columns give "1;1;1"
        // without an empty value at the end.
        row += x == 0 ? "1" : ";1";
    }
    std::string text;
    for (std::size_t y = 0; y < rows; ++y) {
        // The last row gets a break as well. That adds no row to the board, and it lets two
        // results be joined into one longer layout.
        text += row + "\r\n";
    }
    return text;
}

TEST_F(FieldShapeTest, LayoutsBeyondTheLargestSizeAreRefused) {
    const std::size_t most = FieldShape::kMaxSide;
    struct SizeCase {
        const char* name;
        std::string text;
        const char* logged;
    };
    // `logged` is the word that tells which limit was hit. The 2000 square has 3999 characters and
    // a two-byte break per row, 8,002,000 bytes in all, and must be refused for its bytes although
    // it has too many rows as well. The padded text has just two short rows and exceeds the byte
    // limit by the six characters before its spaces.
    const SizeCase cases[] = {
        {"one row too many", filledLayout(most, most + 1), "rows"},
        {"one column too many", filledLayout(most + 1, most), "values"},
        {"a later row too long", filledLayout(2, 2) + filledLayout(most + 1, 1), "values"},
        {"two thousand square", filledLayout(2000, 2000), "bytes"},
        {"padded beyond the byte limit", "1;1\r1;" + std::string(FieldShape::kMaxLayoutBytes, ' '),
         "bytes"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLogLines.clear();
        EXPECT_EQ(FieldShape::createWithLayout(dictionary(), c.text), nullptr);
        ASSERT_EQ(gLogLines.size(), 1u);
        EXPECT_NE(gLogLines[0].find("square"), std::string::npos) << gLogLines[0];
        EXPECT_NE(gLogLines[0].find(c.logged), std::string::npos) << gLogLines[0];
    }
    // Drops the line left by the last refused case. The largest allowed square must then load
    // without any message, which fixes the limit as inclusive.
    gLogLines.clear();
    engine::RefPtr<FieldShape> largest =
        FieldShape::createWithLayout(dictionary(), filledLayout(most, most));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->getSize(), IntegerSize(most, most));
    EXPECT_EQ(largest->getCellsCount(), most * most);
    EXPECT_TRUE(gLogLines.empty());
}

TEST_F(FieldShapeTest, AnOversizedLayoutFileIsNotRead) {
    const std::string base = writeLayout(filledLayout(2000, 2000));
    EXPECT_EQ(FieldShape::createWithDictionary(dictionary(), base), nullptr);
    // Only the first line is checked: the size has to be what is reported first when the layout
    // comes from a file.
    ASSERT_FALSE(gLogLines.empty());
    EXPECT_NE(gLogLines[0].find("bytes"), std::string::npos) << gLogLines[0];
}

TEST_F(FieldShapeTest, UsedCountIsAWholeNumberInItsRange) {
    struct UsedCountCase {
        engine::Value value;
        bool accepted;
    };
    // Text and floating-point values pass if they stand for a whole number, as "6" and 6.0 do.
    // Refused are 6.5, a boolean, text that is no number, and anything above kMaxUsedCellsCount,
    // which is itself still accepted.
    const UsedCountCase cases[] = {
        {engine::Value(1), true},
        {engine::Value(FieldShape::kMaxUsedCellsCount), true},
        {engine::Value("6"), true},
        {engine::Value(6.0), true},
        {engine::Value(FieldShape::kMaxUsedCellsCount + 1), false},
        {engine::Value(2147483647), false},
        {engine::Value("six"), false},
        {engine::Value(6.5), false},
        {engine::Value(false), false},
    };
    for (const UsedCountCase& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        gLogLines.clear();
        engine::ValueMap entries = dictionary();
        entries["used-count"] = c.value;
        engine::RefPtr<FieldShape> shape = FieldShape::createWithLayout(entries, "1;1\r1;1");
        EXPECT_EQ(shape != nullptr, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(shape->getUsedCellsCount(), c.value.asInt());
            EXPECT_TRUE(gLogLines.empty());
        } else {
            ASSERT_EQ(gLogLines.size(), 1u);
            EXPECT_NE(gLogLines[0].find("\"used-count\""), std::string::npos) << gLogLines[0];
            // "below 1" would mean that a value such as "six" or false had been taken for a zero
            // count. The refusal has to be about the value itself.
            EXPECT_EQ(gLogLines[0].find("below 1"), std::string::npos) << gLogLines[0];
        }
    }
}

TEST_F(FieldShapeTest, MarksBeyondTheFirstRowsLengthAreOutsideTheBoardAndNotCounted) {
    // The first row makes the board two wide. The second row's third and fourth values are marks
    // outside it, so they are dropped with one log line each, and 2 + 1 = 3 marks remain. Surplus
    // zeros, by contrast, are dropped silently.
    engine::RefPtr<FieldShape> shape = FieldShape::createWithLayout(dictionary(), "1;1\r1;0;1;1");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->getSize(), IntegerSize(2, 2));
    EXPECT_EQ(shape->getCellsCount(), 3u);
    EXPECT_EQ(shape->getData(), (FieldShape::Layout{{1, 1}, {1, 0}}));
    EXPECT_EQ(gLogLines.size(), 2u) << "one line per ignored mark";
}

TEST_F(FieldShapeTest, ReadsItsLayoutFileFromTheSkinFolder) {
    const std::string base = writeLayout("1;1;1\r\n1;0;1\r\n1;1;0\r\n");
    // The count of 7 differs from the default 4, which shows it is taken from the dictionary. It
    // also equals the marks in the layout, 3 + 2 + 2.
    engine::RefPtr<FieldShape> shape = FieldShape::createWithDictionary(dictionary(7), base);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->getIdentifier(), "square");
    EXPECT_EQ(shape->getCSVFilePath(), "shapes/square.csv");
    EXPECT_EQ(shape->getUsedCellsCount(), 7);
    EXPECT_EQ(shape->getSize(), IntegerSize(3, 3));
    EXPECT_EQ(shape->getCellsCount(), 7u);
    // The shape is handed out autoreleased: the pool still holds a reference beside the one in
    // RefPtr, so a caller that wants to keep the shape must retain it.
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(shape.get()));
}

TEST_F(FieldShapeTest, AMissingLayoutFileIsRefused) {
    EXPECT_EQ(FieldShape::createWithDictionary(dictionary(), "/nonexistent/skin/"), nullptr);
    // Fatal, as the next line indexes the list. The first of the two lines must give the full
    // path, base folder and "csv" entry joined.
    ASSERT_EQ(gLogLines.size(), 2u);
    EXPECT_NE(gLogLines[0].find("/nonexistent/skin/shapes/square.csv"), std::string::npos);
}

TEST_F(FieldShapeTest, MissingKeysAreRefused) {
    for (const char* key : {"id", "csv", "used-count"}) {
        gLogLines.clear();
        engine::ValueMap entries = dictionary();
        // The dictionary is rebuilt for every key, so only one entry is missing at a time and the
        // log line must name that one.
        entries.erase(key);
        EXPECT_EQ(FieldShape::createWithLayout(entries, "1;1"), nullptr) << key;
        ASSERT_EQ(gLogLines.size(), 1u) << key;
        EXPECT_NE(gLogLines[0].find(key), std::string::npos) << gLogLines[0];
    }
}

TEST_F(FieldShapeTest, UsedCountMustFitTheCandySet) {
    engine::RefPtr<FieldShape> shape = FieldShape::createWithLayout(dictionary(12), "1;1");
    ASSERT_TRUE(shape);
    // The candy set needs at least as many pictures as the shape uses: with 12 used, 12 and 20 are
    // enough and 11 is not.
    EXPECT_TRUE(shape->canUsePictureCount(12));
    EXPECT_TRUE(shape->canUsePictureCount(20));
    EXPECT_FALSE(shape->canUsePictureCount(11));
    // Creation refuses a count of 0, so the setter is used to get there. Such a shape fits no set,
    // even though 20 is more than 0.
    shape->setUsedCellsCount(0);
    EXPECT_FALSE(shape->canUsePictureCount(20));
}

}  // namespace
}  // namespace crumbleton
