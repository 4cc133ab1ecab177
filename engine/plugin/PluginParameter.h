#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The string map that most plugin calls take ("title" → "Hello", "tag" → "3").
using PluginStringMap = std::map<std::string, std::string>;

// One typed argument of a plugin method: an integer, a string or a string map.
class PluginParameter {
public:
    enum class Kind { Integer, String, StringMap };

    static PluginParameter integer(int value);
    static PluginParameter string(std::string value);
    static PluginParameter stringMap(PluginStringMap value);

    Kind getKind() const;

    // The value when the parameter is of that kind; otherwise 0, "" or an empty map, so a
    // plugin reading an argument of the wrong kind gets a harmless value.
    int asInteger() const;
    const std::string& asString() const;
    const PluginStringMap& asStringMap() const;

private:
    PluginParameter() = default;

    std::variant<int, std::string, PluginStringMap> _value;
};

using PluginParameters = std::vector<PluginParameter>;

}  // namespace engine
