#pragma once

#include <string>

#include "framework/metrics/Metric.h"

namespace framework {

// A metric that grows with frame time: `scale` units per second of the `dt` its update is
// given (the metrics manager updates it every frame). In precise mode every update adds
// dt × scale as a float. Otherwise the time is carried over until a whole unit has gathered,
// and the metric grows by exactly 1.0 at a time (at most one unit per update), so its value
// stays a whole number of units.
//
// A negative scale counts down the same way: in precise mode by dt × scale, otherwise one
// unit each time the carried time reaches -1. Either way, a value that falls below 0 is set
// to 0 and the metric is disabled, so a countdown stops at 0.
class MetricTime : public Metric {
public:
    // A new, autoreleased, enabled, non-precise time metric; null for an empty name or a
    // value that is not a finite number.
    static MetricTime* create(long tag, const std::string& name, float initialValue, float scale);
    // The same with tag 0.
    static MetricTime* create(const std::string& name, float initialValue, float scale);

    void update(float dt) override;
    // The stored form of a metric, with "scale", "precise" and "accumulatedTime".
    engine::ValueMap serializeData() const override;
    // Reads the stored form; an absent key gives the metric's defaults, and 1.0, false and 0
    // for the time keys.
    void deserializeData(const engine::ValueMap& data) override;
    // A value below 0 (read as a float) becomes 0 and disables the metric.
    void validateValue() override;

    // Units per second of frame time.
    virtual float getScale() const;
    // Replaces the units per second.
    virtual void setScale(float scale);
    // Whether each update adds its exact share instead of whole units.
    virtual bool getPrecise() const;
    // Switches between exact shares and whole units.
    virtual void setPrecise(bool precise);
    // Sets the fields; not precise, nothing carried over.
    virtual bool init(long tag, const std::string& name, float initialValue, float scale);
    using Metric::init;

    // The time carried over in non-precise mode, in units.
    float getAccumulatedTime() const { return _accumulatedTime; }

protected:
    MetricTime() = default;

private:
    float _scale = 1.0f;
    bool _precise = false;
    float _accumulatedTime = 0.0f;
};

}  // namespace framework
