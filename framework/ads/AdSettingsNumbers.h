#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace framework {

// The largest weight an ad entry may have; larger weights from the settings are cut to it, so
// that any number of entries sums without overflow in 64 bits.
constexpr int kMaxAdRatio = 1000000;
// The weight of an ad entry whose settings give none.
constexpr int kDefaultAdRatio = 1;

// The integer written in `text` when the whole text is one: an optional "-" and decimal
// digits, no spaces, no "+", within the range of long long; nothing otherwise.
std::optional<long long> parseStrictInteger(const std::string& text);

// `ratio` cut to 0..kMaxAdRatio (a negative weight counts as 0).
int clampAdRatio(long long ratio);

// The weight an ad entry's settings give in `value` (its "ratio" entry), cut to
// 0..kMaxAdRatio: none (absent) gives kDefaultAdRatio; integers and bytes are cut; floats
// and doubles are truncated toward zero and cut (NaN gives 0); a text holding a strict
// integer is read and cut. Any other value (a text that is not an integer, a boolean, a list,
// a map) is logged and counts as 0.
int adRatioFromValue(const engine::Value& value);

}  // namespace framework
