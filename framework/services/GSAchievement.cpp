#include "framework/services/GSAchievement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace framework {

namespace {

const engine::Value* find(const engine::ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

std::string stringOr(const engine::ValueMap& map, const char* key, const char* fallback) {
    const engine::Value* value = find(map, key);
    return value != nullptr && value->getType() == engine::Value::Type::STRING ? value->asString()
                                                                               : fallback;
}

double finiteNumberOr(const engine::ValueMap& map, const char* key, double fallback) {
    const engine::Value* value = find(map, key);
    if (value == nullptr || !value->isNumber()) {
        return fallback;
    }
    const double number = value->asDouble();
    return std::isfinite(number) ? number : fallback;
}

// Whole numbers in the range of int; anything else (a fraction, a huge number) is the
// fallback rather than a truncated or saturated value.
int integerOr(const engine::ValueMap& map, const char* key, int fallback) {
    const double number = finiteNumberOr(map, key, fallback);
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

bool booleanOr(const engine::ValueMap& map, const char* key, bool fallback) {
    const engine::Value* value = find(map, key);
    return value != nullptr && value->getType() == engine::Value::Type::BOOLEAN ? value->asBool()
                                                                                : fallback;
}

}  // namespace

GSAchievement* GSAchievement::create() {
    auto* achievement = new GSAchievement();
    achievement->autorelease();
    return achievement;
}

GSAchievement* GSAchievement::createWithMap(const engine::ValueMap& map) {
    auto* achievement = new GSAchievement();
    if (!achievement->initWithMap(map)) {
        achievement->release();
        return nullptr;
    }
    achievement->autorelease();
    return achievement;
}

bool GSAchievement::initWithMap(const engine::ValueMap& map) {
    setIdentifier(stringOr(map, "identifier", ""));
    setTitle(stringOr(map, "title", kNotAvailable));
    setUnachievedDescription(stringOr(map, "unachieved_description", kNotAvailable));
    setAchievedDescription(stringOr(map, "achieved_description", kNotAvailable));
    setPoints(integerOr(map, "points", 0));
    setCompleted(booleanOr(map, "completed", false));
    setProgressComplete(finiteNumberOr(map, "progressComplete", 0.0));
    setProgressTotal(finiteNumberOr(map, "progressTotal", 0.0));
    return !getIdentifier().empty();
}

double GSAchievement::getPercentComplete() const {
    const double complete = getProgressComplete();
    const double total = getProgressTotal();
    const double byFlag = getCompleted() ? 100.0 : 0.0;
    if (!std::isfinite(complete) || !std::isfinite(total) || total <= 0.0) {
        return byFlag;
    }
    // Finite values with a positive total never give NaN; a quotient that overflows to an
    // infinity clamps like any other.
    return std::clamp(complete / total * 100.0, 0.0, 100.0);
}

}  // namespace framework
