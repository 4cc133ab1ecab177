#include "engine/plugin/PluginParameter.h"

#include <utility>

namespace engine {

// Each factory fills a default parameter in place: moving a temporary variant in makes GCC's
// optimiser warn about reading an uninitialised string.
PluginParameter PluginParameter::integer(int value) {
    PluginParameter parameter;
    parameter._value.emplace<int>(value);
    return parameter;
}

PluginParameter PluginParameter::string(std::string value) {
    PluginParameter parameter;
    parameter._value.emplace<std::string>(std::move(value));
    return parameter;
}

PluginParameter PluginParameter::stringMap(PluginStringMap value) {
    PluginParameter parameter;
    parameter._value.emplace<PluginStringMap>(std::move(value));
    return parameter;
}

PluginParameter::Kind PluginParameter::getKind() const {
    switch (_value.index()) {
        case 0:
            return Kind::Integer;
        case 1:
            return Kind::String;
        default:
            return Kind::StringMap;
    }
}

int PluginParameter::asInteger() const {
    const int* value = std::get_if<int>(&_value);
    return value != nullptr ? *value : 0;
}

const std::string& PluginParameter::asString() const {
    static const std::string empty;
    const std::string* value = std::get_if<std::string>(&_value);
    return value != nullptr ? *value : empty;
}

const PluginStringMap& PluginParameter::asStringMap() const {
    static const PluginStringMap empty;
    const PluginStringMap* value = std::get_if<PluginStringMap>(&_value);
    return value != nullptr ? *value : empty;
}

}  // namespace engine
