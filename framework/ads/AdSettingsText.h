#pragma once

#include <string>

#include "engine/base/Value.h"

namespace framework {

// The text under `key` in an ad entry's settings when it is a string; "" when it is absent
// or of another kind (a number is not taken as a URL or a name).
std::string adSettingsString(const engine::ValueMap& settings, const std::string& key);

}  // namespace framework
