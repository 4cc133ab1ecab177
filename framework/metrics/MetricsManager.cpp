/*
 * Holds metrics by name and events in a list, and drives both from the engine's scheduler. Each
 * frame it updates the enabled metrics and then tests its own events, so these see the values
 * after the whole round of updates. Callbacks run in the middle of both walks and may change the
 * collections, so the walks go over copies and check membership again before each step. The
 * scheduler registration follows the paused flag: resuming adds it and pausing removes it.
 */
#include "framework/metrics/MetricsManager.h"

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"
#include "framework/metrics/MetricConditionSuper.h"

namespace framework {

MetricsManager* MetricsManager::create() {
    auto* manager = new MetricsManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

MetricsManager::~MetricsManager() {
    // The scheduled function captures the bare `this` pointer, so it must be unscheduled before
    // the object is gone.
    if (_scheduler) {
        _scheduler->unscheduleUpdate(this);
    }
}

const MetricsMap& MetricsManager::getMetrics() const {
    return _metrics;
}

const engine::Vector<MetricEvent*>& MetricsManager::getEvents() const {
    return _events;
}

bool MetricsManager::getIsPaused() const {
    return _paused;
}

void MetricsManager::setIsPaused(bool paused) {
    // A second resume ends here and does not schedule the update again.
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    if (paused) {
        if (_scheduler) {
            _scheduler->unscheduleUpdate(this);
            _scheduler = nullptr;
        }
        return;
    }
    _scheduler = engine::Director::getInstance()->getScheduler();
    // The `this` passed as target is the key by which unscheduleUpdate later finds the entry.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this,
                               engine::Scheduler::PRIORITY_NORMAL, false);
    _scheduler->setUpdateAnimates(this, false);
}

void MetricsManager::update(float dt) {
    if (_paused) {
        return;
    }
    // A callback may drop the last reference to the manager.
    const engine::RefPtr<MetricsManager> keepAlive(this);
    for (Metric* metric : metricsSnapshot()) {
        // An earlier metric's callbacks may have removed this one or filed another under its name;
        // the identity test skips it in both cases. The enabled flag is read just before the
        // update, so a metric disabled earlier in the same frame is left out too.
        if (_metrics.at(metric->getName()) == metric && metric->getEnabled()) {
            metric->update(dt);
        }
    }
    checkEvents();
}

bool MetricsManager::addMetric(Metric* metric) {
    if (metric == nullptr) {
        return false;
    }
    _metrics.insert(metric->getName(), metric);
    return true;
}

void MetricsManager::removeMetric(Metric* metric) {
    // Another metric may be filed under the same name; the identity test keeps it from being
    // removed in place of the one passed.
    if (metric != nullptr && _metrics.at(metric->getName()) == metric) {
        _metrics.erase(metric->getName());
    }
}

void MetricsManager::removeMetric(const std::string& name) {
    _metrics.erase(name);
}

Metric* MetricsManager::getMetric(const std::string& name) const {
    return _metrics.at(name);
}

void MetricsManager::cleanMetrics() {
    // The metrics are released once the manager's map is already empty.
    const MetricsMap removed = std::move(_metrics);
}

void MetricsManager::cleanMetrics(long tag) {
    for (Metric* metric : metricsSnapshot()) {
        if (metric->getTag() == tag) {
            removeMetric(metric);
        }
    }
}

bool MetricsManager::incrementMetric(const std::string& name, const engine::Value& delta) {
    Metric* metric = getMetric(name);
    // False stands for an unknown name, a disabled metric or a refused delta alike.
    return metric != nullptr && metric->getEnabled() && metric->increment(delta, true);
}

bool MetricsManager::incrementMetric(const std::string& name) {
    // The integer 1 is converted to the kind of the metric's value, so a time metric at 2.0 goes
    // to 3.0.
    return incrementMetric(name, engine::Value(1));
}

bool MetricsManager::setMetric(const std::string& name, const engine::Value& value) {
    Metric* metric = getMetric(name);
    return metric != nullptr && metric->getEnabled() && metric->setValue(value, true);
}

void MetricsManager::setAllMetricsEnabled(bool enabled) {
    for (Metric* metric : metricsSnapshot()) {
        metric->setEnabled(enabled);
    }
}

bool MetricsManager::addEvent(MetricEvent* event) {
    if (event == nullptr) {
        return false;
    }
    _events.pushBack(event);
    return true;
}

void MetricsManager::removeEvent(MetricEvent* event) {
    _events.eraseObject(event);
}

MetricEvent* MetricsManager::getEvent(const std::string& name) const {
    for (MetricEvent* event : _events) {
        if (event->getName() == name) {
            return event;
        }
    }
    return nullptr;
}

void MetricsManager::cleanEvents() {
    _events.clear();
}

void MetricsManager::cleanEvents(long tag) {
    // Walks a copy, because erasing from the list being walked would upset the iteration.
    const engine::Vector<MetricEvent*> events = _events;
    for (MetricEvent* event : events) {
        if (event->getTag() == tag) {
            _events.eraseObject(event);
        }
    }
}

void MetricsManager::setAllEventsEnabled(bool enabled) {
    for (MetricEvent* event : _events) {
        event->setEnabled(enabled);
    }
}

bool MetricsManager::init() {
    cleanMetrics();
    _events.clear();
    // Set to paused first so that the next call sees a change; with the flag already false it
    // would return early and schedule nothing.
    _paused = true;
    setIsPaused(false);
    return true;
}

void MetricsManager::checkEvents() {
    const engine::RefPtr<MetricsManager> keepAlive(this);
    const engine::Vector<MetricEvent*> events = _events;
    for (MetricEvent* event : events) {
        // An event removed by an earlier callback is skipped, and so is one whose condition is
        // missing or reads a single value, since there is no single value to test here.
        if (!_events.contains(event) ||
            dynamic_cast<MetricConditionSuper*>(event->getCondition()) == nullptr) {
            continue;
        }
        // The condition reads the live map, so a metric changed by one event's callback already
        // counts for the events after it.
        if (event->shouldFire(engine::Value::Null, &_metrics)) {
            event->fire(nullptr);
        }
    }
}

engine::Vector<Metric*> MetricsManager::metricsSnapshot() const {
    std::vector<std::string> names = _metrics.keys();
    // Sorting makes the update order depend on the names alone: "apples" comes before "rounds"
    // whichever was added first.
    std::sort(names.begin(), names.end());
    engine::Vector<Metric*> metrics;
    metrics.reserve(names.size());
    for (const std::string& name : names) {
        metrics.pushBack(_metrics.at(name));
    }
    return metrics;
}

}  // namespace framework
