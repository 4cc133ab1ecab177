#pragma once

#include "engine/base/Value.h"
#include "framework/metrics/MetricCondition.h"

namespace framework {

// True when the metric's value lies in a range, compared with compareValues: above (or at,
// when including) the lower end if that end is checked, below (or at) the upper end if that
// end is checked. A value that cannot be compared with a checked end (a string against a
// number) is never in the range.
class MetricConditionRange : public MetricCondition {
public:
    // A new, autoreleased range; null when `init` refuses it.
    static MetricConditionRange* create(const engine::Value& from, const engine::Value& to,
                                        bool includingFrom, bool includingTo, bool checkFrom,
                                        bool checkTo);
    // A new, autoreleased range read from a map: "f_val" and "t_val" (an end is checked when
    // its value is present and not none), "f_incl" and "t_incl" (false when absent) and
    // "user_data"; null when `init` refuses it.
    static MetricConditionRange* createWithValueMap(const engine::ValueMap& map);

    bool isTrue(const engine::Value& value, const MetricsMap* context) const override;
    bool initWithValueMap(const engine::ValueMap& map) override;

    // The accessors of the two ends, whether each end is itself in the range, and whether
    // each end is checked at all.
    virtual const engine::Value& getFromValue() const;
    virtual void setFromValue(const engine::Value& value);
    virtual const engine::Value& getToValue() const;
    virtual void setToValue(const engine::Value& value);
    virtual bool getIncludingFrom() const;
    virtual void setIncludingFrom(bool including);
    virtual bool getIncludingTo() const;
    virtual void setIncludingTo(bool including);
    virtual bool getCheckFrom() const;
    virtual void setCheckFrom(bool check);
    virtual bool getCheckTo() const;
    virtual void setCheckTo(bool check);
    // Sets the range. False when both ends are none, or when both ends are checked and the
    // lower one lies above the upper one (a range nothing could ever be in).
    virtual bool init(const engine::Value& from, const engine::Value& to, bool includingFrom,
                      bool includingTo, bool checkFrom, bool checkTo);

protected:
    MetricConditionRange() = default;

private:
    engine::Value _from;
    engine::Value _to;
    bool _includingFrom = false;
    bool _includingTo = false;
    bool _checkFrom = false;
    bool _checkTo = false;
};

}  // namespace framework
