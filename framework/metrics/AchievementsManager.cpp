/*
 * Turns metric changes into game-services achievement requests and keeps the metric values in a
 * JSON file. A notified change of a metric added here first reaches `onMetricChanged`, which marks
 * the values as unsaved and reports progress, and then `onMetricEvent`, which requests a direct
 * unlock. The autosave timer and the application both save through `saveIfChanged`. `_descriptors`
 * and `_registrations` are parallel lists that must grow and shrink together. A metric has to be
 * added before its descriptor is registered, or no unlock event is put on it.
 */
#include "framework/metrics/AchievementsManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/AtomicFileWriter.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "framework/metrics/MetricsSerialization.h"
#include "framework/services/GSAchievement.h"
#include "framework/services/GameServicesManager.h"
#include "framework/settings/Null.h"
#include "framework/settings/OJson.h"
#include "framework/settings/ValueUtils.h"

namespace framework {

using engine::Value;

std::unique_ptr<AchievementsManager> AchievementsManager::s_instance;

namespace {

// Whether `a` compares greater than `b` (and the two can be compared at all).
bool isGreater(const Value& a, const Value& b) {
    // The result for values that cannot be compared is ruled out by name, so it can never pass for
    // "greater", whatever its sign.
    const int c = compareValues(a, b);
    return c > 0 && c != kValuesNotComparable;
}

}  // namespace

AchievementsManager* AchievementsManager::getInstance() {
    if (!s_instance) {
        // The constructor is protected, so `std::make_unique` could not call it.
        s_instance.reset(new AchievementsManager());
    }
    return s_instance.get();
}

void AchievementsManager::destroyInstance() {
    s_instance.reset();
}

AchievementsManager::AchievementsManager()
    : _metricsManager(MetricsManager::create()),
      _scheduler(engine::Director::getInstance()->getScheduler()),
      _timerTarget(Null::create()),
      _self(std::make_shared<AchievementsManager*>(this)) {
    // The non-virtual helper is used because a virtual call from a constructor would not reach an
    // override.
    scheduleAutosave(kDefaultAutosaveInterval);
    _dataFile = engine::FileUtils::getInstance()->getWritablePath() + kDataFileName;
    // The callback holds only a weak reference to the cell, so it neither keeps the cell alive nor
    // touches a deleted manager.
    const std::weak_ptr<AchievementsManager*> self = _self;
    GameServicesManager::getInstance()->addCallback(
        kListenerKey,
        [self](GameServicesManager::GameServicesResult result, const std::string& message) {
            // Two tests are needed: the lock fails once the cell is gone, and the null test covers
            // a cell still held by a running callback while the manager is destroyed.
            const auto manager = self.lock();
            if (!manager || *manager == nullptr ||
                result != GameServicesManager::kResultAchievementChanged) {
                return;
            }
            // The game services update their record before they tell their listeners.
            GSAchievement* achievement =
                GameServicesManager::getInstance()->getAchievement(message);
            // The result only says that an achievement changed, with its id in `message`; the
            // completed flag leaves out mere progress.
            if (achievement != nullptr && achievement->getCompleted()) {
                (*manager)->onAchievementUnlocked(message);
            }
        });
}

AchievementsManager::~AchievementsManager() {
    *_self = nullptr;
    // The timer's callback captures a plain `this`, unlike the listeners that go through `_self`,
    // so it must be cancelled before the object goes away.
    _scheduler->unschedule(kAutosaveTimerKey, _timerTarget);
}

MetricsManager* AchievementsManager::getMetricsManager() const {
    return _metricsManager.get();
}

const engine::Vector<AchievementDescriptor*>& AchievementsManager::getDescriptors() const {
    return _descriptors;
}

const std::string& AchievementsManager::getDataFile() const {
    return _dataFile;
}

// The refusal to overwrite belonged to the previous path, so it is lifted here. Nothing is loaded
// or saved, and the changed mark stays as it was.
void AchievementsManager::setDataFile(const std::string& path) {
    _dataFile = path;
    _keepUnreadableDataFile = false;
}

float AchievementsManager::getAutosaveInterval() const {
    return _autosaveInterval;
}

void AchievementsManager::setAutosaveInterval(float seconds) {
    scheduleAutosave(seconds);
}

void AchievementsManager::scheduleAutosave(float seconds) {
    _autosaveInterval = seconds;
    // The old timer goes first, so a new interval replaces it and a zero or negative one leaves no
    // timer at all.
    _scheduler->unschedule(kAutosaveTimerKey, _timerTarget);
    if (seconds > 0.0f) {
        _scheduler->schedule([this](float dt) { onAutosaveTimer(dt); }, _timerTarget, seconds,
                             false, kAutosaveTimerKey);
    }
}

bool AchievementsManager::registerDescriptor(AchievementDescriptor* descriptor) {
    if (descriptor == nullptr) {
        return false;
    }
    _descriptors.pushBack(descriptor);
    // Pushed at the same index as in `_descriptors`; `removeRegistrations` relies on this to erase
    // from both lists.
    _registrations.push_back({descriptor, nullptr});
    Metric* metric = getMetric(descriptor->getMetricName());
    // The descriptor stays registered without an event. `onMetricChanged` matches by metric name,
    // so a descriptor with a progress function still reports if its metric is added later, whereas
    // a direct unlock has no event to fire.
    if (metric == nullptr) {
        return false;
    }
    const std::weak_ptr<AchievementsManager*> self = _self;
    // The event's name carries the achievement id, which is how `onMetricEvent` finds the
    // descriptor again. Descriptors that report progress get an event too, but its firing is
    // ignored there.
    MetricEvent* event = MetricEvent::create(getUnlockEventName(descriptor->getAchievementId()),
                                             descriptor->getCondition(),
                                             [self](Metric* changed, MetricEvent* fired) {
                                                 const auto manager = self.lock();
                                                 if (manager && *manager != nullptr) {
                                                     (*manager)->onMetricEvent(changed, fired);
                                                 }
                                             });
    // Adding the event tests nothing: a metric already past the unlock value is checked at its
    // next notified change.
    metric->addEvent(event);
    // Kept so that removal takes off exactly this event, even if another on the metric has the
    // same name.
    _registrations.back().unlockEvent = event;
    return true;
}

void AchievementsManager::removeDescriptor(AchievementDescriptor* descriptor) {
    removeRegistrations([descriptor](AchievementDescriptor* d) { return d == descriptor; });
}

void AchievementsManager::removeDescriptorsForMetric(const std::string& metricName) {
    removeRegistrations(
        [&metricName](AchievementDescriptor* d) { return d->getMetricName() == metricName; });
}

void AchievementsManager::cleanDescriptors() {
    removeRegistrations([](AchievementDescriptor*) { return true; });
}

void AchievementsManager::removeRegistrations(
    const std::function<bool(AchievementDescriptor*)>& matches) {
    // Walks backwards so that an erase only shifts entries already visited. With 3 entries `i`
    // takes 2, 1 and 0; with none the loop does not run.
    for (std::size_t i = _registrations.size(); i-- > 0;) {
        // A copy, whose references keep the descriptor and event alive after both lists have
        // dropped them below.
        Registration removed = _registrations[i];
        if (!matches(removed.descriptor)) {
            continue;
        }
        _registrations.erase(_registrations.begin() + static_cast<std::ptrdiff_t>(i));
        _descriptors.erase(i);
        if (removed.unlockEvent) {
            // Disabled as well, in case the metric that holds it is no longer the manager's.
            removed.unlockEvent->setEnabled(false);
            if (Metric* metric = getMetric(removed.descriptor->getMetricName())) {
                metric->removeEvent(removed.unlockEvent);
            }
        }
    }
}

// Returns true once the services list any achievement, even if no metric had to be raised. When
// several achievements share a metric, the highest target wins in any order: 100% of 10 gives 10,
// 30% of 50 gives 15, and the metric ends at 15.
bool AchievementsManager::synchronizeMetricsToAchievements() {
    const auto& achievements = GameServicesManager::getInstance()->getAchievements();
    if (achievements.empty()) {
        return false;
    }
    for (const auto& [id, achievement] : achievements) {
        AchievementDescriptor* descriptor = getDesctiptorByAchievementId(id);
        Metric* metric = descriptor == nullptr ? nullptr : getMetric(descriptor->getMetricName());
        if (metric == nullptr) {
            continue;
        }
        const double target =
            descriptor->getUnlockValue() * achievement->getPercentComplete() / 100.0;
        const Value::Type kind = metric->getValue().getType();
        // Keeps a whole-number metric whole by cutting off the fraction: 50% of an unlock value of
        // 25 is 12.5, which a double metric takes as it is and an int metric takes as 12.
        const Value targetValue = kind == Value::Type::FLOAT || kind == Value::Type::DOUBLE
                                      ? Value(target)
                                      : Value(static_cast<int>(target));
        // Only a lower value is replaced, so local progress ahead of the services is kept. Passing
        // false skips listeners and events, so nothing is sent back for progress the services
        // already have.
        if (compareValues(metric->getValue(), targetValue) < 0 &&
            metric->setValue(targetValue, false)) {
            // Not notified, so no listener marks it: the raised value is saved all the same.
            _changed = true;
        }
    }
    return true;
}

bool AchievementsManager::saveMetricsToFile() {
    if (_dataFile.empty()) {
        return false;
    }
    // Once `moveDataFileAside` has set this flag, only `setDataFile` clears it.
    if (_keepUnreadableDataFile) {
        engine::log("AchievementsManager: not saving over the unreadable data file \"%s\"",
                    _dataFile.c_str());
        return false;
    }
    const std::string text = OJson::writeToString(Value(serializeMetrics(*_metricsManager)));
    // An empty text counts as a failure, so it never replaces a good file.
    if (text.empty() || !engine::AtomicFileWriter::write(text.data(), text.size(), _dataFile)) {
        engine::log(
            "AchievementsManager: saving the metrics to \"%s\" failed; they stay "
            "marked as changed for the next save",
            _dataFile.c_str());
        return false;
    }
    _changed = false;
    return true;
}

bool AchievementsManager::loadMetricsFromFile() {
    auto* files = engine::FileUtils::getInstance();
    if (_dataFile.empty() || !files->isFileExist(_dataFile)) {
        return false;
    }
    const std::string text = files->getStringFromFile(_dataFile);
    // An empty file has nothing to preserve, so it is not moved aside and a later save may replace
    // it.
    if (text.empty()) {
        return false;
    }
    const Value root = OJson::parseString(text);
    if (root.getType() != Value::Type::MAP) {
        moveDataFileAside("is not a JSON object");
        return false;
    }
    if (!deserializeMetrics(*_metricsManager, root.asValueMap(), false)) {
        moveDataFileAside("holds no list of metrics");
        return false;
    }
    // The changed mark is left alone: metrics added before the load have already set it through
    // `addMetric`, so the next autosave tick still writes the file.
    return true;
}

// `why` is a verb phrase that follows the file name in the log, such as "is not a JSON object".
// After a successful rename the path is free, and the next save creates a new file there.
void AchievementsManager::moveDataFileAside(const std::string& why) {
    // The file may hold values someone wants back: it is renamed, never written over.
    const std::string aside =
        engine::unusedSiblingName(_dataFile, ".corrupt-" + engine::utcStamp());
    if (aside.empty() || !engine::FileUtils::getInstance()->renameFile(_dataFile, aside)) {
        _keepUnreadableDataFile = true;
        engine::log(
            "AchievementsManager: data file \"%s\" %s and could not be moved aside; "
            "keeping the registered metrics, which will not be saved over it",
            _dataFile.c_str(), why.c_str());
        return;
    }
    engine::log(
        "AchievementsManager: data file \"%s\" %s, moved aside to \"%s\"; keeping the "
        "registered metrics",
        _dataFile.c_str(), why.c_str(), aside.c_str());
}

void AchievementsManager::onMetricEvent(Metric* /*metric*/, MetricEvent* event) {
    const std::string& name = event->getName();
    const std::string prefix = kUnlockEventPrefix;
    // A name shorter than the prefix also compares unequal, so the `substr` below always starts
    // within the name or at its end.
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return;
    }
    // For example, "unlock_first_win" gives "first_win".
    const std::string id = name.substr(prefix.size());
    AchievementDescriptor* descriptor = getDesctiptorByAchievementId(id);
    if (descriptor == nullptr || descriptor->getProgressFunction() || _unlockSent.count(id) != 0) {
        return;
    }
    GameServicesManager* services = GameServicesManager::getInstance();
    GSAchievement* achievement = services->getAchievement(id);
    // Nothing is recorded for an achievement the services do not list, so a later firing can try
    // again.
    if (achievement == nullptr) {
        return;
    }
    // A completed achievement is recorded without a request. Otherwise the id is recorded only
    // when `achievementUnlock` returns true, so a refused request is repeated at the next firing.
    // The set lives in memory only; after a restart the completed flag does its work.
    if (achievement->getCompleted() || services->achievementUnlock(id, true)) {
        _unlockSent.insert(id);
    }
}

