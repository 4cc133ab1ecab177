/*
 * Parses the brace-delimited text of the value types: split parts the fields inside the outer
 * characters, and readInteger turns a field into a number, with 0 for text without digits.
 */
#include "game/types/TextFields.h"

#include <cctype>
#include <limits>

namespace crumbleton {

int32_t TextFields::readInteger(const std::string& text) {
    std::size_t index = 0;
    // The cast matters because isspace and isdigit are undefined for a negative char.
    while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index])) != 0) {
        ++index;
    }
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    int64_t magnitude = 0;
    // One above the largest int32_t, 2147483648, so that negation can still form the smallest
    // value.
    constexpr int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    while (index < text.size() && std::isdigit(static_cast<unsigned char>(text[index])) != 0) {
        magnitude = magnitude * 10 + (text[index] - '0');
        // Clamping after each digit keeps the product far inside the int64_t range however many
        // digits follow.
        if (magnitude > limit) {
            magnitude = limit;
        }
        ++index;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

std::optional<std::pair<std::string, std::string>> TextFields::split(const std::string& text,
                                                                     const std::string& separator) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const std::string inner = text.substr(1, text.size() - 2);
    const std::size_t at = inner.find(separator);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(inner.substr(0, at), inner.substr(at + separator.size()));
}

}  // namespace crumbleton
