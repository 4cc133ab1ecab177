#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "framework/metrics/MetricCondition.h"

namespace framework {

// How one game-services achievement follows a metric: it unlocks when the metric reaches the
// unlock value or, when it has a progress function, it reports its progress as the metric
// grows (by at least the update progress step between two reports) instead.
class AchievementDescriptor : public engine::Ref {
public:
    // Makes a descriptor report progress; its result is the share of the way (0 to 1) that a
    // metric value stands for.
    using ProgressFunction = std::function<float(const engine::Value& value)>;

    // A new, autoreleased descriptor whose condition is "the metric is at or above
    // `unlockValue`"; an empty `progressFunction` makes it unlock directly. Null for an empty
    // id or metric name, or an unlock value that is not above 0.
    static AchievementDescriptor* create(const std::string& achievementId,
                                         const std::string& groupName, int level,
                                         const std::string& metricName, double unlockValue,
                                         int rewardSize, double updateProgressStep,
                                         ProgressFunction progressFunction);
    // The same for a descriptor that reports progress, as the metric value divided by the
    // unlock value, at least `updateProgressStep` apart.
    static AchievementDescriptor* createWithProgress(const std::string& achievementId,
                                                     const std::string& groupName, int level,
                                                     const std::string& metricName,
                                                     double unlockValue, int rewardSize,
                                                     double updateProgressStep);

    ~AchievementDescriptor() override = default;

    // The game-services achievement id.
    virtual const std::string& getAchievementId() const;
    virtual void setAchievementId(const std::string& id);
    // A free grouping for callers of AchievementsManager::mapDescriptors.
    virtual const std::string& getGroupName() const;
    virtual void setGroupName(const std::string& name);
    virtual int getLevel() const;
    virtual void setLevel(int level);
    // The metric that drives the achievement.
    virtual const std::string& getMetricName() const;
    virtual void setMetricName(const std::string& name);
    // The metric value at which the achievement unlocks (changing it later leaves the
    // condition as it was built).
    virtual double getUnlockValue() const;
    virtual void setUnlockValue(double value);
    // What the unlock event tests: the metric at or above the unlock value, built by `init`.
    virtual MetricCondition* getCondition() const;
    virtual void setCondition(MetricCondition* condition);
    // Set for descriptors that report progress instead of unlocking directly.
    virtual const ProgressFunction& getProgressFunction() const;
    virtual void setProgressFunction(ProgressFunction function);
    // The least growth of the metric between two progress reports.
    virtual double getUpdateProgressStep() const;
    virtual void setUpdateProgressStep(double step);
    // The metric value at the last progress report (0 at first).
    virtual double getLastUpdateProgressValue() const;
    virtual void setLastUpdateProgressValue(double value);
    virtual int getRewardSize() const;
    virtual void setRewardSize(int size);
    // Sets every field and builds the condition; false as for `create`.
    virtual bool init(const std::string& achievementId, const std::string& groupName, int level,
                      const std::string& metricName, double unlockValue, int rewardSize,
                      double updateProgressStep, ProgressFunction progressFunction);

protected:
    AchievementDescriptor() = default;

private:
    std::string _achievementId;
    std::string _groupName;
    int _level = 0;
    std::string _metricName;
    double _unlockValue = 0.0;
    engine::RefPtr<MetricCondition> _condition;
    ProgressFunction _progressFunction;
    double _updateProgressStep = 0.0;
    double _lastUpdateProgressValue = 0.0;
    int _rewardSize = 0;
};

}  // namespace framework
