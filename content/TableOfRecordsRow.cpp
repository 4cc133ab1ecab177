#include "content/TableOfRecordsRow.h"

namespace crumbleton {

namespace {
constexpr const char* kKeyCellsSetId = "cellsSetId";
constexpr const char* kKeyFieldSizeId = "fieldSizeId";
constexpr const char* kKeyScores = "scores";
constexpr const char* kKeyTime = "time";

// The value under `key`, or null when there is none.
const engine::Value* find(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}
}  // namespace

TableOfRecordsRow* TableOfRecordsRow::create(const std::string& cellsSetId,
                                             const std::string& fieldSizeId, unsigned int scores,
                                             double time) {
    auto* row = new TableOfRecordsRow();
    row->_cellsSetId = cellsSetId;
    row->_fieldSizeId = fieldSizeId;
    row->_scores = scores;
    row->_time = time;
    row->autorelease();
    return row;
}

TableOfRecordsRow* TableOfRecordsRow::create(const engine::ValueMap& map) {
    const engine::Value* cellsSetId = find(map, kKeyCellsSetId);
    const engine::Value* fieldSizeId = find(map, kKeyFieldSizeId);
    const engine::Value* scores = find(map, kKeyScores);
    const engine::Value* time = find(map, kKeyTime);
    return create(cellsSetId != nullptr ? cellsSetId->asString() : "",
                  fieldSizeId != nullptr ? fieldSizeId->asString() : "",
                  scores != nullptr ? scores->asUnsignedInt() : 0u,
                  time != nullptr ? time->asDouble() : 0.0);
}

const std::string& TableOfRecordsRow::getCellsSetId() const {
    return _cellsSetId;
}

void TableOfRecordsRow::setCellsSetId(const std::string& cellsSetId) {
    _cellsSetId = cellsSetId;
}

const std::string& TableOfRecordsRow::getFieldSizeId() const {
    return _fieldSizeId;
}

void TableOfRecordsRow::setFieldSizeId(const std::string& fieldSizeId) {
    _fieldSizeId = fieldSizeId;
}

unsigned int TableOfRecordsRow::getScores() const {
    return _scores;
}

void TableOfRecordsRow::setScores(unsigned int scores) {
    _scores = scores;
}

double TableOfRecordsRow::getTime() const {
    return _time;
}

void TableOfRecordsRow::setTime(double time) {
    _time = time;
}

engine::ValueMap TableOfRecordsRow::toMap() const {
    return engine::ValueMap{{kKeyCellsSetId, engine::Value(getCellsSetId())},
                            {kKeyFieldSizeId, engine::Value(getFieldSizeId())},
                            {kKeyScores, engine::Value(getScores())},
                            {kKeyTime, engine::Value(getTime())}};
}

}  // namespace crumbleton
