/*
 * Holds one argument as a variant of three types, built by named factories and read back by kind.
 * Readers never convert or throw: an integer 3 read as a string gives "", not "3".
 */
#include "engine/plugin/PluginParameter.h"

#include <utility>

namespace engine {

PluginParameter::PluginParameter(std::variant<int, std::string, PluginStringMap> value)
    : _value(std::move(value)) {}

PluginParameter PluginParameter::integer(int value) { return PluginParameter(value); }

// The string kinds are emplaced into a parameter made as an integer: moving a temporary
// variant that holds a string trips GCC 12's maybe-uninitialized warning at -O2.
PluginParameter PluginParameter::string(std::string value) {
    // The 0 is only a placeholder: emplace destroys it and makes the string the active
    // alternative.
    PluginParameter parameter(0);
    parameter._value.emplace<std::string>(std::move(value));
    return parameter;
}

PluginParameter PluginParameter::stringMap(PluginStringMap value) {
    PluginParameter parameter(0);
    parameter._value.emplace<PluginStringMap>(std::move(value));
    return parameter;
}

PluginParameter::Kind PluginParameter::getKind() const {
    // The cases follow the order of the types in the variant, so reordering those without changing
    // this switch would report wrong kinds.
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
    // Static because a reference is returned: a local empty string would be gone before the caller
    // read it.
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
