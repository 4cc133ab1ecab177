/*
 * Holds what conditions have in common, the user data; reading it cannot fail, so refusals come
 * from subclasses.
 */
#include "framework/metrics/MetricCondition.h"

#include "framework/metrics/ValueMapEntry.h"

namespace framework {

const engine::Value& MetricCondition::getUserData() const {
    return _userData;
}

bool MetricCondition::initWithValueMap(const engine::ValueMap& map) {
    _userData = valueForKey(map, "user_data");
    return true;
}

}  // namespace framework
