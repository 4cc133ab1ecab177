#include "framework/settings/ValueModificator.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace framework {

using engine::Value;

namespace {

const char* typeName(ValueModificator::ModificationType type) {
    switch (type) {
        case ValueModificator::ModificationType::ADD:
            return "add";
        case ValueModificator::ModificationType::SUBTRACT:
            return "subtract";
        case ValueModificator::ModificationType::MULTIPLY:
            return "multiply";
        case ValueModificator::ModificationType::DIVIDE:
            return "divide";
        case ValueModificator::ModificationType::POWER:
            return "power";
    }
    return "unknown";
}

// `x` modified by `operand` the way `type` says (`x` itself for an unknown type).
double applyOperation(ValueModificator::ModificationType type, double x, double operand) {
    switch (type) {
        case ValueModificator::ModificationType::ADD:
            return x + operand;
        case ValueModificator::ModificationType::SUBTRACT:
            return x - operand;
        case ValueModificator::ModificationType::MULTIPLY:
            return x * operand;
        case ValueModificator::ModificationType::DIVIDE:
            return x / operand;
        case ValueModificator::ModificationType::POWER:
            return std::pow(x, operand);
    }
    return x;
}

// The low 8 bits of the integer part of a finite `r`, exact for every double.
unsigned char lowByteOf(double r) {
    double low = std::fmod(std::trunc(r), 256.0);
    if (low < 0.0) {
        low += 256.0;
    }
    return static_cast<unsigned char>(low);
}

// The integer part of a finite `r`, saturated at the 32-bit limits.
int saturatedInt(double r, bool& saturated) {
    const double truncated = std::trunc(r);
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    saturated = truncated > kMax || truncated < kMin;
    if (truncated > kMax) {
        return std::numeric_limits<int>::max();
    }
    if (truncated < kMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

// A finite `r` saturated at the float limits.
float saturatedFloat(double r, bool& saturated) {
    constexpr double kMax = std::numeric_limits<float>::max();
    saturated = r > kMax || r < -kMax;
    if (saturated) {
        return r > 0.0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    }
    return static_cast<float>(r);
}

}  // namespace

ValueModificator* ValueModificator::create(ModificationType type, double operand,
                                           const std::string& tag) {
    auto* modificator = new ValueModificator();
    if (!modificator->init(type, operand, tag)) {
        delete modificator;
        return nullptr;
    }
    modificator->autorelease();
    return modificator;
}

double ValueModificator::getModificator() const {
    return _operand;
}

void ValueModificator::setModificator(double operand) {
    _operand = operand;
}

ValueModificator::ModificationType ValueModificator::getType() const {
    return _type;
}

void ValueModificator::setType(ModificationType type) {
    if (!isKnownType(type)) {
        engine::log("ValueModificator: unknown modification type %d refused",
                    static_cast<int>(type));
        return;
    }
    _type = type;
}

const std::string& ValueModificator::getTag() const {
    return _tag;
}

void ValueModificator::setTag(const std::string& tag) {
    _tag = tag;
}

bool ValueModificator::init(ModificationType type, double operand, const std::string& tag) {
    if (!isKnownType(type)) {
        engine::log("ValueModificator: unknown modification type %d refused",
                    static_cast<int>(type));
        return false;
    }
    _type = type;
    _operand = operand;
    _tag = tag;
    return true;
}

bool ValueModificator::isKnownType(ModificationType type) {
    const int number = static_cast<int>(type);
    return number >= static_cast<int>(ModificationType::ADD) &&
           number <= static_cast<int>(ModificationType::POWER);
}

void ValueModificator::modifyValue(Value& value) const {
    const Value::Type kind = value.getType();
    if (kind != Value::Type::BYTE && kind != Value::Type::INTEGER && kind != Value::Type::FLOAT &&
        kind != Value::Type::DOUBLE) {
        return;
    }
    if (_type == ModificationType::DIVIDE && _operand == 0.0) {
        engine::log("ValueModificator \"%s\": division by zero, value %s left unchanged",
                    _tag.c_str(), value.asString().c_str());
        return;
    }

    const double r = applyOperation(_type, value.asDouble(), _operand);
    if (!std::isfinite(r)) {
        engine::log(
            "ValueModificator \"%s\": %s %s by %g is not a finite number, value left "
            "unchanged",
            _tag.c_str(), typeName(_type), value.asString().c_str(), _operand);
        return;
    }

    bool saturated = false;
    switch (kind) {
        case Value::Type::BYTE:
            value = Value(lowByteOf(r));
            break;
        case Value::Type::INTEGER:
            value = Value(saturatedInt(r, saturated));
            break;
        case Value::Type::FLOAT:
            value = Value(saturatedFloat(r, saturated));
            break;
        default:
            value = Value(r);
            break;
    }
    if (saturated) {
        engine::log("ValueModificator \"%s\": result %g does not fit, stored as %s", _tag.c_str(),
                    r, value.asString().c_str());
    }
}

}  // namespace framework
