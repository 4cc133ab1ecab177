#pragma once

#include <cstdint>
#include <string>

namespace crumbleton {

// A grid size in columns and rows.
struct IntegerSize {
    // The size 0 × 0.
    static const IntegerSize ZERO;

    uint32_t width = 0;   ///< number of columns
    uint32_t height = 0;  ///< number of rows

    // The size 0 × 0.
    constexpr IntegerSize() = default;
    // The size w × h.
    constexpr IntegerSize(uint32_t w, uint32_t h) : width(w), height(h) {}
    // Reads the text form "{width, height}"; text without the ", " separator gives 0 × 0.
    explicit IntegerSize(const std::string& text);

    // The text form "{width, height}", for example {12, 8}.
    std::string toString() const;

    // Whether both dimensions are equal.
    constexpr bool operator==(const IntegerSize& other) const = default;
};

}  // namespace crumbleton
