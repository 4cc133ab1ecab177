#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Writes variant values as XML property lists that PropertyListReader reads back equal.
//
// Maps become <dict> with keys in sorted order (integer-keyed maps use the decimal keys),
// vectors <array>, strings <string>, integers and bytes <integer>, booleans <true/> or
// <false/>, doubles <real> in their shortest exact form and floats <real> holding the exact
// value of the float (so that reading it back as a float gives the same float). Values of
// kind none have no property-list form: map entries and array elements holding one are left
// out. Read back, floats come back as doubles and bytes as integers.
class PropertyListWriter {
public:
    // The property-list document (XML declaration, DOCTYPE, <plist version="1.0">) for `dict`.
    static std::string writeToString(const ValueMap& dict);
    // The property-list document for `array`.
    static std::string writeToString(const ValueVector& array);
};

}  // namespace engine
