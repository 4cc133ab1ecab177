/*
 * Converts a grid size to and from its text form, with TextFields doing the parsing.
 */
#include "game/types/IntegerSize.h"

#include <cstdio>

#include "game/types/TextFields.h"

namespace crumbleton {

const IntegerSize IntegerSize::ZERO{0, 0};

IntegerSize::IntegerSize(const std::string& text) {
    if (const auto fields = TextFields::split(text, ", ")) {
        width = static_cast<uint32_t>(TextFields::readInteger(fields->first));
        height = static_cast<uint32_t>(TextFields::readInteger(fields->second));
    }
}

std::string IntegerSize::toString() const {
    char buffer[32];
    // The casts match %zu, since a uint32_t may be narrower than size_t; the longest text takes 24
    // characters.
    std::snprintf(buffer, sizeof buffer, "{%zu, %zu}", static_cast<std::size_t>(width),
                  static_cast<std::size_t>(height));
    return buffer;
}

}  // namespace crumbleton
