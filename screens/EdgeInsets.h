#pragma once

namespace crumbleton {

// Margins around a scroll node's content, in points, in the order top, left, bottom, right.
// Positive insets let the content scroll that far past its edge.
struct EdgeInsets {
    float top = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;

    static const EdgeInsets ZERO;

    constexpr bool operator==(const EdgeInsets& other) const = default;
};

inline constexpr EdgeInsets EdgeInsets::ZERO{};

}  // namespace crumbleton
