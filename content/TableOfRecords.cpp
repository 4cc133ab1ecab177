#include "content/TableOfRecords.h"

#include "content/CRBSettingsManager.h"
#include "engine/base/Log.h"
#include "framework/settings/OJson.h"

namespace crumbleton {

using engine::Value;

std::unique_ptr<TableOfRecords> TableOfRecords::s_instance;

TableOfRecords* TableOfRecords::getInstance() {
    if (!s_instance) {
        s_instance.reset(new TableOfRecords());
        s_instance->load();
    }
    return s_instance.get();
}

void TableOfRecords::destroyInstance() {
    s_instance.reset();
}

void TableOfRecords::load() {
    const std::string text =
        CRBSettingsManager::getInstance()->getString(kUserDefaultsRecordsKey, "");
    if (text.empty()) {
        return;
    }
    const Value parsed = framework::OJson::parseString(text);
    if (parsed.getType() != Value::Type::VECTOR) {
        engine::log(
            "TableOfRecords: the stored records are not a JSON array; the table starts "
            "empty");
        return;
    }
    for (const Value& element : parsed.asValueVector()) {
        if (element.getType() == Value::Type::MAP) {
            _rows.pushBack(TableOfRecordsRow::create(element.asValueMap()));
        } else {
            engine::log("TableOfRecords: skipping a stored record that is not a JSON object");
        }
    }
}

TableOfRecordsRow* TableOfRecords::getRecordRow(const std::string& cellsSetId,
                                                const std::string& fieldSizeId) const {
    for (TableOfRecordsRow* row : _rows) {
        if (row->getCellsSetId() == cellsSetId && row->getFieldSizeId() == fieldSizeId) {
            return row;
        }
    }
    return nullptr;
}

int TableOfRecords::updateRecordRow(TableOfRecordsRow* row) {
    if (row == nullptr) {
        engine::log("TableOfRecords: no row to record");
        return 0;
    }
    int flags = 0;
    TableOfRecordsRow* existing = getRecordRow(row->getCellsSetId(), row->getFieldSizeId());
    if (existing != nullptr) {
        if (existing->getScores() < row->getScores()) {
            existing->setScores(row->getScores());
            flags |= kNewScoreRecord;
        }
        const double time = row->getTime();
        if (time != 0.0 && (existing->getTime() == 0.0 || existing->getTime() > time)) {
            existing->setTime(time);
            flags |= kNewTimeRecord;
        }
    } else {
        _rows.pushBack(row);
        flags = kNewScoreRecord | kNewTimeRecord;
    }
    save();
    return flags;
}

void TableOfRecords::save() const {
    engine::ValueVector array;
    array.reserve(_rows.size());
    for (const TableOfRecordsRow* row : _rows) {
        array.emplace_back(row->toMap());
    }
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    settings->setString(kUserDefaultsRecordsKey, framework::OJson::writeToString(Value(array)));
    settings->save();
}

}  // namespace crumbleton
