/*
 * Holds the data of one achievement: which metric it watches, the value that unlocks it, its
 * reward and how progress is computed. Both factories end in init, which checks the input and
 * builds the unlock condition, so a descriptor they return has an id, a metric name, a positive
 * unlock value and a condition. The setters afterwards store what they are given without repeating
 * those checks.
 */
#include "framework/metrics/AchievementDescriptor.h"

#include <utility>

#include "framework/metrics/MetricConditionRange.h"

namespace framework {

AchievementDescriptor* AchievementDescriptor::create(const std::string& achievementId,
                                                     const std::string& groupName, int level,
                                                     const std::string& metricName,
                                                     double unlockValue, int rewardSize,
                                                     double updateProgressStep,
                                                     ProgressFunction progressFunction) {
    auto* descriptor = new AchievementDescriptor();
    // The progress function is moved on into init, so it must not be used here after this call.
    if (!descriptor->init(achievementId, groupName, level, metricName, unlockValue, rewardSize,
                          updateProgressStep, std::move(progressFunction))) {
        delete descriptor;
        return nullptr;
    }
    descriptor->autorelease();
    return descriptor;
}

AchievementDescriptor* AchievementDescriptor::createWithProgress(
    const std::string& achievementId, const std::string& groupName, int level,
    const std::string& metricName, double unlockValue, int rewardSize, double updateProgressStep) {
    // Progress is the metric's share of the unlock value: with 50 to unlock, a metric of 20 gives
    // 0.4. It is not capped, so 75 gives 1.5. The division runs only when the function is called,
    // and init refuses an unlock value of 0, so no descriptor is returned with a zero divisor.
    return create(achievementId, groupName, level, metricName, unlockValue, rewardSize,
                  updateProgressStep, [unlockValue](const engine::Value& value) {
                      return static_cast<float>(value.asDouble() / unlockValue);
                  });
}

const std::string& AchievementDescriptor::getAchievementId() const {
    return _achievementId;
}

void AchievementDescriptor::setAchievementId(const std::string& id) {
    _achievementId = id;
}

const std::string& AchievementDescriptor::getGroupName() const {
    return _groupName;
}

void AchievementDescriptor::setGroupName(const std::string& name) {
    _groupName = name;
}

int AchievementDescriptor::getLevel() const {
    return _level;
}

void AchievementDescriptor::setLevel(int level) {
    _level = level;
}

const std::string& AchievementDescriptor::getMetricName() const {
    return _metricName;
}

void AchievementDescriptor::setMetricName(const std::string& name) {
    _metricName = name;
}

double AchievementDescriptor::getUnlockValue() const {
    return _unlockValue;
}

// Changes only the stored number. The condition built by init and the function made by
// createWithProgress hold their own copies of the earlier value; to move the threshold as a whole,
// set those two as well.
void AchievementDescriptor::setUnlockValue(double value) {
    _unlockValue = value;
}

MetricCondition* AchievementDescriptor::getCondition() const {
    return _condition.get();
}

void AchievementDescriptor::setCondition(MetricCondition* condition) {
    _condition = condition;
}

const AchievementDescriptor::ProgressFunction& AchievementDescriptor::getProgressFunction() const {
    return _progressFunction;
}

// Taken by value and moved, so a caller passing a temporary avoids a copy.
void AchievementDescriptor::setProgressFunction(ProgressFunction function) {
    _progressFunction = std::move(function);
}

double AchievementDescriptor::getUpdateProgressStep() const {
    return _updateProgressStep;
}

void AchievementDescriptor::setUpdateProgressStep(double step) {
    _updateProgressStep = step;
}

double AchievementDescriptor::getLastUpdateProgressValue() const {
    return _lastUpdateProgressValue;
}

void AchievementDescriptor::setLastUpdateProgressValue(double value) {
    _lastUpdateProgressValue = value;
}

int AchievementDescriptor::getRewardSize() const {
    return _rewardSize;
}

void AchievementDescriptor::setRewardSize(int size) {
    _rewardSize = size;
}

bool AchievementDescriptor::init(const std::string& achievementId, const std::string& groupName,
                                 int level, const std::string& metricName, double unlockValue,
                                 int rewardSize, double updateProgressStep,
                                 ProgressFunction progressFunction) {
    // Written so that NaN, which compares false with everything, is refused too.
    if (achievementId.empty() || metricName.empty() || !(unlockValue > 0.0)) {
        return false;
    }
    _achievementId = achievementId;
    _groupName = groupName;
    _level = level;
    _metricName = metricName;
    _unlockValue = unlockValue;
    _rewardSize = rewardSize;
    _updateProgressStep = updateProgressStep;
    _progressFunction = std::move(progressFunction);
    // A new descriptor starts with no progress reported.
    _lastUpdateProgressValue = 0.0;
    _condition = MetricConditionRange::create(engine::Value(unlockValue), engine::Value(), true,
                                              false, true, false);
    // Without a condition init fails, and create then deletes the descriptor and returns null.
    return _condition != nullptr;
}

}  // namespace framework
