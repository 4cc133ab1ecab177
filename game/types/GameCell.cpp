/*
 * Converts a board square to and from its text form, leaving the inner point to IntegerPoint.
 */
#include "game/types/GameCell.h"

#include <cstdio>

#include "game/types/TextFields.h"

namespace crumbleton {

GameCell::GameCell(const std::string& text) {
    if (text.size() < 2) {
        return;
    }
    const std::string inner = text.substr(1, text.size() - 2);
    const std::size_t at = inner.find("}, ");
    if (at == std::string::npos) {
        return;
    }
    // The brace found at `at` belongs to the point: {{2, 5}, 3} gives {2, 5} here and 3 below.
    position = IntegerPoint(inner.substr(0, at + 1));
    type = TextFields::readInteger(inner.substr(at + 3));
}

std::string GameCell::toString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{%s, %d}", position.toString().c_str(), type);
    return buffer;
}

}  // namespace crumbleton