void AchievementsManager::onMetricChanged(Metric* metric) {
    _changed = true;
    GameServicesManager* services = GameServicesManager::getInstance();
    // Iterates over a copy, so the loop holds even if a call to the services leads to descriptors
    // being registered or removed.
    const engine::Vector<AchievementDescriptor*> descriptors = _descriptors;
    for (AchievementDescriptor* descriptor : descriptors) {
        if (descriptor->getMetricName() != metric->getName() ||
            !descriptor->getProgressFunction()) {
            continue;
        }
        GSAchievement* achievement = services->getAchievement(descriptor->getAchievementId());
        if (achievement == nullptr || achievement->getCompleted()) {
            continue;
        }
        const double value = metric->getValue().asDouble();
        // Growth is measured from the last reported value, so a falling metric sends nothing. With
        // a step of 5, an unlock value of 50 and a last report at 10, a value of 14 is held back,
        // while 15 is reported as 15 / 50 = 0.3.
        if (value - descriptor->getLastUpdateProgressValue() >=
            descriptor->getUpdateProgressStep()) {
            services->achievementSetProgress(descriptor->getAchievementId(),
                                             value / descriptor->getUnlockValue(), 1.0, true);
            // The next report needs another full step from here: after 15, the metric must reach
            // 20.
            descriptor->setLastUpdateProgressValue(value);
        }
    }
}

