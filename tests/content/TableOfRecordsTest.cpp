/*
 * Checks how the best score and the best time of each configuration are kept, stored as JSON and
 * read back. Most tests pass rows to updateRecordRow, whose result has 1 for a new best score and
 * 2 for a new best time, and compare the table in memory with the text on disk. Others go the
 * opposite way: they plant a text, restart, and look at the rows the table makes of it, at the log
 * and at the copies kept aside. The table, the settings and the store are shared singletons, so
 * the order of saving, restarting and asking for the table again matters.
 */
#include "content/TableOfRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/FilesTestSupport.h"

#include "CRBSettingsManagerTestSupport.h"
#include "content/CRBSettingsManager.h"
#include "content/TableOfRecordsRow.h"
#include "engine/base/Value.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/OJson.h"

#include <rapidjson/document.h>

namespace {

using crumbleton::kUserDefaultsRecordsKey;
using crumbleton::TableOfRecords;
using crumbleton::TableOfRecordsRow;
using engine::Value;
using files_test::LogCapture;

class TableOfRecordsTest : public crbtest::CRBSettingsFixture {
protected:
    // Asks for the instance at each call instead of holding a pointer, so a test gets the current
    // table after a restart.
    static TableOfRecords* table() { return TableOfRecords::getInstance(); }

    // The records text that reached the disk, read through a fresh store.
    static std::string storedOnDisk() {
        // Dropping the instance makes the next getInstance open the store anew. A pointer to the
        // earlier store must not be used after this call.
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance()->getStringForKey(kUserDefaultsRecordsKey, "");
    }

    // The stored array as "cells/field:scores/time" entries, in order. The score is the JSON
    // integer exactly as written (a negative one shows as such); "?" when it is no integer.
    static std::vector<std::string> storedRows() {
        std::vector<std::string> rows;
        const std::string text = storedOnDisk();
        rapidjson::Document document;
        // Parsed with rapidjson directly, so the checks see the number types as written and not as
        // the game's own reader would convert them.
        document.Parse(text.c_str());
        EXPECT_TRUE(!document.HasParseError() && document.IsArray()) << text;
        // The expectation above does not stop the function, and GetArray must not be called on
        // anything but an array.
        if (document.HasParseError() || !document.IsArray()) {
            return rows;
        }
        for (const rapidjson::Value& element : document.GetArray()) {
            EXPECT_TRUE(element.IsObject());
            EXPECT_EQ(element.MemberCount(), 4u);
            const rapidjson::Value& scores = element["scores"];
            // Signed is tried first, so -1 shows as "-1"; 4000000000 fits there too. A score
            // written as 12.0 is a double and gives "?".
            const std::string scoresText = scores.IsInt64()    ? std::to_string(scores.GetInt64())
                                           : scores.IsUint64() ? std::to_string(scores.GetUint64())
                                                               : "?";
            // rapidjson counts a number as a double only if it is written with a fraction or an
            // exponent (or is too large for an integer), so a time stored as 5 fails here.
            EXPECT_TRUE(element["time"].IsDouble());
            // std::to_string prints six decimals, hence 75.5 appears as "75.500000" in the
            // expected entries.
            rows.push_back(std::string(element["cellsSetId"].GetString()) + "/" +
                           element["fieldSizeId"].GetString() + ":" + scoresText + "/" +
                           std::to_string(element["time"].GetDouble()));
        }
        return rows;
    }

    // The files of the writable folder holding a kept-aside records text.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> kept;
        for (const std::string& name : files_test::listDirectory(dir / "data")) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (name.rfind("tableOfRecords.unreadable-", 0) == 0) {
                // The full path is kept, because callers read the file, remove it and look for its
                // path in the log.
                kept.push_back(dir / ("data/" + name));
            }
        }
        return kept;
    }

    // Stores `text` as the records text on disk, as an earlier launch would have left it.
    void storeText(const std::string& text) {
        // The order matters: the text is set, flushed to disk, and only then does the restart make
        // the next table() load it.
        settings()->setString(kUserDefaultsRecordsKey, text);
        settings()->save();
        restart();
    }
};

TEST_F(TableOfRecordsTest, TheFirstWinOfAConfigurationIsBothRecordsAndIsSaved) {
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("candy", "square", 900, 75.5)), 3);
    // The test calls no save(), so the entry can be on disk only if the update stored it.
    EXPECT_EQ(storedRows(), std::vector<std::string>{"candy/square:900/75.500000"});
    ASSERT_NE(table()->getRecordRow("candy", "square"), nullptr);
    EXPECT_EQ(table()->getRecordRow("candy", "square")->getScores(), 900u);
}

