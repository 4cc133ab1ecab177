#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {

// libcrypto takes lengths as int: long inputs go through in pieces of these sizes, which
// keep the 3-byte groups (encoding) and 4-character groups (decoding) whole.
constexpr std::size_t kEncodePiece = std::size_t{3} * 1024 * 1024;
constexpr std::size_t kDecodePiece = std::size_t{4} * 1024 * 1024;

bool isAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The number of "=" at the end of a well-formed text, or -1 when `text` is malformed.
int paddingOf(std::string_view text) {
    if (text.size() % 4 != 0) {
        log("Base64: cannot decode a text of %zu characters: not a multiple of 4", text.size());
        return -1;
    }
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    const std::size_t body = text.size() - padding;
    for (std::size_t i = 0; i < body; ++i) {
        if (!isAlphabet(text[i])) {
            log("Base64: cannot decode: invalid character at offset %zu", i);
            return -1;
        }
    }
    return static_cast<int>(padding);
}

}  // namespace

std::string Base64::encode(std::span<const unsigned char> data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    // The largest piece's text plus the terminating zero that EVP_EncodeBlock writes.
    const std::size_t largestPiece = std::min(kEncodePiece, data.size());
    std::vector<unsigned char> buffer((largestPiece + 2) / 3 * 4 + 1);
    for (std::size_t offset = 0; offset < data.size(); offset += kEncodePiece) {
        const std::size_t piece = std::min(kEncodePiece, data.size() - offset);
        const int written =
            EVP_EncodeBlock(buffer.data(), data.data() + offset, static_cast<int>(piece));
        text.append(reinterpret_cast<const char*>(buffer.data()),
                    static_cast<std::size_t>(written));
    }
    return text;
}

std::string Base64::encode(std::string_view text) {
    return encode(std::span<const unsigned char>(
        reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

bool Base64::decode(std::string_view text, std::vector<unsigned char>& data) {
    data.clear();
    const int padding = paddingOf(text);
    if (padding < 0) {
        return false;
    }
    data.resize(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += kDecodePiece) {
        const std::size_t piece = std::min(kDecodePiece, text.size() - offset);
        const int decoded = EVP_DecodeBlock(
            data.data() + written, reinterpret_cast<const unsigned char*>(text.data()) + offset,
            static_cast<int>(piece));
        if (decoded < 0) {
            log("Base64: cannot decode: malformed text");
            data.clear();
            return false;
        }
        written += static_cast<std::size_t>(decoded);
    }
    // EVP_DecodeBlock counts the bytes that padding stands for; drop them.
    data.resize(written - static_cast<std::size_t>(padding));
    return true;
}

}  // namespace engine
