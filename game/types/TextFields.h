#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace crumbleton {

// Helpers for the brace-delimited text forms of the board value types.
class TextFields {
public:
    // Reads a decimal integer as the C library's string-to-integer conversion does: leading
    // white space, an optional sign, digits up to the first non-digit, 0 without digits.
    // Values beyond the 32-bit range saturate.
    static int32_t readInteger(const std::string& text);

    // Drops the first and last character of `text` and splits the rest at the first
    // `separator`; the separator itself belongs to neither part. Nothing when the text is
    // shorter than two characters or lacks the separator.
    static std::optional<std::pair<std::string, std::string>> split(const std::string& text,
                                                                    const std::string& separator);
};

}  // namespace crumbleton
