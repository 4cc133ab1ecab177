#include "framework/settings/ValueModificator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using framework::ValueModificator;
using Type = ValueModificator::ModificationType;

Value byteValue(int n) {
    return Value(static_cast<unsigned char>(n));
}

struct ModifyCase {
    const char* name;
    Type type;
    double operand;
    Value input;
    // Value equality also compares kinds, so each case checks that the kind is kept.
    Value expected;
    // A fragment of the log line the case must write; null when it must write none.
    const char* logged;
};

void PrintTo(const ModifyCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueModificatorModifyTest : public testsupport::LogCapture,
                                   public ::testing::WithParamInterface<ModifyCase> {
protected:
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        LogCapture::TearDown();
    }
};

TEST_P(ValueModificatorModifyTest, AppliesTheOperationInTheValuesKind) {
    const ModifyCase& c = GetParam();
    ValueModificator* modificator = ValueModificator::create(c.type, c.operand, "t");
    ASSERT_NE(modificator, nullptr);
    Value value = c.input;
    modificator->modifyValue(value);
    EXPECT_EQ(value, c.expected);
    if (c.logged != nullptr) {
        EXPECT_TRUE(logged(c.logged)) << "expected a log line with: " << c.logged;
    } else {
        EXPECT_TRUE(lines().empty()) << lines().front();
    }
}

const double kInf = std::numeric_limits<double>::infinity();

const ModifyCase kModifyCases[] = {
    {"AddToInteger", Type::ADD, 10, Value(100), Value(110), nullptr},
    {"AddToFloat", Type::ADD, 10, Value(1.5f), Value(11.5f), nullptr},
    {"AddToDouble", Type::ADD, 0.5, Value(0.25), Value(0.75), nullptr},
    {"AddWrapsAByteToItsLowBits", Type::ADD, 10, byteValue(250), byteValue(4), nullptr},
    {"SubtractFromInteger", Type::SUBTRACT, 10, Value(5), Value(-5), nullptr},
    {"SubtractBelowZeroWrapsAByte", Type::SUBTRACT, 10, byteValue(5), byteValue(251), nullptr},
    {"MultiplyTruncatesAnInteger", Type::MULTIPLY, 1.5, Value(7), Value(10), nullptr},
    {"MultiplyTruncatesTowardZero", Type::MULTIPLY, 1.5, Value(-7), Value(-10), nullptr},
    {"MultiplyAFloat", Type::MULTIPLY, 0.5, Value(3.0f), Value(1.5f), nullptr},
    {"DivideTruncatesAnInteger", Type::DIVIDE, 4, Value(10), Value(2), nullptr},
    {"DivideADouble", Type::DIVIDE, 4, Value(10.0), Value(2.5), nullptr},
    {"DivideAByte", Type::DIVIDE, 2, byteValue(255), byteValue(127), nullptr},
    {"PowerOfAnInteger", Type::POWER, 2, Value(12), Value(144), nullptr},
    {"SquareRootOfADouble", Type::POWER, 0.5, Value(2.25), Value(1.5), nullptr},
    {"PowerWrapsAByte", Type::POWER, 2, byteValue(16), byteValue(0), nullptr},
    {"ByteKeepsTheLowBitsOfLargeResults", Type::ADD, 1099511627779.0, byteValue(7), byteValue(10),
     nullptr},
    {"StringUnchanged", Type::ADD, 10, Value("12"), Value("12"), nullptr},
    {"BooleanUnchanged", Type::MULTIPLY, 0, Value(true), Value(true), nullptr},
    {"NoneUnchanged", Type::ADD, 1, Value(), Value(), nullptr},
    {"VectorUnchanged", Type::ADD, 1, Value(ValueVector{Value(1)}), Value(ValueVector{Value(1)}),
     nullptr},
    {"MapUnchanged", Type::ADD, 1, Value(ValueMap{{"a", Value(1)}}),
     Value(ValueMap{{"a", Value(1)}}), nullptr},
    // Faults: the value stays as it was, or takes the nearest value its kind can hold.
    {"DivideIntegerByZero", Type::DIVIDE, 0, Value(5), Value(5), "division by zero"},
    {"DivideZeroByZero", Type::DIVIDE, 0, Value(0.0), Value(0.0), "division by zero"},
    {"DivideByteByZero", Type::DIVIDE, 0, byteValue(9), byteValue(9), "division by zero"},
    {"RootOfANegativeInteger", Type::POWER, 0.5, Value(-4), Value(-4), "not a finite number"},
    {"DoubleOverflow", Type::MULTIPLY, 1e308, Value(1e308), Value(1e308), "not a finite number"},
    {"InfiniteOperand", Type::ADD, kInf, Value(3), Value(3), "not a finite number"},
    {"IntegerSaturatesAbove", Type::ADD, 1e9, Value(2000000000), Value(INT_MAX), "does not fit"},
    {"IntegerSaturatesBelow", Type::MULTIPLY, -1e10, Value(3), Value(INT_MIN), "does not fit"},
    {"FloatSaturates", Type::MULTIPLY, 10, Value(3e38f), Value(FLT_MAX), "does not fit"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValueModificatorModifyTest, ::testing::ValuesIn(kModifyCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class ValueModificatorTest : public testsupport::LogCapture {
protected:
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        LogCapture::TearDown();
    }
};

TEST_F(ValueModificatorTest, CreateIsAutoreleasedAndHoldsItsFields) {
    ValueModificator* modificator = ValueModificator::create(Type::POWER, 1.25, "boost");
    ASSERT_NE(modificator, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(modificator));
    EXPECT_EQ(modificator->getType(), Type::POWER);
    EXPECT_EQ(modificator->getModificator(), 1.25);
    EXPECT_EQ(modificator->getTag(), "boost");
}

TEST_F(ValueModificatorTest, UnknownTypesAreRefused) {
    EXPECT_EQ(ValueModificator::create(static_cast<Type>(5), 1, "x"), nullptr);
    EXPECT_EQ(ValueModificator::create(static_cast<Type>(-1), 1, "x"), nullptr);
    EXPECT_TRUE(logged("unknown modification type 5"));

    ValueModificator* modificator = ValueModificator::create(Type::SUBTRACT, 2, "x");
    ASSERT_NE(modificator, nullptr);
    modificator->setType(static_cast<Type>(42));
    EXPECT_EQ(modificator->getType(), Type::SUBTRACT);
    Value value(10);
    modificator->modifyValue(value);
    EXPECT_EQ(value, Value(8));
}

TEST_F(ValueModificatorTest, ChangedFieldsTakeEffect) {
    ValueModificator* modificator = ValueModificator::create(Type::ADD, 1, "x");
    ASSERT_NE(modificator, nullptr);
    modificator->setType(Type::MULTIPLY);
    modificator->setModificator(3);
    Value value(7);
    modificator->modifyValue(value);
    EXPECT_EQ(value, Value(21));
}

}  // namespace