struct UpdateStep {
    unsigned int scores;
    double time;
    // 1 for a better score, 2 for a better time, 3 for both, 0 for neither.
    int flags;
    const char* stored;  ///< the configuration's stored entry afterwards
};

TEST_F(TableOfRecordsTest, KeepsTheHighestScoreAndTheShortestNonZeroTime) {
    // The steps build on each other, each starting from the row the previous one left, so they
    // cannot be reordered. A time of 0 means that none is known: 90 replaces it in the second
    // step, while 0 does not replace 90 in the fifth.
    const UpdateStep steps[] = {
        {500, 0.0, 3, "c/f:500/0.000000"},     // first, without a time: both flags
        {400, 90.0, 2, "c/f:500/90.000000"},   // a time after none
        {400, 120.0, 0, "c/f:500/90.000000"},  // lower score, longer time
        {500, 90.0, 0, "c/f:500/90.000000"},   // equal score and time change nothing
        {501, 0.0, 1, "c/f:501/90.000000"},    // no time never touches the stored one
        {4000000000u, 60.25, 3, "c/f:4000000000/60.250000"},  // beyond 31 bits, both
    };
    for (const UpdateStep& step : steps) {
        EXPECT_EQ(
            table()->updateRecordRow(TableOfRecordsRow::create("c", "f", step.scores, step.time)),
            step.flags)
            << step.stored;
        // Compared on disk after each step, including those that change nothing.
        EXPECT_EQ(storedRows(), std::vector<std::string>{step.stored});
    }
}

TEST_F(TableOfRecordsTest, IdentifiersAreCaseSensitiveAndRowsKeepTheirOrder) {
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("Candy", "sq", 10, 5.0)), 3);
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("candy", "sq", 20, 6.0)), 3);
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("candy", "SQ", 30, 7.0)), 3);
    // Beats 10 with 15, and the zero time leaves 5.0 alone. The row is updated in place, so it is
    // still first in the stored array.
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("Candy", "sq", 15, 0.0)), 1);
    EXPECT_EQ(table()->getRecordRow("CANDY", "sq"), nullptr);
    EXPECT_EQ(storedRows(),
              (std::vector<std::string>{"Candy/sq:15/5.000000", "candy/sq:20/6.000000",
                                        "candy/SQ:30/7.000000"}));
}

TEST_F(TableOfRecordsTest, ANewConfigurationKeepsThePassedRowAnExistingOneDoesNot) {
    // The pointer is kept to compare identity: the table must hold this very object, not a copy
    // with equal values.
    TableOfRecordsRow* first = TableOfRecordsRow::create("a", "b", 1, 1.0);
    table()->updateRecordRow(first);
    EXPECT_EQ(table()->getRecordRow("a", "b"), first);
    // Held by a RefPtr because the table is not expected to keep this row, only to take over its
    // better values.
    engine::RefPtr<TableOfRecordsRow> second = TableOfRecordsRow::create("a", "b", 2, 0.5);
    table()->updateRecordRow(second.get());
    EXPECT_EQ(table()->getRecordRow("a", "b"), first);
    EXPECT_EQ(first->getScores(), 2u);
    EXPECT_EQ(table()->getRows().size(), 1u);
}

TEST_F(TableOfRecordsTest, RecordsAreReloadedAfterARestart) {
    table()->updateRecordRow(TableOfRecordsRow::create("candy", "heart", 4000000000u, 12.125));
    // A win with no score and no time still makes a row of its own, so two rows come back.
    table()->updateRecordRow(TableOfRecordsRow::create("drops", "square", 0, 0.0));
    restart();
    ASSERT_EQ(table()->getRows().size(), 2u);
    const TableOfRecordsRow* heart = table()->getRows().at(0);
    EXPECT_EQ(heart->getCellsSetId(), "candy");
    EXPECT_EQ(heart->getFieldSizeId(), "heart");
    EXPECT_EQ(heart->getScores(), 4000000000u);
    EXPECT_DOUBLE_EQ(heart->getTime(), 12.125);
    EXPECT_EQ(table()->getRows().at(1)->getCellsSetId(), "drops");
    // A later win on a reloaded configuration compares with the reloaded values.
    EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("candy", "heart", 1, 12.0)), 2);
}