void AchievementsManager::onAchievementUnlocked(const std::string& achievementId) {
    GSAchievement* achievement = GameServicesManager::getInstance()->getAchievement(achievementId);
    engine::log(
        "Achievement unlocked: %s (%s)", achievementId.c_str(),
        achievement != nullptr ? achievement->getTitle().c_str() : GSAchievement::kNotAvailable);
}

void AchievementsManager::onAutosaveTimer(float /*dt*/) {
    saveIfChanged();
}

bool AchievementsManager::addMetric(Metric* metric) {
    if (!_metricsManager->addMetric(metric)) {
        return false;
    }
    // A new metric counts as a change in itself, so it reaches the file even if its value never
    // moves.
    _changed = true;
    const std::weak_ptr<AchievementsManager*> self = _self;
    metric->getOnChange().add(kListenerKey, [self](Metric* changed) {
        const auto manager = self.lock();
        if (manager && *manager != nullptr) {
            (*manager)->onMetricChanged(changed);
        }
    });
    return true;
}

void AchievementsManager::removeMetric(const std::string& name) {
    _metricsManager->removeMetric(name);
}

Metric* AchievementsManager::getMetric(const std::string& name) const {
    return _metricsManager->getMetric(name);
}

bool AchievementsManager::incrementMetric(const std::string& name) {
    return _metricsManager->incrementMetric(name);
}

