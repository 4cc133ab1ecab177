#pragma once

#include <memory>
#include <string>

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

    // The table, loaded from the game settings on first use. A stored text that is not a JSON
    // array loads as an empty table (logged); the stored text stays until the next update.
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
    // Stores the whole table under "tableOfRecords" and saves the settings.
    void save() const;

    static std::unique_ptr<TableOfRecords> s_instance;

    engine::Vector<TableOfRecordsRow*> _rows;
};

}  // namespace crumbleton
