#include "framework/ads/AdSettingsText.h"

namespace framework {

std::string adSettingsString(const engine::ValueMap& settings, const std::string& key) {
    const auto found = settings.find(key);
    if (found == settings.end() || found->second.getType() != engine::Value::Type::STRING) {
        return std::string();
    }
    return found->second.asString();
}

}  // namespace framework
