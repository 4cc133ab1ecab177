#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Value.h"

namespace framework {

// Converts variant values to and from JSON text.
class OJson {
public:
    OJson() = delete;

    // Parses strict JSON text (no comments, no trailing commas). Gives the root as a value
    // map or value vector; the integer 0 on a syntax error (including an empty text) and the
    // integer 1 when the root is neither an object nor an array. Both failures are logged.
    static engine::Value parseString(const std::string& text);

    // Compact JSON text (no spaces or line breaks) of a value vector or value map; an empty
    // string for every other kind.
    static std::string writeToString(const engine::Value& value);

    // Converts one JSON node into `out`: null to none, true/false to a boolean, an integer to
    // an integer from its low 32 bits, a number with a fraction or exponent to a double, a
    // string to a string, an object to a value map (a repeated member keeps the last value),
    // an array to a value vector.
    static void parseValue(const rapidjson::Value& node, engine::Value& out);

    // Converts `value` into the JSON node `out`, allocating from `allocator`: none to null, a
    // byte to an unsigned integer, an integer to an integer, a float to the number of its
    // double, a double to a number, a boolean to true/false, a string to a copied string, a
    // vector to an array, a map to an object and an integer-key map to null. A NaN or an
    // infinity, which JSON cannot hold, is written as null.
    static void writeValue(const engine::Value& value, rapidjson::Value& out,
                           rapidjson::Document::AllocatorType& allocator);
};

}  // namespace framework
