#pragma once

#include "engine/base/Value.h"

namespace framework {

// The result of compareValues for two values that can not be compared.
constexpr int kValuesNotComparable = 2147483647;

// Compares two values. Two strings compare byte by byte (negative, zero or positive; the
// magnitude carries no meaning). Two numbers (byte, integer, boolean, float or double) give
// -1, 0 or 1, compared as doubles when either is a float or a double and as integers
// otherwise. Any other pair, a string against a number, and a NaN against anything give
// kValuesNotComparable.
int compareValues(const engine::Value& a, const engine::Value& b);

// Adds `delta`, converted to the kind of `value`, to a byte, integer, float or double value
// and returns true. Bytes and integers wrap around on overflow. Other kinds are left
// unchanged and give false.
bool incrementValue(engine::Value& value, const engine::Value& delta);

}  // namespace framework
