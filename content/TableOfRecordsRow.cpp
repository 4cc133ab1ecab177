/*
 * Converts one record between its in-memory fields and the key-value map used for storage. Reading
 * looks up each key, substitutes a default for a missing one, clamps the score and hands the
 * results to the four-argument create; toMap writes the same keys back. The score needs the most
 * care: it is unsigned while an integer Value holds a signed int, so large scores travel as
 * doubles in both directions.
 */
#include "content/TableOfRecordsRow.h"

#include <cmath>
#include <limits>

namespace crumbleton {

namespace {
constexpr const char* kKeyCellsSetId = "cellsSetId";
constexpr const char* kKeyFieldSizeId = "fieldSizeId";
constexpr const char* kKeyScores = "scores";
constexpr const char* kKeyTime = "time";

// `scores` as a value holding the same number: an integer while it fits one, else a double.
engine::Value scoresValue(unsigned int scores) {
    // A score of 3000000000 exceeds 2147483647 and goes out as a double, which holds every 32-bit
    // integer exactly; cast to int it would turn negative.
    return scores <= static_cast<unsigned int>(std::numeric_limits<int>::max())
               ? engine::Value(static_cast<int>(scores))
               : engine::Value(static_cast<double>(scores));
}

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
    // The autorelease pool now holds the row's initial reference, so a caller that keeps the row
    // must retain it.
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
                  scores != nullptr ? scoresFromValue(*scores) : 0u,
                  time != nullptr ? time->asDouble() : 0.0);
}

unsigned int TableOfRecordsRow::scoresFromValue(const engine::Value& value) {
    constexpr double kMost = std::numeric_limits<unsigned int>::max();
    double number = 0.0;
    switch (value.getType()) {
        case engine::Value::Type::INTEGER:
            number = value.asInt();
            break;
        case engine::Value::Type::BYTE:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::STRING:
            number = value.asDouble();
            break;
        default:
            return 0u;
    }
    // NaN fails both range comparisons, so without its own test it would reach the cast below,
    // which is undefined for it.
    if (std::isnan(number) || number <= 0.0) {
        return 0u;
    }
    // The bound is tested before the cast because converting an out-of-range double to unsigned is
    // undefined; in range the fraction is dropped, so 12.9 gives 12.
    return number >= kMost ? std::numeric_limits<unsigned int>::max()
                           : static_cast<unsigned int>(number);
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
    // Reading through the virtual getters lets a subclass that overrides them decide what is
    // stored.
    return engine::ValueMap{{kKeyCellsSetId, engine::Value(getCellsSetId())},
                            {kKeyFieldSizeId, engine::Value(getFieldSizeId())},
                            {kKeyScores, scoresValue(getScores())},
                            {kKeyTime, engine::Value(getTime())}};
}

}  // namespace crumbleton
