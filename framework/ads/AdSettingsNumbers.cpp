#include "framework/ads/AdSettingsNumbers.h"

#include <charconv>
#include <cmath>

#include "engine/base/Log.h"

namespace framework {

std::optional<long long> parseStrictInteger(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    const char* const first = text.data();
    const char* const last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

int clampAdRatio(long long ratio) {
    if (ratio < 0) {
        return 0;
    }
    return ratio > kMaxAdRatio ? kMaxAdRatio : static_cast<int>(ratio);
}

int adRatioFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::NONE:
            return kDefaultAdRatio;
        case Type::BYTE:
        case Type::INTEGER:
            return clampAdRatio(value.asInt());
        case Type::FLOAT:
        case Type::DOUBLE: {
            const double number = value.asDouble();
            if (std::isnan(number) || number <= 0.0) {
                return 0;
            }
            return number >= kMaxAdRatio ? kMaxAdRatio : static_cast<int>(number);
        }
        case Type::STRING: {
            const std::optional<long long> number = parseStrictInteger(value.asString());
            if (number) {
                return clampAdRatio(*number);
            }
            break;
        }
        default:
            break;
    }
    engine::log("Ad settings: a \"ratio\" that is not a number counts as 0");
    return 0;
}

}  // namespace framework
