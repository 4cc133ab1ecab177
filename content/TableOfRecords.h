#pragma once

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "content/TableOfRecordsRow.h"
#include "engine/base/Vector.h"

namespace crumbleton {

// The player's best result per board configuration (candy set, board shape), kept in the game
// settings as a JSON array under "tableOfRecords" and saved at once after every update.
class TableOfRecords {
public:
    // Flag of updateRecordRow: the score is a new record.
    static constexpr int kNewScoreRecord = 1;
    // Flag of updateRecordRow: the time is a new record.
    static constexpr int kNewTimeRecord = 2;

    // The table, loaded from the game settings on first use. Scores are read in their real
    // range and saturate: a negative one reads as 0, one above 4294967295 as 4294967295.
    // When anything of the stored text cannot be read as it was written (not JSON, not an
    // array, an element that is not an object, a member of another kind, a score out of range),
    // the table holds what could be read and the whole text is first kept in
    // "<writable folder>/tableOfRecords.unreadable-<UTC stamp>.json" (a name not used before;
    // in the setting "tableOfRecords.unreadable-<UTC stamp>" when no file can be written), with
    // a log line naming where. The stored text itself stays until the next update.
    static TableOfRecords* getInstance();
    // Destroys the table; the next getInstance loads it anew (for tests).
    static void destroyInstance();

    ~TableOfRecords() = default;
    TableOfRecords(const TableOfRecords&) = delete;
    TableOfRecords& operator=(const TableOfRecords&) = delete;

    // The first row whose identifiers equal the arguments exactly, or null.
    TableOfRecordsRow* getRecordRow(const std::string& cellsSetId,
                                    const std::string& fieldSizeId) const;

    // Records the result in `row`: a higher score or a shorter non-zero time replaces the
    // stored one, a configuration seen for the first time keeps `row` itself. Returns the
    // flags of what is new (kNewScoreRecord | kNewTimeRecord; both for a new configuration),
    // then saves the whole table. A null row is logged and gives 0.
    int updateRecordRow(TableOfRecordsRow* row);

    // The rows in the order they were first recorded.
    const engine::Vector<TableOfRecordsRow*>& getRows() const { return _rows; }

private:
    TableOfRecords() = default;

    // Fills the table from the stored text.
    void load();
    // Stores the whole table under "tableOfRecords" and saves the settings; scores are
    // written as unsigned JSON integers.
    void save() const;
    // A row from one stored object (numbers given as their text); `fault` is set to what could
    // not be read, the row then holding the defaults for it.
    static TableOfRecordsRow* rowFromJson(const rapidjson::Value& object, std::string& fault);
    // The score that `text` spells, saturated to 0 ... 4294967295; `exact` tells whether it
    // was a whole number in that range.
    static unsigned int saturatedScores(const std::string& text, bool& exact);
    // Keeps `text` where the next save does not reach it and logs where, with `fault`.
    static void keepUnreadableText(const std::string& text, const std::string& fault);

    static std::unique_ptr<TableOfRecords> s_instance;

    engine::Vector<TableOfRecordsRow*> _rows;
};

}  // namespace crumbleton
