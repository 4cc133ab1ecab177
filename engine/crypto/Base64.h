#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (alphabet A-Z, a-z, 0-9, "+", "/", with "=" padding, no line breaks),
// computed by libcrypto.
class Base64 {
public:
    // The Base64 text of `data` (empty for empty data).
    static std::string encode(std::span<const unsigned char> data);
    // The Base64 text of the bytes of `text`.
    static std::string encode(std::string_view text);

    // Decodes `text` into `data`, which gets exactly the encoded bytes. Refuses (false, empty
    // `data`, a log line) a length that is not a multiple of 4, a character outside the
    // alphabet (line breaks and spaces included) and "=" anywhere but in the last two places.
    // Empty text gives true and no bytes.
    static bool decode(std::string_view text, std::vector<unsigned char>& data);

    Base64() = delete;
};

}  // namespace engine
