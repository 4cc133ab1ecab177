/*
 * Reads vectors and colours from texts of numbers separated by semicolons, mostly entries of a
 * value map. The map readers fetch the entry as text, run it through the four-number parser and
 * keep the components they need. Since an absent key becomes an empty text, absent and empty
 * entries both end in the default.
 */
#include "framework/settings/ParseUtils.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/settings/StringUtils.h"

namespace framework {

namespace {

// The parse default of the colour readers: a negative first number means "no colour".
constexpr engine::Vec4 kNoColor{-1.0f, -1.0f, -1.0f, -1.0f};

std::string entryText(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second.asString() : std::string();
}

// The low 8 bits of the number rounded to the nearest integer; NaN and infinities give 0.
std::uint8_t lowByteOfRounded(float number) {
    if (!std::isfinite(number)) {
        return 0;
    }
    // The wrapping is done before the cast because converting a floating-point value outside the
    // target's range is undefined. 300 gives 44, and 255.5 rounds to 256 and gives 0.
    double wrapped = std::fmod(std::round(static_cast<double>(number)), 256.0);
    // fmod keeps the sign of its first argument, so -1 stays -1 here and becomes 255.
    if (wrapped < 0.0) {
        wrapped += 256.0;
    }
    return static_cast<std::uint8_t>(wrapped);
}

}  // namespace

engine::Vec4 parseVec4(const std::string& text, const engine::Vec4& defaultValue) {
    // Only a text of length zero counts as empty; one made of blanks gives zeros, not the default.
    if (text.empty()) {
        return defaultValue;
    }
    std::vector<std::string> pieces;
    splitString(text, ';', pieces);
    float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < pieces.size() && i < 4; ++i) {
        // "1; 2.5" fills the first two numbers and leaves the others at 0.
        numbers[i] = engine::Value(trimString(pieces[i])).asFloat();
    }
    return engine::Vec4(numbers[0], numbers[1], numbers[2], numbers[3]);
}

engine::Vec2 vmParseVec2(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec2& defaultValue) {
    // The zeros only pad the default to four components and are dropped again below.
    const engine::Vec4 v =
        parseVec4(entryText(map, key), engine::Vec4(defaultValue.x, defaultValue.y, 0, 0));
    return engine::Vec2(v.x, v.y);
}

engine::Vec3 vmParseVec3(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec3& defaultValue) {
    const engine::Vec4 v = parseVec4(
        entryText(map, key), engine::Vec4(defaultValue.x, defaultValue.y, defaultValue.z, 0));
    return engine::Vec3(v.x, v.y, v.z);
}

engine::Vec4 vmParseVec4(const engine::ValueMap& map, const std::string& key,
                         const engine::Vec4& defaultValue) {
    return parseVec4(entryText(map, key), defaultValue);
}

engine::Color3B vmParseColor3B(const engine::ValueMap& map, const std::string& key,
                               const engine::Color3B& defaultValue) {
    const engine::Vec4 v = parseVec4(entryText(map, key), kNoColor);
    // Only the first number is tested. "-1; 0; 0" gives the default, but in "10; -1; 0" the green
    // part wraps to 255.
    if (v.x < 0.0f) {
        return defaultValue;
    }
    return engine::Color3B(lowByteOfRounded(v.x), lowByteOfRounded(v.y), lowByteOfRounded(v.z));
}

engine::Color4B vmParseColor4B(const engine::ValueMap& map, const std::string& key,
                               const engine::Color4B& defaultValue) {
    const engine::Vec4 v = parseVec4(entryText(map, key), kNoColor);
    if (v.x < 0.0f) {
        return defaultValue;
    }
    return engine::Color4B(lowByteOfRounded(v.x), lowByteOfRounded(v.y), lowByteOfRounded(v.z),
                           lowByteOfRounded(v.w));
}

engine::Color4F vmParseColor4F(const engine::ValueMap& map, const std::string& key,
                               const engine::Color4F& defaultValue) {
    const engine::Vec4 v = parseVec4(entryText(map, key), kNoColor);
    if (v.x < 0.0f) {
        return defaultValue;
    }
    // Nothing is scaled or wrapped here, so a text written for the byte readers, such as "255; 0;
    // 0", passes 255 on as red.
    return engine::Color4F(v.x, v.y, v.z, v.w);
}

}  // namespace framework
