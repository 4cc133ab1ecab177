/*
 * Defines three colour value types and the conversions between them. Going from bytes to floats
 * divides by 255 and can run at compile time; going from floats to bytes needs clamping and
 * rounding, so it is defined out of line. Conversions from a single colour are explicit, so no
 * channel is dropped or rescaled unnoticed in a call. The named constants are declared inside each
 * struct and defined once all three types are complete.
 */
#pragma once

#include <cstdint>

namespace engine {

// Color3B's constructors only name these types by reference, so declarations suffice here; reading
// their channels needs the full definitions further down.
struct Color4B;
struct Color4F;

// An opaque colour with 8-bit channels.
struct Color3B {
    // These initialisers make a default-constructed colour white, not black.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    // The colour channels of a translucent colour (alpha dropped).
    explicit Color3B(const Color4B& color);
    // The colour channels of a floating-point colour, rounded to 8 bits (alpha dropped).
    explicit Color3B(const Color4F& color);

    constexpr bool operator==(const Color3B& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }

    // Declared const here and defined constexpr after the structs, because a static member of the
    // enclosing type cannot be constexpr while that type is still incomplete.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B MAGENTA;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

// A colour with 8-bit channels and 8-bit alpha (255 opaque).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    // Starts at 255, so a default-constructed colour is opaque white.
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // An opaque colour's channels with the given alpha.
    constexpr Color4B(const Color3B& color, std::uint8_t alpha)
        : r(color.r), g(color.g), b(color.b), a(alpha) {}
    // A floating-point colour rounded to 8 bits per channel (channels clamped to 0..1).
    explicit Color4B(const Color4F& color);

    // Alpha counts too: two fully transparent colours with different red values are unequal.
    constexpr bool operator==(const Color4B& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B RED;
    static const Color4B GREEN;
    static const Color4B BLUE;
    static const Color4B YELLOW;
    static const Color4B MAGENTA;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

// A colour with floating-point channels and alpha in 0..1.
struct Color4F {
    // The constructors store floats as given, so values outside 0..1 survive here and are clamped
    // only on conversion to a byte type.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // An opaque 8-bit colour with the given alpha (0..1).
    constexpr Color4F(const Color3B& color, float alpha)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(alpha) {}
    // An 8-bit colour scaled to 0..1 per channel.
    constexpr explicit Color4F(const Color4B& color)
        : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

    // Compares floats exactly, with no tolerance. A channel of 0.5 converted to a byte and back
    // becomes 128 / 255, about 0.502, and no longer matches; a NaN channel makes a colour unequal
    // even to itself.
    constexpr bool operator==(const Color4F& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4F& other) const { return !(*this == other); }

    static const Color4F WHITE;
    static const Color4F BLACK;
    static const Color4F RED;
    static const Color4F GREEN;
    static const Color4F BLUE;
    static const Color4F YELLOW;
    static const Color4F MAGENTA;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

// `inline` lets many source files include this header without duplicate definitions of the
// constants.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::ORANGE{255, 127, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};

inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color4F Color4F::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
// Converting this to bytes gives a green of 128 (127.5 rounded up), one more than the 127 in the
// byte constants.
inline constexpr Color4F Color4F::ORANGE{1.0f, 0.5f, 0.0f, 1.0f};
// Matches the byte greys on conversion: 0.65 * 255 = 165.75, which rounds to 166.
inline constexpr Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1.0f};

}  // namespace engine
