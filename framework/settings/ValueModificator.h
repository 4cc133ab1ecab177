#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace framework {

// One numeric operation (add, subtract, multiply, divide or raise to a power by an operand)
// applied to a value that is read with modification; a tag lets its owner find or remove it.
class ValueModificator : public engine::Ref {
public:
    // The operation; the numbers are stable and may be stored.
    enum class ModificationType : int {
        ADD = 0,
        SUBTRACT = 1,
        MULTIPLY = 2,
        DIVIDE = 3,
        POWER = 4,
    };

    // A new, autoreleased modificator; null (with a log line) for an unknown type.
    static ValueModificator* create(ModificationType type, double operand, const std::string& tag);

    ~ValueModificator() override = default;

    // The operand.
    virtual double getModificator() const;
    // Replaces the operand.
    virtual void setModificator(double operand);
    // The operation.
    virtual ModificationType getType() const;
    // Replaces the operation; an unknown type is refused with a log line.
    virtual void setType(ModificationType type);
    // The tag its owner gave it.
    virtual const std::string& getTag() const;
    // Replaces the tag.
    virtual void setTag(const std::string& tag);
    // Sets type, operand and tag; false (with a log line) for an unknown type.
    virtual bool init(ModificationType type, double operand, const std::string& tag);

    // Applies the operation to a byte, integer, float or double value, computed in doubles and
    // stored back in the value's own kind: a byte keeps the low 8 bits of the truncated result,
    // an integer the truncated result saturated at the 32-bit limits, a float the result
    // saturated at the float limits. Values of other kinds are left unchanged, and so is the
    // value (with a log line) when the result is not a finite number: a division by zero, a
    // power with no real result, an overflow of doubles.
    void modifyValue(engine::Value& value) const;

    // Whether `type` is one of the known operations.
    static bool isKnownType(ModificationType type);

protected:
    ValueModificator() = default;

private:
    ModificationType _type = ModificationType::ADD;
    double _operand = 0.0;
    std::string _tag;
};

}  // namespace framework
