/*
 * Exercises the event log on real files: appending, rotating into numbered segments, removing old
 * ones, repairing a torn end and judging saved positions. A position is a segment number and a
 * byte offset, and most checks read the log from such a position and compare the ids found. The
 * tests use lines of exactly 100 bytes, so segment limits and offsets can be worked out by hand.
 * Each log must be opened before it is used.
 */
#include "plugins/desktop/AnalyticsEventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "plugins/desktop/AnalyticsEventFormat.h"

namespace {

using analyticstest::readFile;
using analyticstest::writeFile;
using plugins::AnalyticsEventLog;
using plugins::AnalyticsLogPosition;

// A stored event line of exactly 100 bytes with id "e-<n>".
std::string lineOf(int n) {
    // The padding absorbs the digits of `n`: for 1 the start takes 19 bytes and the padding 78,
    // for 10 they take 20 and 77. The closing quote, brace and line break are the 3 bytes
    // subtracted.
    std::string line = R"({"id":"e-)" + std::to_string(n) + R"(","pad":")";
    line += std::string(100 - line.size() - 3, 'p');
    return line + "\"}\n";
}

class AnalyticsEventLogTest : public analyticstest::AnalyticsFixture {
protected:
    // The ids of the lines from `from` on (torn lines as "torn").
    static std::vector<std::string> idsFrom(const AnalyticsEventLog& log,
                                            AnalyticsLogPosition from) {
        std::vector<std::string> ids;
        log.forEachLine(from, [&](std::string_view line, const AnalyticsLogPosition&) {
            ids.push_back(plugins::eventIdOfLine(line).value_or("torn"));
            return true;
        });
        return ids;
    }

    // Both ends are included, so idsOf(10, 10) holds just "e-10".
    static std::vector<std::string> idsOf(int first, int last) {
        std::vector<std::string> ids;
        for (int n = first; n <= last; ++n) {
            ids.push_back("e-" + std::to_string(n));
        }
        return ids;
    }
};

TEST_F(AnalyticsEventLogTest, RotatesBySizeUnderNumbersThatKeepPositionsValid) {
    AnalyticsEventLog log(folder, 300, 100);
    ASSERT_TRUE(log.open());
    ASSERT_TRUE(log.append(lineOf(1)));
    ASSERT_TRUE(log.append(lineOf(2)));
    // Taken while segment 1 is the live file.
    const AnalyticsLogPosition afterFirst{1, 100};
    ASSERT_TRUE(log.isLineStart(afterFirst));
    for (int n = 3; n <= 10; ++n) {
        ASSERT_TRUE(log.append(lineOf(n)));
    }

    // Three lines fit in 300 bytes: segments 1 to 3 are rotated, the fourth is live.
    EXPECT_EQ(log.getSegments(), (std::vector<std::uint64_t>{1, 2, 3, 4}));
    EXPECT_EQ(readFile(path("events.1.jsonl")), lineOf(1) + lineOf(2) + lineOf(3));
    EXPECT_EQ(readFile(path("events.jsonl")), lineOf(10));
    EXPECT_TRUE(log.isLineStart(afterFirst));
    EXPECT_EQ(idsFrom(log, afterFirst), idsOf(2, 10));
    // Offset 300 is the end of segment 3, so reading goes on with the first line of segment 4.
    EXPECT_EQ(idsFrom(log, {3, 300}), idsOf(10, 10));

    // Reopened, the log goes on in segment 4.
    AnalyticsEventLog reopened(folder, 300, 100);
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.getLiveSegment(), 4u);
    ASSERT_TRUE(reopened.append(lineOf(11)));
    EXPECT_EQ(idsFrom(reopened, afterFirst), idsOf(2, 11));
}

// With a limit of 100 bytes each line fills a segment of its own, so line n lies in segment n.
TEST_F(AnalyticsEventLogTest, RemovesOnlyOldSegmentsThatAreNotRetained) {
    AnalyticsEventLog log(folder, 100, 1);
    ASSERT_TRUE(log.open());
    log.setRetainFrom(2);
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(log.append(lineOf(n)));
    }
    // Segment 1 went; 2 and 3 wait to be sent, although only one rotated segment is kept.
    EXPECT_EQ(log.getSegments(), (std::vector<std::uint64_t>{2, 3, 4, 5}));
    EXPECT_FALSE(log.isLineStart({1, 0}));
    EXPECT_EQ(log.getOldestPosition(), (AnalyticsLogPosition{2, 0}));

    // No segment number reaches this value, so nothing is held back any more. The next append
    // rotates segment 5, which is then the one rotated segment kept, and 2 to 4 go.
    log.setRetainFrom(UINT64_MAX);
    ASSERT_TRUE(log.append(lineOf(6)));
    EXPECT_EQ(log.getSegments(), (std::vector<std::uint64_t>{5, 6}));
}

TEST_F(AnalyticsEventLogTest, EndsATornLastLineSoThatReadersSkipIt) {
    // The fixture creates only the root directory, and the file must exist before the log opens.
    std::filesystem::create_directories(folder);
    const std::string torn = R"({"id":"e-3","pad":"pp)";
    writeFile(path("events.jsonl"), lineOf(1) + lineOf(2) + torn);

    AnalyticsEventLog log(folder, 1 << 20, 4);
    ASSERT_TRUE(log.open());
    EXPECT_TRUE(logged("the last line of events.jsonl is torn"));
    ASSERT_TRUE(log.append(lineOf(4)));

    EXPECT_EQ(readFile(path("events.jsonl")), lineOf(1) + lineOf(2) + torn + "\n" + lineOf(4));
    EXPECT_EQ(idsFrom(log, {1, 0}), (std::vector<std::string>{"e-1", "e-2", "torn", "e-4"}));
}

TEST_F(AnalyticsEventLogTest, TellsPositionsThatStartALine) {
    AnalyticsEventLog log(folder, 1 << 20, 4);
    ASSERT_TRUE(log.open());
    ASSERT_TRUE(log.append(lineOf(1)));
    ASSERT_TRUE(log.append(lineOf(2)));
    EXPECT_TRUE(log.isLineStart({1, 0}));
    EXPECT_TRUE(log.isLineStart({1, 100}));
    // The end of the file counts as a line start, since the next append begins there; a reader
    // that has taken everything stands at this position.
    EXPECT_TRUE(log.isLineStart({1, 200}));
    EXPECT_FALSE(log.isLineStart({1, 150}));  // inside a line
    EXPECT_FALSE(log.isLineStart({1, 300}));  // past the end
    EXPECT_FALSE(log.isLineStart({2, 0}));    // no such segment
}

}  // namespace
