/*
 * Receives the reader's events and grows a tree of values in place, starting at the root. Scalars
 * go through place, while containers go through open, which also pushes their address on a stack
 * so that the following events land inside them. The end events pop that stack. An event that
 * returns false stops the reader, and the builder records the reason in its error text first.
 */
#include "framework/settings/JsonValueBuilder.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace framework {

namespace {

// The integer formed by the low 32 bits of a 64-bit pattern.
int low32(std::uint64_t bits) {
    // The value wraps modulo 2^32 and is then read as signed: 4294967297 becomes 1 and 4294967295
    // becomes -1.
    return static_cast<int>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
}

// Whether a decimal number too far from 1 to be a double is too large (true) or too small.
// It compares the position of the first significant digit, moved by the exponent, with 0.
bool isTooLarge(std::string_view text) {
    // The text must come without its minus sign. For "1e400" the magnitude is 1 and the sum 401,
    // so it is too large; for "0.001e-400" it is -2 and the sum -402, so it is too small.
    const std::size_t exponentAt = text.find_first_of("eE");
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        // std::from_chars accepts a leading minus but no plus, so "e+400" would otherwise leave
        // the exponent at 0.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        // A huge exponent saturates, which still tells large from small.
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (error == std::errc::result_out_of_range) {
            exponent = digits.front() == '-' ? -1'000'000 : 1'000'000;
        }
        text = text.substr(0, exponentAt);
    }
    long magnitude = 0;  // digits before the point, or minus the zeros right after it
    bool beforePoint = true;
    bool significant = false;
    for (char c : text) {
        if (c == '.') {
            beforePoint = false;
        } else if (c >= '1' && c <= '9') {
            significant = true;
            break;
        } else if (c == '0' && !beforePoint) {
            --magnitude;
        }
    }
    // The loop stopped at the first nonzero digit without counting, so the digits from there to
    // the point are counted here: "123.4" gives 3.
    if (significant && beforePoint) {
        const std::size_t point = text.find('.');
        const std::string_view whole = text.substr(0, point);
        const std::size_t first = whole.find_first_of("123456789");
        magnitude = static_cast<long>(whole.size() - first);
    }
    return magnitude + exponent > 0;
}

}  // namespace

bool JsonValueBuilder::Null() {
    return place(engine::Value()) != nullptr;
}

bool JsonValueBuilder::Bool(bool value) {
    return place(engine::Value(value)) != nullptr;
}

bool JsonValueBuilder::RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const std::string_view number(text, length);
    const char* end = text + length;
    if (number.find_first_of(".eE") == std::string_view::npos) {
        // An integer keeps its low 32 bits, as integers beyond 32 bits always have.
        std::int64_t signedValue = 0;
        if (std::from_chars(text, end, signedValue).ec == std::errc()) {
            return place(engine::Value(low32(static_cast<std::uint64_t>(signedValue)))) != nullptr;
        }
        // This catches values from 2^63 up to 2^64 - 1. A negative number below the signed range
        // fails here as well, because an unsigned parse takes no minus, and goes on to the double.
        std::uint64_t unsignedValue = 0;
        if (std::from_chars(text, end, unsignedValue).ec == std::errc()) {
            return place(engine::Value(low32(unsignedValue))) != nullptr;
        }
        // Beyond 64 bits: read as the nearest double below.
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // Out of range covers both ends and leaves the value unset, so the two are told apart here:
    // "1e400" stops the reader, while "-1e-400" becomes -0.0.
    if (error == std::errc::result_out_of_range) {
        if (isTooLarge(number.front() == '-' ? number.substr(1) : number)) {
            _error = "the number " + std::string(number) + " is too large";
            return false;
        }
        value = number.front() == '-' ? -0.0 : 0.0;
    } else if (error != std::errc() || stop != end) {
        _error = "the number " + std::string(number) + " can not be read";
        return false;
    }
    return place(engine::Value(value)) != nullptr;
}

bool JsonValueBuilder::String(const char* text, rapidjson::SizeType length, bool) {
    return place(engine::Value(std::string(text, length))) != nullptr;
}

bool JsonValueBuilder::StartObject() {
    return open(engine::Value(engine::ValueMap()));
}

bool JsonValueBuilder::Key(const char* text, rapidjson::SizeType length, bool) {
    // The text is copied because the name is needed only when the next value event arrives. Nested
    // objects may overwrite it, since their own container has already been placed under it.
    _key.assign(text, length);
    return true;
}

bool JsonValueBuilder::EndObject(rapidjson::SizeType) {
    // The container was filled where it lies in the tree, so closing it only returns to its
    // parent.
    _open.pop_back();
    return true;
}

bool JsonValueBuilder::StartArray() {
    return open(engine::Value(engine::ValueVector()));
}

bool JsonValueBuilder::EndArray(rapidjson::SizeType) {
    _open.pop_back();
    return true;
}

bool JsonValueBuilder::open(engine::Value container) {
    // The test runs before anything is placed, so exactly kMaxDepth open containers are allowed
    // and the next one is refused.
    if (_open.size() >= kMaxDepth) {
        _error = "objects and arrays nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    // The stored address stays valid while the container is open: an array grows only while it is
    // the innermost container, and then none of its elements is open.
    _open.push_back(place(std::move(container)));
    return true;
}

// The result is the address of the stored value and is never null, so the scalar events that
// compare it with null succeed.
engine::Value* JsonValueBuilder::place(engine::Value value) {
    if (_open.empty()) {
        _root = std::move(value);
        return &_root;
    }
    engine::Value* container = _open.back();
    if (container->getType() == engine::Value::Type::VECTOR) {
        engine::ValueVector& vector = container->asValueVector();
        vector.push_back(std::move(value));
        return &vector.back();
    }
    engine::Value& slot = container->asValueMap()[_key];
    slot = std::move(value);
    return &slot;
}

}  // namespace framework
