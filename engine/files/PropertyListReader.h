#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Reads XML property lists into variant values.
//
// Kinds: <dict> becomes a ValueMap, <array> a ValueVector, <string> a string (white space kept,
// even when it is all there is), <integer> an integer when it fits 32 bits and otherwise a
// double (exact up to 2^53), <real> a double (read the same way in every locale; "1e3" and
// "-2.5E-2" are accepted), <true/> and <false/> booleans, <date> its text and <data> its
// Base64 text without white space, both as strings. A repeated dict key keeps its last value.
// Malformed input - not XML, a root other than <plist> holding one <dict> or <array> of the
// kind asked for, a dict key without a value or a value without a key, an unknown element, a
// number that does not read whole, nesting deeper than kMaxDepth - gives an empty result and
// one log line naming the source.
class PropertyListReader {
public:
    // The deepest nesting of containers that is read; deeper input is malformed.
    static constexpr int kMaxDepth = 256;

    // The dictionary held by the property list `xml`; `sourceName` names it in log lines.
    static ValueMap readValueMap(std::string_view xml, const std::string& sourceName);
    // The array held by the property list `xml`; `sourceName` names it in log lines.
    static ValueVector readValueVector(std::string_view xml, const std::string& sourceName);
    // The root container of the property list `xml` (a map or a vector), or a value of kind
    // none (and a log line) when it is malformed.
    static Value readValue(std::string_view xml, const std::string& sourceName);
};

}  // namespace engine
