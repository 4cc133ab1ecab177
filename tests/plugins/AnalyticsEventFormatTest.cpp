/*
 * Checks the text form of one analytics event: building its line, stamping its time and reading
 * its id back. The parameterized test sends hard texts through formatEventLine, parses the line
 * with RapidJSON and finally hands it to eventIdOfLine, so writer and reader are held to the same
 * format. The plain tests then pin the exact field order, the UTC time layout and which lines
 * yield an id. None of them touches a file, a collector or the plugin.
 */
#include "plugins/desktop/AnalyticsEventFormat.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>

namespace {

using plugins::AnalyticsEvent;
using plugins::formatEventLine;

// `expected` differs from `text` only where `text` is not valid UTF-8. Both are std::string and
// not const char*, so that a case can hold a zero byte.
struct EscapeCase {
    const char* name;
    std::string text;      ///< what the game passes
    std::string expected;  ///< what a JSON reader reads back
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw content.
void PrintTo(const EscapeCase& value, std::ostream* out) {
    *out << value.name;
}

class AnalyticsEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Whatever a name, a key or a value holds, the line stays one line of JSON that reads back
// the same text (or, for broken UTF-8, the same text with U+FFFD in place of the bad bytes).
TEST_P(AnalyticsEscapeTest, TextsReadBackFromOneLineOfJson) {
    const EscapeCase& escape = GetParam();
    // The same text serves as event name, parameter key and parameter value, so one case covers
    // all three places. The plain "label" parameter after it shows that the pair does not spoil
    // what follows.
    AnalyticsEvent event{"s-1",       "2026-01-31T12:00:00.000Z",
                         "s",         "UA-1",
                         escape.text, {{escape.text, escape.text}, {"label", "plain"}}};
    const std::string line = formatEventLine(event);

    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "a line break inside the line";
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and fail
    // the comparison.
    for (const char c : line.substr(0, line.size() - 1)) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character";
    }
    // Without the encoding flag RapidJSON would accept malformed UTF-8 in a string, and bytes that
    // were not replaced would go unnoticed.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
    ASSERT_FALSE(document.HasParseError()) << line;
    // Built from pointer and length, since a text like "a\0b" would otherwise end at its zero
    // byte.
    EXPECT_EQ(std::string(document["name"].GetString(), document["name"].GetStringLength()),
              escape.expected);
    const rapidjson::Value& params = document["params"];
    const auto member = params.FindMember(rapidjson::Value(
        escape.expected.data(), static_cast<rapidjson::SizeType>(escape.expected.size())));
    ASSERT_NE(member, params.MemberEnd());
    EXPECT_EQ(std::string(member->value.GetString(), member->value.GetStringLength()),
              escape.expected);
    // The id is read from the line without its break, which is how std::getline hands lines to the
    // collector.
    EXPECT_EQ(plugins::eventIdOfLine(line.substr(0, line.size() - 1)), "s-1");
}

// Each byte of a malformed sequence becomes its own U+FFFD (EF BF BD): the cut "\xE2\x82" gives
// two, the surrogate "\xED\xA0\x80" three. Texts with control or zero bytes carry an explicit
// length. The "Unicode" literal is split before its "e" because a hex escape would take that
// letter as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnalyticsEscapeTest,
    ::testing::Values(EscapeCase{"Quotes", "say \"hi\"", "say \"hi\""},
                      EscapeCase{"Backslashes", "C:\\games\\", "C:\\games\\"},
                      EscapeCase{"LineBreaks", "one\ntwo\r\nthree", "one\ntwo\r\nthree"},
                      EscapeCase{"ControlCharacters", std::string("\x01\x07\t\x1f\x7f", 5),
                                 std::string("\x01\x07\t\x1f\x7f", 5)},
                      EscapeCase{"ZeroByte", std::string("a\0b", 3), std::string("a\0b", 3)},
                      EscapeCase{"Unicode",
                                 "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                 "e \xF0\x9F\x8D\xAC \xE2\x80\xA8",
                                 "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                 "e \xF0\x9F\x8D\xAC \xE2\x80\xA8"},
                      EscapeCase{"StrayContinuationByte", "a\x80z", "a\xEF\xBF\xBDz"},
                      EscapeCase{"CutSequence", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"OverlongSlash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"Surrogate", "\xED\xA0\x80",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      EscapeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<EscapeCase>& param) { return param.param.name; });

TEST(AnalyticsEventFormatTest, WritesTheFieldsInOrder) {
    AnalyticsEvent event{"abc-7",  "2026-01-31T12:00:00.250Z",
                         "abc",    "UA-9",
                         "rate_5", {{"category", "application"}, {"value", "5"}}};
    EXPECT_EQ(formatEventLine(event),
              "{\"id\":\"abc-7\",\"time\":\"2026-01-31T12:00:00.250Z\",\"session\":\"abc\","
              "\"tracking_id\":\"UA-9\",\"name\":\"rate_5\",\"params\":{\"category\":"
              "\"application\",\"value\":\"5\"}}\n");
}

TEST(AnalyticsEventFormatTest, WritesUtcTimesWithMilliseconds) {
    using namespace std::chrono;
    // 1769860800 whole seconds lead to 12:00:00 and the remaining 250 ms become ".250".
    const system_clock::time_point moment{milliseconds(1769860800250LL)};  // 2026-01-31 12:00
    EXPECT_EQ(plugins::formatUtcTime(moment), "2026-01-31T12:00:00.250Z");
    EXPECT_EQ(plugins::formatUtcTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // The current time has no fixed expected text, so only its shape is matched.
    EXPECT_TRUE(std::regex_match(plugins::formatUtcTime(system_clock::now()),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
}

TEST(AnalyticsEventFormatTest, OnlyWholeEventObjectsHaveAnId) {
    EXPECT_EQ(plugins::eventIdOfLine(R"({"id":"a-1","name":"x"})"), "a-1");
    // The refused lines are a torn one whose id is already complete, an empty one, a missing, an
    // empty and a numeric id, an array, and two objects run together.
    for (const char* line : {R"({"id":"a-1","na)", "", R"({"name":"x"})", R"({"id":""})",
                             R"({"id":7})", R"(["id"])", R"({"id":"a-1"}{"id":"a-2"})"}) {
        EXPECT_EQ(plugins::eventIdOfLine(line), std::nullopt) << line;
    }
}

}  // namespace
