/*
 * Tests the conversion between JSON text, rapidjson nodes and engine::Value in both directions.
 * Text goes through parseString and writeToString, while parseValue and writeValue are also called
 * directly on single nodes. Tables cover valid documents, rejected texts with their fallback
 * integers, and the exact written form. A group of tests built on nestedText and nestedValue
 * probes kMaxDepth from both sides, because reader and writer must agree on the limit. Captured
 * log lines are checked throughout, as most failures are expected to log exactly once.
 */
#include "framework/settings/OJson.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "tests/support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using framework::OJson;

class OJsonTest : public testsupport::LogCapture {};

// `depth` nested arrays ("[[...]]") or objects ("{"a":{"a":...{}}}"), innermost empty.
std::string nestedText(bool objects, int depth) {
    if (!objects) {
        return std::string(depth, '[') + std::string(depth, ']');
    }
    std::string text;
    // Starts at 1 because the closing "{}" is itself a level: depth 3 gives two openers, then
    // "{}", then two closing braces.
    for (int i = 1; i < depth; ++i) {
        text += "{\"a\":";
    }
    return text + "{}" + std::string(depth - 1, '}');
}

// A value of `depth` nested containers built by code, alternating vectors and maps from the
// outside in, innermost an empty vector.
Value nestedValue(int depth) {
    Value root;
    // Points at the still empty value that the next level fills. Its container is not touched
    // again after the step inward, so the pointer stays valid.
    Value* innermost = &root;
    for (int level = 1; level < depth; ++level) {
        // Asking a null value for its vector or map is what turns it into one. For depth 3, level
        // 1 makes a vector, level 2 a map under "a", and the code after the loop the last vector.
        if (level % 2 == 1) {
            innermost = &innermost->asValueVector().emplace_back();
        } else {
            innermost = &innermost->asValueMap()["a"];
        }
    }
    // Gives the last value its container type without adding a child. It continues the
    // alternation, so an odd depth ends in a vector and an even depth in a map.
    if (depth % 2 == 1) {
        innermost->asValueVector();
    } else {
        innermost->asValueMap();
    }
    return root;
}

struct ParseCase {
    const char* name;
    std::string text;
    Value expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class OJsonParseTest : public testsupport::LogCapture,
                       public ::testing::WithParamInterface<ParseCase> {};

TEST_P(OJsonParseTest, ConvertsTheDocument) {
    const ParseCase& c = GetParam();
    const Value result = OJson::parseString(c.text);
    EXPECT_EQ(result, c.expected);
    // The type is checked on its own as well, so that a whole number written as 1.0 has to arrive
    // as a double and not as an integer.
    EXPECT_EQ(result.getType(), c.expected.getType());
    // front() is evaluated only when the check fails, which means that there is a line to show.
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// Integers outside 32 bits keep their low half: 4294967301 is 2^32 + 5 and reads as 5, and
// 2147483648 reads as INT_MIN. A fraction or an exponent makes a number a double, even 1e2. The
// escaped surrogate pair becomes one four-byte UTF-8 character.
const ParseCase kParseCases[] = {
    {"NestedObject", R"({"a":1,"b":[true,false,null],"c":{"d":"x","e":{}}})",
     Value(ValueMap{{"a", Value(1)},
                    {"b", Value(ValueVector{Value(true), Value(false), Value()})},
                    {"c", Value(ValueMap{{"d", Value("x")}, {"e", Value(ValueMap{})}})}})},
    {"ArrayRoot", " [1, 2.5, -3, \"s\", [] ]\n",
     Value(ValueVector{Value(1), Value(2.5), Value(-3), Value("s"), Value(ValueVector{})})},
    {"WholeNumberWithFractionIsDouble", "[1.0, 1e2, -0.5, 2E-3]",
     Value(ValueVector{Value(1.0), Value(100.0), Value(-0.5), Value(0.002)})},
    {"IntegerLimits", "[2147483647, -2147483648]",
     Value(ValueVector{Value(INT_MAX), Value(INT_MIN)})},
    {"IntegersBeyond32BitsKeepLow32Bits",
     "[2147483648, 4294967295, 4294967296, 4294967301, -2147483649, 9223372036854775807, "
     "-9223372036854775808, 18446744073709551615]",
     Value(ValueVector{Value(INT_MIN), Value(-1), Value(0), Value(5), Value(INT_MAX), Value(-1),
                       Value(0), Value(-1)})},
    {"EscapedUnicode", R"({"s":"\u00e9\ud83d\ude00\n\"\\/"})",
     Value(ValueMap{{"s", Value("\xC3\xA9\xF0\x9F\x98\x80\n\"\\/")}})},
    {"RawUtf8", "[\"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"]",
     Value(ValueVector{Value("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82")})},
    {"EscapedZeroInsideString", R"(["a\u0000b"])",
     Value(ValueVector{Value(std::string("a\0b", 3))})},
    {"RepeatedMemberKeepsLast", R"({"a":1,"a":{"b":2}})",
     Value(ValueMap{{"a", Value(ValueMap{{"b", Value(2)}})}})},
    {"EmptyObject", "{}", Value(ValueMap{})},
};

