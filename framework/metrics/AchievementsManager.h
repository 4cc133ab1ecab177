#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "framework/metrics/AchievementDescriptor.h"
#include "framework/metrics/Metric.h"
#include "framework/metrics/MetricEvent.h"
#include "framework/metrics/MetricsManager.h"

namespace framework {

// Ties the metrics to the game-services achievements: each registered descriptor puts an
// unlock event on its metric, so that the achievement is unlocked through the game services
// once the metric reaches its unlock value (or its progress is reported as the metric grows),
// and the metric values are kept in the JSON file "ach_metrics.json" of the writable folder,
// saved by the timer "am_autosave" on the director's scheduler (every 10 s by default) while
// they have changed.
//
// Use: add the metrics, load the file, register the descriptors, and once signed in raise the
// metrics to the progress the game services keep (`synchronizeMetricsToAchievements`). The
// application calls `saveIfChanged` when it goes to the background and in its exit hook.
//
// An unlock is requested once per achievement: after the first request, or when the game
// services already report it completed, later changes past the unlock value send nothing.
// A file that does not read as stored metrics is renamed to
// "<file>.corrupt-<UTC stamp>[-n]" with a log line, never written over; when it cannot be
// renamed, saving refuses to replace it. A save writes the whole file atomically and clears
// the changed mark only when it succeeded, so a failed save is tried again by the next tick.
// Main thread only.
class AchievementsManager {
public:
    // Groups of descriptors by a key of the caller's.
    using DescriptorsMap = std::map<std::string, engine::Vector<AchievementDescriptor*>>;
    // The key of a descriptor for `mapDescriptors`.
    using DescriptorKeyFunction = std::function<std::string(AchievementDescriptor* descriptor)>;

    // The name of the data file in the writable folder.
    static constexpr const char* kDataFileName = "ach_metrics.json";
    // The key of the autosave timer, of the metrics' on-change listener and of the game
    // services listener.
    static constexpr const char* kAutosaveTimerKey = "am_autosave";
    static constexpr const char* kListenerKey = "ach_mgr";
    // The autosave interval of a new manager, in seconds.
    static constexpr float kDefaultAutosaveInterval = 10.0f;
    // What unlock events' names start with.
    static constexpr const char* kUnlockEventPrefix = "unlock_";

    // The manager, made on first use.
    static AchievementsManager* getInstance();
    // Deletes the manager (cancelling its timer); the next getInstance makes a fresh one that
    // reads the writable folder anew (for tests). Unsaved changes are not saved.
    static void destroyInstance();

    AchievementsManager(const AchievementsManager&) = delete;
    AchievementsManager& operator=(const AchievementsManager&) = delete;
    // Cancels the autosave timer; the listeners it left on metrics and on the game services
    // do nothing from then on.
    virtual ~AchievementsManager();

    // The metrics.
    virtual MetricsManager* getMetricsManager() const;
    // The registered descriptors, in the order they were registered.
    virtual const engine::Vector<AchievementDescriptor*>& getDescriptors() const;
    // The file the metrics are kept in ("" keeps them nowhere).
    virtual const std::string& getDataFile() const;
    virtual void setDataFile(const std::string& path);
    // Seconds between two autosave ticks.
    virtual float getAutosaveInterval() const;
    // Cancels the autosave timer and, for a positive interval, ticks every that many seconds.
    virtual void setAutosaveInterval(float seconds);
    // Appends `descriptor` and puts its unlock event on its metric. False for null (nothing
    // kept) and when the metric does not exist (the descriptor is kept without an event).
    virtual bool registerDescriptor(AchievementDescriptor* descriptor);
    // Removes `descriptor` and takes its unlock event off its metric.
    virtual void removeDescriptor(AchievementDescriptor* descriptor);
    // Removes the descriptors of the metric `metricName`, with their unlock events.
    virtual void removeDescriptorsForMetric(const std::string& metricName);
    // Removes every descriptor, with their unlock events.
    virtual void cleanDescriptors();
    // Raises each metric that drives a listed achievement to the progress the game services
    // record for it (unlock value × percent complete ÷ 100), without notifying; false when
    // the game services list no achievements.
    virtual bool synchronizeMetricsToAchievements();
    // Writes the metrics to the data file; true when written (the changed mark is cleared).
    virtual bool saveMetricsToFile();
    // Restores the metrics from the data file without removing any: registered metrics keep
    // their class, unknown names become plain metrics. True when metrics were restored;
    // false for no file, an empty one, or one that does not read (moved aside, see above).
    virtual bool loadMetricsFromFile();
    // The unlock event of a descriptor fired for `metric`.
    virtual void onMetricEvent(Metric* metric, MetricEvent* event);
    // A metric added here changed (with notification).
    virtual void onMetricChanged(Metric* metric);
    // The game services report the achievement `achievementId` unlocked.
    virtual void onAchievementUnlocked(const std::string& achievementId);
    // The autosave timer ticked: saves when something changed.
    virtual void onAutosaveTimer(float dt);