TEST_F(TableOfRecordsTest, ReadsMissingMembersAsDefaultsAndSkipsNonObjects) {
    // Five elements of which three are objects: the 7 and the empty array are skipped, and the
    // rows around them keep their order. The second object has no cellsSetId or time and holds its
    // score as the string "12".
    storeText(R"([{"cellsSetId":"a","fieldSizeId":"b","time":3.5},7,)"
              R"({"fieldSizeId":"c","scores":"12"},[],{"cellsSetId":"d","fieldSizeId":"e",)"
              R"("scores":4,"time":2}])");
    ASSERT_EQ(table()->getRows().size(), 3u);
    EXPECT_EQ(table()->getRows().at(0)->getScores(), 0u);
    EXPECT_DOUBLE_EQ(table()->getRows().at(0)->getTime(), 3.5);
    EXPECT_EQ(table()->getRows().at(1)->getCellsSetId(), "");
    EXPECT_EQ(table()->getRows().at(1)->getScores(), 12u);
    EXPECT_DOUBLE_EQ(table()->getRows().at(1)->getTime(), 0.0);
    EXPECT_DOUBLE_EQ(table()->getRows().at(2)->getTime(), 2.0);
    EXPECT_TRUE(LogCapture::contains("not a JSON object"));
}

TEST_F(TableOfRecordsTest, AStoredTextThatIsNotAnArrayLoadsEmptyAndStaysUntilTheNextUpdate) {
    // One text cut short, one that is no JSON at all, and one that is valid JSON but not an array.
    const char* const texts[] = {"[{\"cellsSetId\":\"a\",", "not json", R"({"cellsSetId":"a"})"};
    for (const char* text : texts) {
        storeText(text);
        // Cleared after the restart, so the lines checked below come from loading this text.
        LogCapture::lines().clear();
        EXPECT_TRUE(table()->getRows().empty()) << text;
        EXPECT_FALSE(LogCapture::lines().empty()) << text;
        // Later launches save the settings without touching the text.
        restart();
        // Called only to load the table, which must leave the stored text alone.
        table();
        EXPECT_EQ(storedOnDisk(), text);

        // An unusable text counts as an empty table, so this is a first win with both flags, and
        // its row replaces the text.
        EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("n", "m", 3, 1.0)), 3);
        EXPECT_EQ(storedRows(), std::vector<std::string>{"n/m:3/1.000000"});
        restart();
    }
}

TEST_F(TableOfRecordsTest, ScoresAreReadInTheirRealRangeAndSaturate) {
    struct ScoresCase {
        const char* stored;
        unsigned int read;
        bool kept;  // whether the text is kept aside as not readable as written
    };
    // Scores end up between 0 and 4294967295. Values that convert exactly, like "12" in quotes or
    // 12.0, count as readable; a clamped, truncated or unusable one also has the whole text kept
    // aside, as with 12.5, which reads as 12.
    const ScoresCase cases[] = {
        {"0", 0u, false},
        {"4294967295", 4294967295u, false},
        {"2147483648", 2147483648u, false},
        {"\"12\"", 12u, false},
        {"12.0", 12u, false},
        {"-1", 0u, true},
        {"-2147483648", 0u, true},
        {"4294967296", 4294967295u, true},
        {"99999999999999999999999", 4294967295u, true},
        {"1e300", 4294967295u, true},
        {"-1e300", 0u, true},
        {"12.5", 12u, true},
        {"\"many\"", 0u, true},
        {"true", 0u, true},
    };
    for (const ScoresCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the copies of the previous case, so that the count below belongs to this one.
        for (const std::string& file : keptAside()) {
            std::filesystem::remove(file);
        }
        storeText(std::string(R"([{"cellsSetId":"a","fieldSizeId":"b","time":1.5,"scores":)") +
                  c.stored + "}]");
        ASSERT_EQ(table()->getRows().size(), 1u);
        EXPECT_EQ(table()->getRows().at(0)->getScores(), c.read);
        // A bad score does not spoil the other members of its row.
        EXPECT_DOUBLE_EQ(table()->getRows().at(0)->getTime(), 1.5);
        EXPECT_EQ(keptAside().size(), c.kept ? 1u : 0u);
        // Written back as the unsigned integer it is.
        table()->updateRecordRow(TableOfRecordsRow::create("a", "b", 0, 0.0));
        // The passed row, with score 0 and no time, cannot beat anything, yet a stored -1 comes
        // back as 0: an update writes the table out even when no record changes.
        EXPECT_EQ(storedRows(),
                  std::vector<std::string>{"a/b:" + std::to_string(c.read) + "/1.500000"});
    }
    // Rows built from a map in memory follow the same limits as rows read from JSON.
    engine::RefPtr<TableOfRecordsRow> row = TableOfRecordsRow::create(engine::ValueMap{
        {"scores", Value(-1)}, {"cellsSetId", Value("x")}, {"fieldSizeId", Value("y")}});
    EXPECT_EQ(row->getScores(), 0u) << "a negative score from a map reads as 0 too";
    row = TableOfRecordsRow::create(engine::ValueMap{{"scores", Value(1e12)}});
    EXPECT_EQ(row->getScores(), 4294967295u);
}

