#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace framework {

// Four numbers from a text such as "1; 2.5; 3; 4". An empty text gives `defaultValue`.
// Otherwise each of the first four ";"-separated pieces is trimmed and read as a decimal
// floating-point number (a piece that does not start with a number reads as 0); missing
// pieces are 0, not taken from the default, and pieces after the fourth are ignored.
engine::Vec4 parseVec4(const std::string& text, const engine::Vec4& defaultValue);

// The first two numbers of the entry for `key` in `map` read as a string (an absent key reads
// as an empty text, giving `defaultValue`), parsed as by parseVec4.
engine::Vec2 vmParseVec2(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec2& defaultValue);

// The first three numbers of the entry for `key`, as for vmParseVec2.
engine::Vec3 vmParseVec3(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec3& defaultValue);

// The four numbers of the entry for `key`, as for vmParseVec2.
engine::Vec4 vmParseVec4(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec4& defaultValue);

// A colour from the entry for `key` ("255; 128; 0"): `defaultValue` when the key is absent,
// the entry is empty or its first number is negative; otherwise each number rounded to the
// nearest integer, keeping its low 8 bits.
engine::Color3B vmParseColor3B(const engine::ValueMap& map, const std::string& key,
                               const engine::Color3B& defaultValue);

// A colour with alpha from the entry for `key`, as for vmParseColor3B; a missing alpha is 0.
engine::Color4B vmParseColor4B(const engine::ValueMap& map, const std::string& key,
                               const engine::Color4B& defaultValue);

// A floating-point colour from the entry for `key`: `defaultValue` as for vmParseColor3B,
// otherwise the four numbers unrounded as red, green, blue and alpha (missing ones 0).
engine::Color4F vmParseColor4F(const engine::ValueMap& map, const std::string& key,
                               const engine::Color4F& defaultValue);

}  // namespace framework
