/*
 * Ties a condition to a callback. The owner asks shouldFire first and then calls fire, which
 * itself tests neither the enabled flag nor the condition.
 */
#include "framework/metrics/MetricEvent.h"

#include <utility>

#include "engine/base/RefPtr.h"

namespace framework {

MetricEvent* MetricEvent::create(long tag, const std::string& name, MetricCondition* condition,
                                 Callback callback) {
    auto* event = new MetricEvent();
    if (!event->init(tag, name, condition, std::move(callback))) {
        delete event;
        return nullptr;
    }
    event->autorelease();
    return event;
}

MetricEvent* MetricEvent::create(const std::string& name, MetricCondition* condition,
                                 Callback callback) {
    return create(0, name, condition, std::move(callback));
}

const std::string& MetricEvent::getName() const {
    return _name;
}

void MetricEvent::setName(const std::string& name) {
    _name = name;
}

const MetricEvent::Callback& MetricEvent::getCallback() const {
    return _callback;
}

void MetricEvent::setCallback(Callback callback) {
    _callback = std::move(callback);
}

MetricCondition* MetricEvent::getCondition() const {
    return _condition.get();
}

void MetricEvent::setCondition(MetricCondition* condition) {
    _condition = condition;
}

bool MetricEvent::getEnabled() const {
    return _enabled;
}

void MetricEvent::setEnabled(bool enabled) {
    _enabled = enabled;
}

long MetricEvent::getTag() const {
    return _tag;
}

void MetricEvent::setTag(long tag) {
    _tag = tag;
}

bool MetricEvent::init(long tag, const std::string& name, MetricCondition* condition,
                       Callback callback) {
    _tag = tag;
    _name = name;
    _condition = condition;
    _callback = std::move(callback);
    _enabled = true;
    return true;
}

bool MetricEvent::shouldFire(const engine::Value& value, const MetricsMap* context) const {
    // The order matters: a missing condition stops the test before the pointer is used, and a
    // disabled event does not evaluate its condition at all, so a super condition keeps the name
    // sets of its last evaluation.
    return _enabled && _condition && _condition->isTrue(value, context);
}

void MetricEvent::fire(Metric* metric) {
    if (!_callback) {
        return;
    }
    // The callback may remove this event from its owner, which could otherwise destroy it during
    // its own call.
    const engine::RefPtr<MetricEvent> keepAlive(this);
    // Called through a copy, because a setCallback from inside the callback would otherwise
    // destroy the running function object and its captures.
    const Callback callback = _callback;
    callback(metric, this);
}

}  // namespace framework