TEST_F(TableOfRecordsTest, AnUnreadableRecordsTextIsKeptBeforeTheNextWinRewritesIt) {
    // A sound first element. It shows the difference between a text that fails to parse, which
    // loses this row too, and a single bad element, which does not.
    const char* const row = R"({"cellsSetId":"a","fieldSizeId":"b","scores":12,"time":3.5})";
    struct CorruptCase {
        const char* name;
        std::string text;
        // An element with a bad member still gives a row, so those cases read 2; one that is not
        // an object gives none, so that case reads 1.
        std::size_t rowsRead;
        const char* logged;
    };
    const CorruptCase cases[] = {
        {"cut short", std::string("[") + row + ",{\"cellsSetId\":", 0, "JSON error"},
        {"not JSON", "scores: 12", 0, "JSON error"},
        {"an object", row, 0, "not a JSON array"},
        {"a number beyond a double", std::string("[") + row + R"(,{"scores":1e999,"time":1}])", 0,
         "JSON error"},
        {"a score out of range", std::string("[") + row + R"(,{"scores":-5,"time":1}])", 2,
         "\"scores\""},
        {"an element that is not an object", std::string("[") + row + ",7]", 1,
         "not a JSON object"},
        {"a mistyped member", std::string("[") + row + R"(,{"cellsSetId":[1],"scores":3}])", 2,
         "\"cellsSetId\""},
        {"a negative time", std::string("[") + row + R"(,{"time":-4}])", 2, "\"time\""},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : keptAside()) {
            std::filesystem::remove(file);
        }
        storeText(c.text);
        LogCapture::lines().clear();
        // This call loads the table and so makes the kept copy; it has to come before keptAside().
        EXPECT_EQ(table()->getRows().size(), c.rowsRead);
        const std::vector<std::string> kept = keptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(files_test::readFile(kept[0]), c.text) << "kept byte for byte";
        EXPECT_TRUE(LogCapture::contains(kept[0])) << "the log line says where";
        EXPECT_TRUE(LogCapture::contains(c.logged));

        // The next win rewrites the stored text; the kept copy stays as it was.
        EXPECT_EQ(table()->updateRecordRow(TableOfRecordsRow::create("n", "m", 3, 1.0)), 3);
        // A new configuration goes after the rows that were read, so it is the last entry however
        // many survived.
        EXPECT_EQ(storedRows().back(), "n/m:3/1.000000");
        EXPECT_EQ(files_test::readFile(kept[0]), c.text);
        // A second unreadable text is kept under a name of its own.
        storeText(c.text);
        // Loads the same text a second time. The first copy is still in the folder, so two files
        // are expected and the first must not be overwritten.
        table();
        EXPECT_EQ(keptAside().size(), 2u);
        EXPECT_EQ(files_test::readFile(kept[0]), c.text);
    }
}

TEST_F(TableOfRecordsTest, ANullRowChangesNothing) {
    // The result 0 means no new record, and the empty text checked below shows that nothing was
    // stored either.
    EXPECT_EQ(table()->updateRecordRow(nullptr), 0);
    EXPECT_TRUE(LogCapture::contains("no row to record"));
    EXPECT_EQ(storedOnDisk(), "");
}

TEST_F(TableOfRecordsTest, ARowsStoredFormHasExactlyTheFourMembers) {
    engine::RefPtr<TableOfRecordsRow> row = TableOfRecordsRow::create("x", "y", 7, 1.25);
    const engine::ValueMap map = row->toMap();
    const engine::ValueMap expected{{"cellsSetId", Value("x")},
                                    {"fieldSizeId", Value("y")},
                                    {"scores", Value(7)},
                                    {"time", Value(1.25)}};
    EXPECT_EQ(map, expected);
    // The round trip through the map must lose nothing, as stored rows are rebuilt from these
    // members.
    engine::RefPtr<TableOfRecordsRow> back = TableOfRecordsRow::create(map);
    EXPECT_EQ(back->toMap(), expected);
    // An empty map is accepted and gives an empty identifier and a score of 0.
    engine::RefPtr<TableOfRecordsRow> empty = TableOfRecordsRow::create(engine::ValueMap{});
    EXPECT_EQ(empty->getCellsSetId(), "");
    EXPECT_EQ(empty->getScores(), 0u);
}

}  // namespace
