#pragma once

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// Reads the geometry texts of sprite-sheet property lists: a pair "{a,b}" and a rectangle
// "{{x,y},{w,h}}". White space is allowed around every brace, comma and number; numbers are
// decimal (an optional minus sign, a fraction and an exponent), read the same in every
// locale and finite. Anything else - missing or extra parts, other characters, text after
// the closing brace - does not read: the functions return false and leave `out` unchanged.
bool parsePointText(std::string_view text, Vec2& out);
bool parseSizeText(std::string_view text, Size& out);
bool parseRectText(std::string_view text, Rect& out);

}  // namespace engine
