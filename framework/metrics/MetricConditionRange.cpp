/*
 * Tests whether a value lies between two ends, each of which can be checked or left open, and can
 * count as inside or outside. The factories pass through init, which refuses reversed ends, while
 * the setters change single fields without that test, so a caller that moves an end has to keep
 * the two in order.
 */
#include "framework/metrics/MetricConditionRange.h"

#include "framework/metrics/ValueMapEntry.h"
#include "framework/settings/ValueUtils.h"

namespace framework {

MetricConditionRange* MetricConditionRange::create(const engine::Value& from,
                                                   const engine::Value& to, bool includingFrom,
                                                   bool includingTo, bool checkFrom, bool checkTo) {
    auto* condition = new MetricConditionRange();
    if (!condition->init(from, to, includingFrom, includingTo, checkFrom, checkTo)) {
        delete condition;
        return nullptr;
    }
    condition->autorelease();
    return condition;
}

MetricConditionRange* MetricConditionRange::createWithValueMap(const engine::ValueMap& map) {
    auto* condition = new MetricConditionRange();
    if (!condition->initWithValueMap(map)) {
        delete condition;
        return nullptr;
    }
    condition->autorelease();
    return condition;
}

bool MetricConditionRange::isTrue(const engine::Value& value, const MetricsMap* /*context*/) const {
    if (_checkFrom) {
        // The operands are arranged so that a positive result means "outside" at both ends; here
        // it means the lower end lies above the value. With 3 as the lower end and 3 as the value,
        // c is 0, which passes when the end is included and fails when it is not.
        const int c = compareValues(_from, value);
        if (c == kValuesNotComparable || (_includingFrom ? c > 0 : c >= 0)) {
            return false;
        }
    }
    if (_checkTo) {
        // The value comes first this time, so c > 0 means it lies above the upper end.
        const int c = compareValues(value, _to);
        if (c == kValuesNotComparable || (_includingTo ? c > 0 : c >= 0)) {
            return false;
        }
    }
    return true;
}

bool MetricConditionRange::initWithValueMap(const engine::ValueMap& map) {
    if (!MetricCondition::initWithValueMap(map)) {
        return false;
    }
    const engine::Value& from = valueForKey(map, "f_val");
    const engine::Value& to = valueForKey(map, "t_val");
    // Which ends are checked follows from the values present: a map with only "f_val" 10 gives a
    // range that is open upwards.
    return init(from, to, valueForKey(map, "f_incl").asBool(), valueForKey(map, "t_incl").asBool(),
                !from.isNull(), !to.isNull());
}

const engine::Value& MetricConditionRange::getFromValue() const {
    return _from;
}

void MetricConditionRange::setFromValue(const engine::Value& value) {
    _from = value;
}

const engine::Value& MetricConditionRange::getToValue() const {
    return _to;
}

void MetricConditionRange::setToValue(const engine::Value& value) {
    _to = value;
}

bool MetricConditionRange::getIncludingFrom() const {
    return _includingFrom;
}

void MetricConditionRange::setIncludingFrom(bool including) {
    _includingFrom = including;
}

bool MetricConditionRange::getIncludingTo() const {
    return _includingTo;
}

void MetricConditionRange::setIncludingTo(bool including) {
    _includingTo = including;
}

bool MetricConditionRange::getCheckFrom() const {
    return _checkFrom;
}

void MetricConditionRange::setCheckFrom(bool check) {
    _checkFrom = check;
}

bool MetricConditionRange::getCheckTo() const {
    return _checkTo;
}

void MetricConditionRange::setCheckTo(bool check) {
    _checkTo = check;
}

bool MetricConditionRange::init(const engine::Value& from, const engine::Value& to,
                                bool includingFrom, bool includingTo, bool checkFrom,
                                bool checkTo) {
    if (from.isNull() && to.isNull()) {
        return false;
    }
    // The order matters only when both ends are in use; a value left at an unchecked end cannot
    // make the range invalid. Equal ends are accepted, so 5 to 5 with both ends included matches
    // just 5.
    if (checkFrom && checkTo) {
        // Strings compare with any positive number when the first sorts after the second.
        const int c = compareValues(from, to);
        if (c > 0 && c != kValuesNotComparable) {
            return false;
        }
    }
    // The fields are written only after the tests, so a refused init leaves the range as it was.
    _from = from;
    _to = to;
    _includingFrom = includingFrom;
    _includingTo = includingTo;
    _checkFrom = checkFrom;
    _checkTo = checkTo;
    return true;
}

}  // namespace framework
