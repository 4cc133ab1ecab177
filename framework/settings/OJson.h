#pragma once

#include <string>

#include <rapidjson/document.h>

#include "engine/base/Value.h"

namespace framework {

// Converts variant values to and from JSON text.
class OJson {
public:
    OJson() = delete;

    // The deepest nesting of objects and arrays read or written; the same limit as for
    // property lists, so that any document one reader accepts the other format can hold.
    static constexpr int kMaxDepth = engine::Value::kMaxNestingDepth;

    // Parses strict JSON text (no comments, no trailing commas). Gives the root as a value
    // map or value vector; the integer 0 on a syntax error (including an empty text, a zero
    // byte or anything else after the root, and objects and arrays nested deeper than
    // kMaxDepth) and the integer 1 when the root is neither an object nor an array. Both
    // failures are logged.
    static engine::Value parseString(const std::string& text);

    // Compact JSON text (no spaces or line breaks) of a value vector or value map; an empty
    // string for every other kind, and (logged) for containers nested deeper than kMaxDepth.
    static std::string writeToString(const engine::Value& value);

    // Converts one JSON node into `out`: null to none, true/false to a boolean, an integer to
    // an integer from its low 32 bits, a number with a fraction or exponent to a double, a
    // string to a string, an object to a value map (a repeated member keeps the last value),
    // an array to a value vector. False (logged) when `node` nests objects and arrays deeper
    // than kMaxDepth; those past the limit become none.
    static bool parseValue(const rapidjson::Value& node, engine::Value& out);

    // Converts `value` into the JSON node `out`, allocating from `allocator`: none to null, a
    // byte to an unsigned integer, an integer to an integer, a float to the number of its
    // double, a double to a number, a boolean to true/false, a string to a copied string, a
    // vector to an array, a map to an object and an integer-key map to null. A NaN or an
    // infinity, which JSON cannot hold, is written as null. False (logged) when `value` nests
    // containers deeper than kMaxDepth; those past the limit are written as null.
    static bool writeValue(const engine::Value& value, rapidjson::Value& out,
                           rapidjson::Document::AllocatorType& allocator);
};

}  // namespace framework