    // Adds `metric` to the metrics, marks the metrics changed and listens to its changes;
    // false for null.
    bool addMetric(Metric* metric);
    // Forwards to the metrics manager.
    void removeMetric(const std::string& name);
    Metric* getMetric(const std::string& name) const;
    bool incrementMetric(const std::string& name);
    bool incrementMetric(const std::string& name, const engine::Value& delta);
    // Enables or disables the metric `name`; false when there is none.
    bool setMetricEnabled(const std::string& name, bool enabled);
    // Sets the metric `name` to `value` (notifying) unless its value is greater already.
    bool setMetricIfBigger(const std::string& name, const engine::Value& value);
    // "unlock_" followed by `achievementId`.
    static std::string getUnlockEventName(const std::string& achievementId);
    // Removes the events of `metric` whose names start with "unlock_".
    static void removeAllUnlockEvents(Metric* metric);
    // The first descriptor of `achievementId`, or null.
    AchievementDescriptor* getDesctiptorByAchievementId(const std::string& achievementId) const;
    // The descriptors grouped by `keyFunction`, leaving out those whose key is `excludedKey`.
    DescriptorsMap mapDescriptors(const std::string& excludedKey,
                                  const DescriptorKeyFunction& keyFunction) const;

    // Saves when the metrics changed since the last save; what the application calls when it
    // goes to the background and when it exits. True when nothing was left unsaved.
    bool saveIfChanged();
    // Whether the metrics changed since the last successful save.
    bool hasUnsavedChanges() const { return _changed; }

protected:
    AchievementsManager();

private:
    // A registered descriptor with the unlock event it put on its metric (null when the
    // metric was missing).
    struct Registration {
        engine::RefPtr<AchievementDescriptor> descriptor;
        engine::RefPtr<MetricEvent> unlockEvent;
    };

    // What setAutosaveInterval does; also run by the constructor.
    void scheduleAutosave(float seconds);
    // Removes the registrations for which `matches` holds, with their unlock events.
    void removeRegistrations(const std::function<bool(AchievementDescriptor*)>& matches);
    // Renames the unreadable data file aside (or, failing that, keeps saves off it).
    void moveDataFileAside(const std::string& why);

    static std::unique_ptr<AchievementsManager> s_instance;

    engine::RefPtr<MetricsManager> _metricsManager;
    engine::Vector<AchievementDescriptor*> _descriptors;
    std::vector<Registration> _registrations;
    std::string _dataFile;
    float _autosaveInterval = 0.0f;
    bool _changed = false;
    // The data file could not be read nor renamed: it is not written over.
    bool _keepUnreadableDataFile = false;
    // The achievements whose unlock was requested, or found completed, already.
    std::set<std::string> _unlockSent;
    // The scheduler and target of the autosave timer.
    engine::RefPtr<engine::Scheduler> _scheduler;
    engine::RefPtr<engine::Ref> _timerTarget;
    // What the listeners on metrics and game services reach the manager through; emptied by
    // the destructor, so that listeners outliving the manager do nothing.
    std::shared_ptr<AchievementsManager*> _self;
};

}  // namespace framework
