#pragma once

#include <string>

#include "engine/base/Value.h"

namespace framework {

// The entry of `key` in `map`, or the value none when the key is absent; how the metrics
// read their stored and configured maps, where an absent key means "use the default".
inline const engine::Value& valueForKey(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

}  // namespace framework
