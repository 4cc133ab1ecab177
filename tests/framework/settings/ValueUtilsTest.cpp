#include "framework/settings/ValueUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "tests/support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using framework::compareValues;
using framework::incrementValue;
using framework::kValuesNotComparable;

Value byteValue(int n) {
    return Value(static_cast<unsigned char>(n));
}

struct CompareCase {
    const char* name;
    Value a;
    Value b;
    // For strings only the sign of the result counts; for numbers the result itself.
    int expected;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << c.name;
}

int sign(int n) {
    return (n > 0) - (n < 0);
}

class CompareValuesTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareValuesTest, OrdersComparableValues) {
    const CompareCase& c = GetParam();
    const int result = compareValues(c.a, c.b);
    if (c.a.getType() == Value::Type::STRING && c.b.getType() == Value::Type::STRING) {
        EXPECT_EQ(sign(result), c.expected) << result;
        EXPECT_EQ(sign(compareValues(c.b, c.a)), -c.expected);
    } else {
        EXPECT_EQ(result, c.expected);
        if (c.expected != kValuesNotComparable) {
            EXPECT_EQ(compareValues(c.b, c.a), -c.expected);
        } else {
            EXPECT_EQ(compareValues(c.b, c.a), kValuesNotComparable);
        }
    }
}

const CompareCase kCompareCases[] = {
    {"EqualStrings", Value("abc"), Value("abc"), 0},
    {"SmallerString", Value("abc"), Value("abd"), -1},
    {"PrefixIsSmaller", Value("ab"), Value("abc"), -1},
    {"EmptyStringIsSmallest", Value(""), Value("a"), -1},
    {"StringsCompareDigitsAsText", Value("10"), Value("9"), -1},
    {"HighBytesCompareAboveAscii", Value("\xC3\xA9"), Value("z"), 1},
    {"InnerZeroByteCounts", Value(std::string("a\0b", 3)), Value(std::string("a\0c", 3)), -1},
    {"EqualIntegers", Value(3), Value(3), 0},
    {"SmallerInteger", Value(-4), Value(3), -1},
    {"ExtremeIntegersDoNotOverflow", Value(INT_MIN), Value(INT_MAX), -1},
    {"TrueEqualsOne", Value(true), Value(1), 0},
    {"FalseBelowOne", Value(false), Value(1), -1},
    {"ByteAgainstInteger", byteValue(200), Value(199), 1},
    {"IntegerAgainstDoubleComparesAsDouble", Value(2), Value(2.5), -1},
    {"FloatAgainstEqualDouble", Value(2.5f), Value(2.5), 0},
    {"FloatFractionAgainstInteger", Value(2.25f), Value(2), 1},
    {"BooleanAgainstDouble", Value(true), Value(0.5), 1},
    {"StringAgainstNumber", Value("5"), Value(5), kValuesNotComparable},
    {"NoneAgainstNone", Value(), Value(), kValuesNotComparable},
    {"NoneAgainstNumber", Value(), Value(0), kValuesNotComparable},
    {"Vectors", Value(ValueVector{Value(1)}), Value(ValueVector{Value(1)}), kValuesNotComparable},
    {"Maps", Value(ValueMap{}), Value(ValueMap{}), kValuesNotComparable},
    {"NanAgainstNumber", Value(std::numeric_limits<double>::quiet_NaN()), Value(1.0),
     kValuesNotComparable},
};

INSTANTIATE_TEST_SUITE_P(Pairs, CompareValuesTest, ::testing::ValuesIn(kCompareCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct IncrementCase {
    const char* name;
    Value value;
    Value delta;
    bool changed;
    Value expected;
};

void PrintTo(const IncrementCase& c, std::ostream* out) {
    *out << c.name;
}

class IncrementValueTest : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(IncrementValueTest, AddsTheDeltaInTheValuesKind) {
    const IncrementCase& c = GetParam();
    Value value = c.value;
    EXPECT_EQ(incrementValue(value, c.delta), c.changed);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(value.getType(), c.expected.getType());
}

const IncrementCase kIncrementCases[] = {
    {"Integer", Value(5), Value(2), true, Value(7)},
    {"IntegerByNegative", Value(5), Value(-8), true, Value(-3)},
    {"IntegerByDoubleTruncatesDelta", Value(5), Value(2.9), true, Value(7)},
    {"IntegerByNumberText", Value(5), Value("10"), true, Value(15)},
    {"IntegerWrapsAround", Value(INT_MAX), Value(1), true, Value(INT_MIN)},
    {"ByteWrapsAround", byteValue(250), Value(10), true, byteValue(4)},
    {"Float", Value(1.5f), Value(1), true, Value(2.5f)},
    {"FloatByDouble", Value(1.0f), Value(0.25), true, Value(1.25f)},
    {"Double", Value(1.5), Value("2.25"), true, Value(3.75)},
    {"DoubleByBoolean", Value(1.5), Value(true), true, Value(2.5)},
    {"StringStaysUnchanged", Value("5"), Value(1), false, Value("5")},
    {"BooleanStaysUnchanged", Value(true), Value(1), false, Value(true)},
    {"NoneStaysUnchanged", Value(), Value(1), false, Value()},
    {"VectorStaysUnchanged", Value(ValueVector{Value(1)}), Value(1), false,
     Value(ValueVector{Value(1)})},
};

INSTANTIATE_TEST_SUITE_P(Kinds, IncrementValueTest, ::testing::ValuesIn(kIncrementCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