bool AchievementsManager::incrementMetric(const std::string& name, const Value& delta) {
    return _metricsManager->incrementMetric(name, delta);
}

bool AchievementsManager::setMetricEnabled(const std::string& name, bool enabled) {
    Metric* metric = getMetric(name);
    if (metric == nullptr) {
        return false;
    }
    metric->setEnabled(enabled);
    return true;
}

bool AchievementsManager::setMetricIfBigger(const std::string& name, const Value& value) {
    Metric* metric = getMetric(name);
    // Only a strictly greater current value blocks the call. With the metric at 10, 7 is refused,
    // 12 is set, and 10 is set again with its notification. A missing metric is passed on to the
    // metrics manager, whose result is returned.
    if (metric != nullptr && isGreater(metric->getValue(), value)) {
        return false;
    }
    return _metricsManager->setMetric(name, value);
}

std::string AchievementsManager::getUnlockEventName(const std::string& achievementId) {
    return kUnlockEventPrefix + achievementId;
}

void AchievementsManager::removeAllUnlockEvents(Metric* metric) {
    // A copy, because `removeEvent` changes the metric's own list during the loop.
    const engine::Vector<MetricEvent*> events = metric->getEvents();
    const std::string prefix = kUnlockEventPrefix;
    for (MetricEvent* event : events) {
        if (event->getName().compare(0, prefix.size(), prefix) == 0) {
            metric->removeEvent(event);
        }
    }
}

AchievementDescriptor* AchievementsManager::getDesctiptorByAchievementId(
    const std::string& achievementId) const {
    for (AchievementDescriptor* descriptor : _descriptors) {
        if (descriptor->getAchievementId() == achievementId) {
            return descriptor;
        }
    }
    return nullptr;
}

// Groups come out sorted by key, and each keeps the registration order. `keyFunction` must not be
// empty, since calling an empty `std::function` throws.
AchievementsManager::DescriptorsMap AchievementsManager::mapDescriptors(
    const std::string& excludedKey, const DescriptorKeyFunction& keyFunction) const {
    DescriptorsMap groups;
    for (AchievementDescriptor* descriptor : _descriptors) {
        const std::string key = keyFunction(descriptor);
        if (key != excludedKey) {
            groups[key].pushBack(descriptor);
        }
    }
    return groups;
}

bool AchievementsManager::saveIfChanged() {
    // With nothing changed this succeeds without touching the disk; a failed save returns false
    // and leaves the mark set.
    return !_changed || saveMetricsToFile();
}

}  // namespace framework