INSTANTIATE_TEST_SUITE_P(Documents, OJsonParseTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The fallback tells two kinds of rejection apart: 0 for text that is refused as a document, 1 for
// valid JSON whose root is neither an object nor an array.
struct MalformedCase {
    const char* name;
    std::string text;
    int fallback;
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class OJsonMalformedTest : public testsupport::LogCapture,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(OJsonMalformedTest, GivesTheFallbackIntegerAndLogs) {
    const MalformedCase& c = GetParam();
    const Value result = OJson::parseString(c.text);
    EXPECT_EQ(result, Value(c.fallback));
    EXPECT_EQ(lines().size(), 1u);
}

// Texts with zero bytes carry an explicit length, because the literal alone would stop at the
// first one. For example, 15 counts two objects of 7 characters and the zero byte between them.
const MalformedCase kMalformedCases[] = {
    {"Empty", "", 0},
    {"OnlySpaces", "  \n", 0},
    {"Unclosed", "{\"a\":1", 0},
    {"TrailingCommaInObject", "{\"a\":1,}", 0},
    {"TrailingCommaInArray", "[1,2,]", 0},
    {"Comment", "// note\n{}", 0},
    {"SingleQuotes", "{'a':1}", 0},
    {"UnquotedKey", "{a:1}", 0},
    {"TwoRoots", "[1] [2]", 0},
    {"TrailingText", "{} x", 0},
    {"BadLiteral", "[nul]", 0},
    {"UnterminatedString", "[\"abc]", 0},
    {"BadEscape", R"(["\q"])", 0},
    {"LoneSurrogate", R"(["\ud800"])", 0},
    {"LeadingZero", "[01]", 0},
    {"NaNLiteral", "[NaN]", 0},
    {"NumberBeyondDoubleRange", "[1E400]", 0},
    {"TextCutAtZeroByte", std::string("[1\0]", 4), 0},
    // A zero byte must not end the document early: what follows it is text too.
    {"ZeroByteAndTextAfterTheObject", std::string("{\"a\":1}\0{\"b\":2}", 15), 0},
    {"ZeroByteAfterTheArray", std::string("[1]\0", 4), 0},
    {"ZeroByteBetweenSpacesAfterTheRoot", std::string("[1] \0 ", 6), 0},
    // Nesting past the limit, up to the depth that used to overflow the stack.
    {"ArraysOneLevelTooDeep", nestedText(false, OJson::kMaxDepth + 1), 0},
    {"ObjectsOneLevelTooDeep", nestedText(true, OJson::kMaxDepth + 1), 0},
    {"ArraysNestedAHundredThousandLevels", nestedText(false, 100000), 0},
    {"ObjectsNestedAHundredThousandLevels", nestedText(true, 100000), 0},
    {"BareNumber", "5", 1},
    {"BareString", "\"text\"", 1},
    {"BareTrue", "true", 1},
    {"BareNull", "null", 1},
};

INSTANTIATE_TEST_SUITE_P(Texts, OJsonMalformedTest, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(OJsonTest, ReadsAndWritesNestingUpToTheLimit) {
    for (const bool objects : {false, true}) {
        const std::string text = nestedText(objects, OJson::kMaxDepth);
        const Value parsed = OJson::parseString(text);
        ASSERT_EQ(parsed.getType(), objects ? Value::Type::MAP : Value::Type::VECTOR);
        // The writer adds no whitespace, so the text must come back identical, which also proves
        // that no level was dropped.
        EXPECT_EQ(OJson::writeToString(parsed), text);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(OJsonTest, NestingPastTheLimitIsLoggedWithItsReason) {
    OJson::parseString(nestedText(false, OJson::kMaxDepth + 1));
    ASSERT_EQ(lines().size(), 1u);
    // The message spells out the number, so changing kMaxDepth means changing this text as well.
    EXPECT_NE(lines()[0].find("nested deeper than 256 levels"), std::string::npos) << lines()[0];
}

// Values built by code may nest deeper than a document may; the writer refuses them whole
// (the text would not read back) instead of overflowing the stack.
class OJsonDeepValueTest : public testsupport::LogCapture,
                           public ::testing::WithParamInterface<int> {};

TEST_P(OJsonDeepValueTest, WriterRefusesValuesPastTheLimitAndLogs) {
    // The value is also destroyed at the end of the test, so at 200000 levels Value itself must
    // cope with the depth, not only the writer.
    const Value deep = nestedValue(GetParam());
    EXPECT_EQ(OJson::writeToString(deep), "");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find("nested deeper than 256 levels can not be written"),
              std::string::npos)
        << lines()[0];

    rapidjson::Document document;
    // The node conversion must refuse the value by its return value too, not just the text writer
    // built around it.
    EXPECT_FALSE(OJson::writeValue(deep, document, document.GetAllocator()));
}

// Two neighbouring depths past the limit differ in parity, so the innermost container is a vector
// in one case and a map in the other.
INSTANTIATE_TEST_SUITE_P(Depths, OJsonDeepValueTest,
                         ::testing::Values(OJson::kMaxDepth + 1, OJson::kMaxDepth + 2, 200000));

TEST_F(OJsonTest, WriterTakesCodeBuiltValuesUpToTheLimit) {
    const Value deep = nestedValue(OJson::kMaxDepth);
    const std::string text = OJson::writeToString(deep);
    // Compares values rather than text, since nestedValue mixes vectors and maps and has no
    // ready-made text to match.
    EXPECT_EQ(OJson::parseString(text), deep);
    EXPECT_TRUE(lines().empty());
}

TEST_F(OJsonTest, NodeConversionRefusesAHandBuiltDocumentPastTheLimit) {
    rapidjson::Document document;
    rapidjson::Value* parent = nullptr;
    rapidjson::Value* innermost = &document.SetArray();
    // The root array is already one level, so kMaxDepth more make the document one level too deep.
    // At the end parent is the deepest permitted array and innermost the one beyond it.
    for (int level = 1; level <= OJson::kMaxDepth; ++level) {
        innermost->PushBack(rapidjson::Value(rapidjson::kArrayType), document.GetAllocator());
        parent = innermost;
        innermost = &(*innermost)[0];
    }
    Value out;
    EXPECT_FALSE(OJson::parseValue(document, out));
    // Refusal does not discard the result: the outer levels are still converted, and the node past
    // the limit reads as null.
    EXPECT_EQ(out.getType(), Value::Type::VECTOR);
    EXPECT_TRUE(logged("nested deeper than 256 levels read as null"));

    // One level less converts whole.
    lines().clear();
    // Removes only the excess array, leaving exactly kMaxDepth levels. After this, innermost
    // points to a removed element and must not be used.
    parent->Clear();
    ASSERT_TRUE(OJson::parseValue(document, out));
    EXPECT_EQ(OJson::writeToString(out), nestedText(false, OJson::kMaxDepth));
    EXPECT_TRUE(lines().empty());
}

TEST_F(OJsonTest, SyntaxErrorLogLineNamesTheOffset) {
    OJson::parseString("[1,]");
    ASSERT_EQ(lines().size(), 1u);
    // Offsets count from zero, so 3 is the closing bracket found where a value should follow the
    // comma.
    EXPECT_NE(lines()[0].find("offset 3"), std::string::npos) << lines()[0];
}

TEST_F(OJsonTest, WritesCompactTextOfEveryKind) {
    // A float is widened before writing, so 0.1f shows its real value, and 1.0 keeps its fraction
    // so that it reads back as a double. A map with integer keys has no JSON form and becomes null
    // without a log line. Non-ASCII text stays raw UTF-8, while a zero byte is escaped.
    const struct {
        Value value;
        const char* json;
    } cases[] = {
        {Value(ValueVector{Value(), Value(static_cast<unsigned char>(200)), Value(-5), Value(2.5),
                           Value(true), Value(false), Value("s")}),
         R"([null,200,-5,2.5,true,false,"s"])"},
        {Value(ValueVector{Value(0.1f)}), "[0.10000000149011612]"},
        {Value(ValueVector{Value(1.0)}), "[1.0]"},
        {Value(ValueVector{Value("quote\" slash\\ line\n tab\t"), Value(std::string("a\0b", 3))}),
         R"(["quote\" slash\\ line\n tab\t","a\u0000b"])"},
        {Value(ValueVector{Value("\xC3\xA9")}), "[\"\xC3\xA9\"]"},
        {Value(ValueMap{{"k", Value(ValueMapIntKey{{1, Value(2)}})}}), R"({"k":null})"},
        {Value(ValueMap{{"list", Value(ValueVector{Value(ValueMap{})})}}), R"({"list":[{}]})"},
        {Value(ValueVector{}), "[]"},
        {Value(ValueMap{}), "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OJson::writeToString(c.value), c.json) << c.value.getDescription();
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(OJsonTest, WritesNothingForAValueThatIsNoContainer) {
    // A map with integer keys belongs here too: as the root it gives empty text, whereas inside an
    // object it is written as null.
    const Value cases[] = {Value(),
                           Value(5),
                           Value(2.5),
                           Value(true),
                           Value("s"),
                           Value(1.5f),
                           Value(ValueMapIntKey{{1, Value(1)}})};
    for (const Value& value : cases) {
        EXPECT_EQ(OJson::writeToString(value), "") << value.getDescription();
    }
}

TEST_F(OJsonTest, WritesNumbersJsonCannotHoldAsNullAndLogs) {
    const double inf = std::numeric_limits<double>::infinity();
    const Value value(ValueVector{Value(std::numeric_limits<double>::quiet_NaN()), Value(inf),
                                  Value(-std::numeric_limits<float>::infinity()), Value(1)});
    EXPECT_EQ(OJson::writeToString(value), "[null,null,null,1]");
    // One line for each of NaN and the two infinities; the array around them is still written,
    // with the 1 intact.
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(OJsonTest, RoundTripKeepsNestedDocuments) {
    // The doubles are picked for precision: 0.1 + 0.2 needs 17 significant digits, 5e-324 is the
    // smallest positive double, and the large negative number is the lowest finite one. An empty
    // key must survive as well.
    const Value document(ValueMap{
        {"name", Value("Crumbleton \xE2\x98\x85")},
        {"records", Value(ValueVector{
                        Value(ValueMap{{"score", Value(1200)}, {"time", Value(83.25)}}),
                        Value(ValueMap{{"score", Value(INT_MIN)}, {"time", Value(1e300)}}),
                    })},
        {"precise", Value(ValueVector{Value(0.1 + 0.2), Value(5e-324),
                                      Value(-1.7976931348623157e308), Value(123456789.123456789)})},
        {"flags", Value(ValueVector{Value(true), Value(), Value(ValueVector{})})},
        {"empty", Value(ValueMap{})},
        {"", Value("empty key")},
    });
    const std::string text = OJson::writeToString(document);
    // Compared as values, so the order in which members were written does not matter.
    EXPECT_EQ(OJson::parseString(text), document) << text;
    EXPECT_TRUE(lines().empty());
}

TEST_F(OJsonTest, ConvertsSingleNodesBothWays) {
    // Serves only as the source of the allocator; the nodes are never attached to it.
    rapidjson::Document document;
    rapidjson::Value node;
    OJson::writeValue(Value(static_cast<unsigned char>(7)), node, document.GetAllocator());
    EXPECT_TRUE(node.IsUint());
    EXPECT_EQ(node.GetUint(), 7u);

    OJson::writeValue(Value(-1), node, document.GetAllocator());
    EXPECT_TRUE(node.IsInt());
    EXPECT_EQ(node.GetInt(), -1);

    OJson::writeValue(Value(0.5f), node, document.GetAllocator());
    EXPECT_TRUE(node.IsDouble());
    // 0.5 is exact in both float and double, so plain equality is enough here.
    EXPECT_EQ(node.GetDouble(), 0.5);

    // The string is copied: the node outlives the value it came from.
    {
        // Forty characters do not fit into the space rapidjson keeps inside a node for short
        // strings, so a node that merely pointed at the text would be left dangling after this
        // block.
        const Value temporary(std::string(40, 'x'));
        OJson::writeValue(temporary, node, document.GetAllocator());
    }
    EXPECT_EQ(std::string(node.GetString(), node.GetStringLength()), std::string(40, 'x'));

    // Starts out filled, so the null conversion has to replace old content and not simply leave
    // the output alone.
    Value out(ValueMap{{"old", Value(1)}});
    OJson::parseValue(rapidjson::Value(rapidjson::kNullType), out);
    EXPECT_TRUE(out.isNull());
    // 0x100000007 is 2^32 + 7, so keeping the low 32 bits gives 7, the same rule as for numbers in
    // parsed text.
    OJson::parseValue(rapidjson::Value(static_cast<int64_t>(0x100000007LL)), out);
    EXPECT_EQ(out, Value(7));
    OJson::parseValue(rapidjson::Value(1.5), out);
    EXPECT_EQ(out, Value(1.5));
}

}  // namespace
