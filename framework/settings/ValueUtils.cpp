#include "framework/settings/ValueUtils.h"

#include <cmath>
#include <cstdint>

namespace framework {

namespace {

using Type = engine::Value::Type;

bool isNumeric(Type type) {
    return type == Type::BYTE || type == Type::INTEGER || type == Type::BOOLEAN ||
           type == Type::FLOAT || type == Type::DOUBLE;
}

bool isFloating(Type type) {
    return type == Type::FLOAT || type == Type::DOUBLE;
}

template <typename Number>
int threeWay(Number a, Number b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int compareValues(const engine::Value& a, const engine::Value& b) {
    const Type typeA = a.getType();
    const Type typeB = b.getType();
    if (typeA == Type::STRING && typeB == Type::STRING) {
        // std::string compares its characters as unsigned bytes.
        return a.asString().compare(b.asString());
    }
    if (!isNumeric(typeA) || !isNumeric(typeB)) {
        return kValuesNotComparable;
    }
    if (isFloating(typeA) || isFloating(typeB)) {
        const double x = a.asDouble();
        const double y = b.asDouble();
        if (std::isnan(x) || std::isnan(y)) {
            return kValuesNotComparable;
        }
        return threeWay(x, y);
    }
    return threeWay(a.asInt(), b.asInt());
}

bool incrementValue(engine::Value& value, const engine::Value& delta) {
    switch (value.getType()) {
        case Type::BYTE:
            value = engine::Value(static_cast<unsigned char>(value.asByte() + delta.asByte()));
            return true;
        case Type::INTEGER: {
            // Unsigned arithmetic wraps around where signed overflow would be undefined.
            const std::uint32_t sum = static_cast<std::uint32_t>(value.asInt()) +
                                      static_cast<std::uint32_t>(delta.asInt());
            value = engine::Value(static_cast<int>(sum));
            return true;
        }
        case Type::FLOAT:
            value = engine::Value(value.asFloat() + delta.asFloat());
            return true;
        case Type::DOUBLE:
            value = engine::Value(value.asDouble() + delta.asDouble());
            return true;
        default:
            return false;
    }
}

}  // namespace framework
