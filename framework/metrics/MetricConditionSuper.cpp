/*
 * Combines sub-conditions, one per metric name, into a single test over the manager's metrics.
 * Each evaluation sorts the names into two sets and reads its verdict from them, so a caller can
 * see afterwards which names held.
 */
#include "framework/metrics/MetricConditionSuper.h"

#include "framework/metrics/Metric.h"

namespace framework {

MetricConditionSuper* MetricConditionSuper::create(Mode mode) {
    auto* condition = new MetricConditionSuper();
    if (!condition->init(mode)) {
        delete condition;
        return nullptr;
    }
    condition->autorelease();
    return condition;
}

bool MetricConditionSuper::isTrue(const engine::Value& /*value*/, const MetricsMap* context) const {
    // Returning here leaves the name sets of the previous evaluation in place.
    if (context == nullptr) {
        return false;
    }
    _trueNames.clear();
    _falseNames.clear();
    for (const auto& [name, condition] : _conditions) {
        Metric* metric = context->at(name);
        // A missing metric ends the test in either mode, even when an earlier name already held
        // under kModeAny.
        if (metric == nullptr) {
            return false;
        }
        // Only a nested condition over several metrics reads the metrics.
        const MetricsMap* subContext =
            dynamic_cast<const MetricConditionSuper*>(condition.get()) != nullptr ? context
                                                                                  : nullptr;
        if (condition->isTrue(metric->getValue(), subContext)) {
            _trueNames.insert(name);
        } else {
            _falseNames.insert(name);
        }
    }
    // With one of three names failing, kModeAll gives false and kModeAny true. Without
    // sub-conditions both sets are empty, so kModeAll gives true and kModeAny false.
    return _mode == kModeAll ? _falseNames.empty() : !_trueNames.empty();
}

MetricConditionSuper::Mode MetricConditionSuper::getMode() const {
    return _mode;
}

void MetricConditionSuper::setMode(Mode mode) {
    _mode = mode;
}

void MetricConditionSuper::addCondition(const std::string& metricName, MetricCondition* condition) {
    if (condition != nullptr) {
        _conditions[metricName] = condition;
    }
}

void MetricConditionSuper::removeCondition(const std::string& metricName) {
    _conditions.erase(metricName);
}

void MetricConditionSuper::cleanConditions() {
    _conditions.clear();
}

MetricCondition* MetricConditionSuper::getCondition(const std::string& metricName) const {
    const auto found = _conditions.find(metricName);
    return found == _conditions.end() ? nullptr : found->second.get();
}

bool MetricConditionSuper::init(Mode mode) {
    _mode = mode;
    _conditions.clear();
    return true;
}

}  // namespace framework
