/*
 * Converts a grid point to and from its text form, with TextFields doing the parsing.
 */
#include "game/types/IntegerPoint.h"

#include <cstdio>

#include "game/types/TextFields.h"

namespace crumbleton {

const IntegerPoint IntegerPoint::ZERO{0, 0};

IntegerPoint::IntegerPoint(const std::string& text) {
    if (const auto fields = TextFields::split(text, ", ")) {
        x = TextFields::readInteger(fields->first);
        y = TextFields::readInteger(fields->second);
    }
}

std::string IntegerPoint::toString() const {
    char buffer[32];
    // The longest text, with two eleven-character numbers, takes 26 characters plus the
    // terminator.
    std::snprintf(buffer, sizeof buffer, "{%d, %d}", x, y);
    return buffer;
}

}  // namespace crumbleton
