#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "framework/metrics/MetricCondition.h"

namespace framework {

// A condition over several metrics: one sub-condition per metric name, combined so that all
// of them or any of them must hold. It ignores the value it is given and reads the metrics
// from the context (the manager's metrics); without a context, or when a named metric is
// missing from it, it is false. A nested super condition gets the same context.
class MetricConditionSuper : public MetricCondition {
public:
    // How the sub-conditions combine; the numbers are stable and may be stored.
    enum Mode : int {
        kModeAll = 0,
        kModeAny = 1,
    };

    // A new, autoreleased condition without sub-conditions.
    static MetricConditionSuper* create(Mode mode);

    bool isTrue(const engine::Value& value, const MetricsMap* context) const override;

    // How the sub-conditions combine.
    virtual Mode getMode() const;
    // Replaces how the sub-conditions combine.
    virtual void setMode(Mode mode);
    // Adds `condition` for the metric `metricName`, replacing one of that name; null is
    // ignored.
    virtual void addCondition(const std::string& metricName, MetricCondition* condition);
    // Removes the sub-condition of `metricName`.
    virtual void removeCondition(const std::string& metricName);
    // Removes every sub-condition.
    virtual void cleanConditions();
    // The sub-condition of `metricName`, or null.
    virtual MetricCondition* getCondition(const std::string& metricName) const;
    // Sets the mode and drops the sub-conditions.
    virtual bool init(Mode mode);

    // The names whose sub-conditions held, and those that did not, at the last evaluation
    // (up to the first missing metric).
    const std::set<std::string>& getTrueNames() const { return _trueNames; }
    const std::set<std::string>& getFalseNames() const { return _falseNames; }

protected:
    MetricConditionSuper() = default;

private:
    Mode _mode = kModeAll;
    std::map<std::string, engine::RefPtr<MetricCondition>> _conditions;
    // What the last evaluation found; bookkeeping, not part of the condition's meaning.
    mutable std::set<std::string> _trueNames;
    mutable std::set<std::string> _falseNames;
};

}  // namespace framework
