/*
 * Checks Value, a variant type holding nothing, a scalar, text or one of three containers. Tables
 * of cases drive the conversions and the equality rules, each row becoming a test of its own,
 * while single tests cover construction, text output, copying, moving and container access. The
 * last part builds chains of 200000 nested containers and lets go of them in different ways, which
 * fails if releasing recurses once per level. Container accessors matter throughout: on a mutable
 * Value they convert it in place, and the chain builder relies on that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Value.h"

namespace engine {
// Lets GoogleTest print values in failure messages.
void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}
}  // namespace engine

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using Type = engine::Value::Type;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One source value with the result expected from each conversion. `asFloat` has no field, since
// its result is checked against `asDouble` narrowed to float.
struct ConversionCase {
    const char* name;
    Value value;
    // Fractions are cut toward zero, and numbers outside the range stick to INT_MAX or INT_MIN.
    // Text is read as an integer up to the first character that doesn't fit, so "1e3" gives 1
    // while `asDouble` gives 1000.
    int asInt;
    // Negative integers and integer text wrap modulo 2^32, so -7 becomes 4294967289. Negative
    // doubles clamp to 0 instead, as the rows for -2.7 and -1e20 show.
    unsigned int asUnsignedInt;
    // Equals the low eight bits of the `asInt` result: 300 gives 300 - 256 = 44, -7 gives 249, and
    // 1e20 first saturates to INT_MAX, whose low byte is 255.
    unsigned char asByte;
    double asDouble;
    // Text is false only when it is empty, "0" or "false"; "abc" and "+-4" are true although they
    // read as 0. Containers are false even when they hold elements.
    bool asBool;
    const char* asString;
};

// GoogleTest finds this through the argument's type. Without it a failure would print the raw
// bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ConvertsToEveryScalarKind) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asUnsignedInt(), c.asUnsignedInt);
    EXPECT_EQ(c.value.asByte(), c.asByte);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// An unsigned input above INT_MAX is stored as a signed integer: 4000000000 - 2^32 = -294967296,
// which is what `asInt`, `asDouble` and `asString` show, while `asUnsignedInt` wraps it back to
// 4000000000. The float 0.1f expects the double it widens to, not 0.1, but still prints as "0.1".
// Containers convert to zeros and empty text, and a null `const char*` behaves like empty text.
const ConversionCase kConversionCases[] = {
    {"None", Value(), 0, 0u, 0, 0.0, false, ""},
    {"Byte", Value(static_cast<unsigned char>(200)), 200, 200u, 200, 200.0, true, "200"},
    {"ZeroInteger", Value(0), 0, 0u, 0, 0.0, false, "0"},
    {"NegativeInteger", Value(-7), -7, 4294967289u, 249, -7.0, true, "-7"},
    {"IntegerKeepsLow8BitsAsByte", Value(300), 300, 300u, 44, 300.0, true, "300"},
    {"UnsignedAboveIntMax", Value(4000000000u), -294967296, 4000000000u, 0, -294967296.0, true,
     "-294967296"},
    {"Float", Value(2.5f), 2, 2u, 2, 2.5, true, "2.5"},
    {"FloatWithoutExactBinary", Value(0.1f), 0, 0u, 0, static_cast<double>(0.1f), true, "0.1"},
    {"WholeDouble", Value(3.0), 3, 3u, 3, 3.0, true, "3"},
    {"NegativeDoubleTruncatesTowardZero", Value(-2.7), -2, 0u, 254, -2.7, true, "-2.7"},
    {"HugeDoubleSaturates", Value(1e20), INT_MAX, UINT_MAX, 255, 1e20, true, "1e+20"},
    {"HugeNegativeDoubleSaturates", Value(-1e20), INT_MIN, 0u, 0, -1e20, true, "-1e+20"},
    {"ZeroDouble", Value(0.0), 0, 0u, 0, 0.0, false, "0"},
    {"True", Value(true), 1, 1u, 1, 1.0, true, "true"},
    {"False", Value(false), 0, 0u, 0, 0.0, false, "false"},
    {"IntegerText", Value("3"), 3, 3u, 3, 3.0, true, "3"},
    {"FractionText", Value("2.5"), 2, 2u, 2, 2.5, true, "2.5"},
    {"ExponentText", Value("1e3"), 1, 1u, 1, 1000.0, true, "1e3"},
    {"PaddedNegativeText", Value(" -12"), -12, 4294967284u, 244, -12.0, true, " -12"},
    {"PlusSignText", Value("+4"), 4, 4u, 4, 4.0, true, "+4"},
    {"DoubleSignText", Value("+-4"), 0, 0u, 0, 0.0, true, "+-4"},
    {"NumberWithTrailingText", Value("7px"), 7, 7u, 7, 7.0, true, "7px"},
    {"NonNumericText", Value("abc"), 0, 0u, 0, 0.0, true, "abc"},
    {"EmptyText", Value(""), 0, 0u, 0, 0.0, false, ""},
    {"ZeroText", Value("0"), 0, 0u, 0, 0.0, false, "0"},
    {"FalseText", Value("false"), 0, 0u, 0, 0.0, false, "false"},
    {"TrueText", Value("true"), 0, 0u, 0, 0.0, true, "true"},
    {"IntegerTextBeyond64Bits", Value("99999999999999999999"), INT_MAX, UINT_MAX, 255, 1e20, true,
     "99999999999999999999"},
    {"UnsignedMaxText", Value("4294967295"), INT_MAX, UINT_MAX, 255, 4294967295.0, true,
     "4294967295"},
    {"NullText", Value(static_cast<const char*>(nullptr)), 0, 0u, 0, 0.0, false, ""},
    {"Vector", Value(ValueVector{Value(1)}), 0, 0u, 0, 0.0, false, ""},
    {"Map", Value(ValueMap{{"a", Value(1)}}), 0, 0u, 0, 0.0, false, ""},
    {"IntKeyMap", Value(ValueMapIntKey{{1, Value(1)}}), 0, 0u, 0, 0.0, false, ""},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ValueConversionTest, ::testing::ValuesIn(kConversionCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Overload choice is what can go wrong here. A string literal would prefer a `bool` parameter to a
// `std::string` one, so STRING for `Value("x")` depends on an overload taking `const char*`.
// Unsigned input has no kind of its own and lands on INTEGER.
TEST(ValueTest, ConstructorsSetTheKind) {
    const struct {
        Value value;
        Type type;
    } cases[] = {
        {Value(), Type::NONE},
        {Value(static_cast<unsigned char>(1)), Type::BYTE},
        {Value(1), Type::INTEGER},
        {Value(1u), Type::INTEGER},
        {Value(1.0f), Type::FLOAT},
        {Value(1.0), Type::DOUBLE},
        {Value(true), Type::BOOLEAN},
        {Value("x"), Type::STRING},
        {Value(std::string("x")), Type::STRING},
        {Value(ValueVector{}), Type::VECTOR},
        {Value(ValueMap{}), Type::MAP},
        {Value(ValueMapIntKey{}), Type::INT_KEY_MAP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type) << c.value.getDescription();
        // Empty containers and false scalars aren't null; only the NONE kind is.
        EXPECT_EQ(c.value.isNull(), c.type == Type::NONE) << c.value.getDescription();
    }
    EXPECT_TRUE(Value::Null.isNull());
}

// The text uses as few digits as still identify the number at its own precision: 0.1 stays "0.1",
// but 0.1 + 0.2 is a different double and needs 17 digits.
TEST(ValueTest, TextOfDoublesIsShortestExactForm) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value(0.1), "0.1"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(100.0), "100"},
        {Value(-0.5f), "-0.5"},
        {Value(1.0f / 3.0f), "0.33333334"},
        {Value(1e-7), "1e-07"},
        {Value(123456789.0), "123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
        // The text reads back as the same number of the same precision.
        const Value readBack(c.value.asString());
        // Float text has to be read back as a float. "0.33333334" parsed as a double is a
        // different number from 1.0f / 3.0f widened to double.
        if (c.value.getType() == Type::FLOAT) {
            EXPECT_EQ(readBack.asFloat(), c.value.asFloat());
        } else {
            EXPECT_EQ(readBack.asDouble(), c.value.asDouble());
        }
    }
}

// Casting NaN to an integer type is undefined in C++, and range checks alone miss it because
// comparisons with NaN are false, so the conversion needs a case for it.
TEST(ValueTest, NanConvertsToZeroIntegers) {
    const Value nan(kNaN);
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_EQ(nan.asUnsignedInt(), 0u);
    EXPECT_EQ(nan.asByte(), 0);
    EXPECT_TRUE(std::isnan(nan.asFloat()));
}

TEST(ValueTest, TextOutOfDoubleRangeReadsAsInfinityOrZero) {
    EXPECT_EQ(Value("1e999").asDouble(), HUGE_VAL);
    EXPECT_EQ(Value("-1e999").asDouble(), -HUGE_VAL);
    EXPECT_EQ(Value("1e-999").asDouble(), 0.0);
    // Integer reading stops at the "e", so the exponent that overflows the double has no effect
    // here.
    EXPECT_EQ(Value("1e999").asInt(), 1);
}

struct EqualityCase {
    const char* name;
    Value a;
    Value b;
    bool equal;
};

void PrintTo(const EqualityCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

// Compares in both directions and through `!=` too, so an operator that looks at only one side's
// kind or length is caught.
TEST_P(ValueEqualityTest, ComparesKindAndContent) {
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
}

// Builds {"list": [1, {"leaf": leaf}], "name": "n"}. The only varying part sits three containers
// down, so a shallow copy or comparison gives itself away.
ValueMap nestedMap(int leaf) {
    return ValueMap{{"list", Value(ValueVector{Value(1), Value(ValueMap{{"leaf", Value(leaf)}})})},
                    {"name", Value("n")}};
}

// The kind is compared before the content, so 3 and 3.0 differ although they convert alike, and so
// do two empty maps of different key types. NaN equals NaN here, unlike with plain doubles. The
// strings with an inner zero are built with an explicit length; a comparison that stopped at the
// zero would see "a" on both sides.
const EqualityCase kEqualityCases[] = {
    {"NoneAndNone", Value(), Value(), true},
    {"NoneAndZero", Value(), Value(0), false},
    {"SameIntegers", Value(3), Value(3), true},
    {"DifferentIntegers", Value(3), Value(4), false},
    {"IntegerAndDoubleOfSameNumber", Value(3), Value(3.0), false},
    {"FloatAndDoubleOfSameNumber", Value(2.5f), Value(2.5), false},
    {"ByteAndInteger", Value(static_cast<unsigned char>(1)), Value(1), false},
    {"BooleanAndInteger", Value(true), Value(1), false},
    {"SameBooleans", Value(false), Value(false), true},
    {"StringAndNumberText", Value("3"), Value(3), false},
    {"SameStrings", Value("abc"), Value(std::string("abc")), true},
    {"DifferentStrings", Value("abc"), Value("abd"), false},
    {"StringsWithInnerZero", Value(std::string("a\0b", 3)), Value(std::string("a\0c", 3)), false},
    {"SameNans", Value(kNaN), Value(kNaN), true},
    {"VectorsInOrder", Value(ValueVector{Value(1), Value("x")}),
     Value(ValueVector{Value(1), Value("x")}), true},
    {"VectorsInOtherOrder", Value(ValueVector{Value(1), Value("x")}),
     Value(ValueVector{Value("x"), Value(1)}), false},
    {"VectorAndLongerVector", Value(ValueVector{Value(1)}), Value(ValueVector{Value(1), Value(1)}),
     false},
    {"EqualNestedMaps", Value(nestedMap(5)), Value(nestedMap(5)), true},
    {"NestedMapsDifferingDeepInside", Value(nestedMap(5)), Value(nestedMap(6)), false},
    {"MapAndIntKeyMap", Value(ValueMap{}), Value(ValueMapIntKey{}), false},
    {"EqualIntKeyMaps", Value(ValueMapIntKey{{1, Value("a")}}),
     Value(ValueMapIntKey{{1, Value("a")}}), true},
    {"IntKeyMapsWithOtherKeys", Value(ValueMapIntKey{{1, Value("a")}}),
     Value(ValueMapIntKey{{2, Value("a")}}), false},
};

INSTANTIATE_TEST_SUITE_P(Pairs, ValueEqualityTest, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ValueTest, CopyIsDeep) {
    Value original(nestedMap(1));
    Value copy(original);
    // Each accessor returns a reference into `copy`, so this writes to the innermost leaf in
    // place. If any level were shared, `original` would change as well.
    copy.asValueMap()["list"].asValueVector()[1].asValueMap()["leaf"] = Value(2);
    EXPECT_EQ(original, Value(nestedMap(1)));
    EXPECT_EQ(copy, Value(nestedMap(2)));

    Value assigned;
    assigned = original;
    original.asValueMap().clear();
    EXPECT_EQ(assigned, Value(nestedMap(1)));
}

TEST(ValueTest, MoveLeavesTheSourceEmpty) {
    Value source("text");
    Value moved(std::move(source));
    // The standard library often leaves a moved-from object unspecified, but Value promises the
    // NONE kind, so reading the source here is defined.
    EXPECT_TRUE(source.isNull());
    EXPECT_EQ(moved, Value("text"));

    Value target(ValueVector{Value(1)});
    target = std::move(moved);
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(target, Value("text"));
}

// The right-hand side lives inside the left-hand side's own content. An assignment that frees the
// old content first would read an element already destroyed, so the new content has to be taken
// out before the old is released.
TEST(ValueTest, AssignmentFromOwnElementIsSafe) {
    Value copied(ValueVector{Value(ValueMap{{"a", Value("deep")}}), Value(2)});
    copied = copied.asValueVector()[0];
    EXPECT_EQ(copied, Value(ValueMap{{"a", Value("deep")}}));

    Value moved(ValueMap{{"inner", Value(ValueVector{Value("x")})}});
    moved = std::move(moved.asValueMap()["inner"]);
    EXPECT_EQ(moved, Value(ValueVector{Value("x")}));

    Value self("same");
    Value& alias = self;
    self = alias;
    // A move onto itself must keep the text, although a move normally leaves its source as NONE.
    self = std::move(alias);
    EXPECT_EQ(self, Value("same"));
}

TEST(ValueTest, ConstContainerAccessOfOtherKindGivesEmptyAndKeepsValue) {
    // `const` selects the read-only accessors, which can't convert the value and hand out an empty
    // container instead.
    const Value number(5);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());
    EXPECT_EQ(number, Value(5));
}

TEST(ValueTest, MutableContainerAccessConvertsInPlace) {
    Value document;
    // Two conversions happen in one line: `document` turns from NONE into a map, then the NONE
    // that `[]` inserts under "scores" turns into a vector.
    document.asValueMap()["scores"].asValueVector().push_back(Value(10));
    document.asValueMap()["byLevel"].asIntKeyMap()[3] = Value("gold");
    EXPECT_EQ(document, Value(ValueMap{{"scores", Value(ValueVector{Value(10)})},
                                       {"byLevel", Value(ValueMapIntKey{{3, Value("gold")}})}}));

    Value text("dropped");
    // Asking for a container drops a scalar or text without carrying it over, so the vector starts
    // empty and ends with one element.
    text.asValueVector().push_back(Value(1));
    EXPECT_EQ(text, Value(ValueVector{Value(1)}));

    // A container of the requested kind is kept as it is.
    Value list(ValueVector{Value(1)});
    list.asValueVector().push_back(Value(2));
    EXPECT_EQ(list.asValueVector().size(), 2u);
}

TEST(ValueTest, ClearMakesTheValueNone) {
    Value value(nestedMap(1));
    value.clear();
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(value, Value::Null);
}

TEST(ValueTest, DescriptionShowsKindsAndNesting) {
    const Value value(ValueVector{Value(), Value(static_cast<unsigned char>(7)), Value(1.5f),
                                  Value(2.5), Value("q\""), Value(ValueMap{{"k", Value(true)}}),
                                  Value(ValueMapIntKey{{4, Value(-1)}})});
    // Bytes carry a "(byte)" prefix and floats an "f" suffix, so numbers of different kinds stay
    // apart. Text and string keys are quoted and escaped, integer keys are bare. Each map has a
    // single entry, so the result doesn't depend on map order.
    EXPECT_EQ(value.getDescription(), R"([null, (byte)7, 1.5f, 2.5, "q\"", {"k": true}, {4: -1}])");
}

// --- Values nested deeper than any stack -----------------------------------------------------

enum class Chain { Vectors, Maps, IntKeyMaps, Alternating };

struct DeepCase {
    const char* name;
    Chain chain;
};

void PrintTo(const DeepCase& c, std::ostream* out) {
    *out << c.name;
}

// Far deeper than a recursive destructor survives on a thread's stack.
constexpr int kDeepLevels = 200000;

// A chain of `kDeepLevels` containers of the kinds `chain` names; every level also holds a
// string and an empty container beside the next level, so that the walk meets more than one
// element per container.
Value deepChain(Chain chain) {
    Value root;
    Value* level = &root;
    for (int depth = 0; depth < kDeepLevels; ++depth) {
        // The cast relies on the order of the enumerators: Vectors is 0, Maps 1 and IntKeyMaps 2.
        // Alternating cycles through the same numbers by depth, so reordering Chain changes what
        // gets built.
        const int kind = chain == Chain::Alternating ? depth % 3 : static_cast<int>(chain);
        if (kind == 0) {
            ValueVector& vector = level->asValueVector();
            vector.reserve(3);
            vector.emplace_back("leaf");
            vector.emplace_back(ValueMap{});
            // Taken after the last append to this vector, so no later growth can move the element
            // that `level` points to.
            level = &vector.emplace_back();
        } else if (kind == 1) {
            ValueMap& map = level->asValueMap();
            map["leaf"] = Value("leaf");
            map["empty"] = Value(ValueVector{});
            level = &map["next"];
        } else {
            ValueMapIntKey& map = level->asIntKeyMap();
            map[0] = Value("leaf");
            map[1] = Value(ValueMapIntKey{});
            level = &map[2];
        }
    }
    *level = Value(7);
    return root;
}

class ValueDeepTest : public ::testing::TestWithParam<DeepCase> {};

// Every way a value lets go of its content (destructor, clear, both assignments) releases a
// deep chain without overflowing the stack; the sanitizers' leak check sees it all freed.
TEST_P(ValueDeepTest, ReleasesAChainOfTwoHundredThousandLevels) {
    { const Value destroyed = deepChain(GetParam().chain); }

    // Calling `clear` explicitly tests that path apart from the destructor, which ran in the block
    // above.
    Value cleared = deepChain(GetParam().chain);
    cleared.clear();
    EXPECT_TRUE(cleared.isNull());

    Value moved = deepChain(GetParam().chain);
    // The temporary selects move assignment, which has to release the old chain.
    moved = Value(1);
    EXPECT_EQ(moved, Value(1));

    Value copied = deepChain(GetParam().chain);
    const Value small(ValueVector{Value(2)});
    // `small` is a const lvalue, so this goes through copy assignment. Only the short vector is
    // copied; the deep chain is just released.
    copied = small;
    EXPECT_EQ(copied, small);
}

// The alternating chain makes the release cross from one container kind to another at each level,
// which the uniform chains can't show.
INSTANTIATE_TEST_SUITE_P(Chains, ValueDeepTest,
                         ::testing::Values(DeepCase{"Vectors", Chain::Vectors},
                                           DeepCase{"Maps", Chain::Maps},
                                           DeepCase{"IntKeyMaps", Chain::IntKeyMaps},
                                           DeepCase{"Alternating", Chain::Alternating}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
