/*
 * Checks the string helpers for splitting, trimming, joining, prefix and suffix tests and
 * replacing, mostly through tables of inputs and expected results. The edge cases in the tables
 * define the behaviour: empty input, delimiters at the ends and replacements that create new
 * matches. The replace tests also capture the log, because some arguments make that helper write a
 * line.
 */
#include "framework/settings/StringUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

TEST(StringUtilsTest, SplitsBetweenDelimiters) {
    // A delimiter ends a piece, and an empty rest after the last one is dropped: "a,b," gives two
    // pieces, "," gives one empty piece and "" gives none. Blanks around pieces stay.
    const struct {
        const char* text;
        Strings expected;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {}},
        {"abc", {"abc"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {""}},
        {",,", {"", ""}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases) {
        Strings pieces;
        framework::splitString(c.text, ',', pieces);
        EXPECT_EQ(pieces, c.expected) << '"' << c.text << '"';
    }
}

// Existing entries are kept, so a caller that reuses a list has to clear it first.
TEST(StringUtilsTest, SplitAppendsToTheList) {
    Strings pieces{"kept"};
    framework::splitString("x;y", ';', pieces);
    EXPECT_EQ(pieces, (Strings{"kept", "x", "y"}));
}

TEST(StringUtilsTest, TrimsWhiteSpaceAtBothEnds) {
    // Space, tab, carriage return and line feed are trimmed, but a vertical tab is not, and blanks
    // inside the text stay.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  a b \t\r\n", "a b"}, {"", ""},       {" \t\r\n ", ""}, {"x", "x"},
        {"\n\tx", "x"},          {"x\v", "x\v"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(framework::trimString(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringUtilsTest, TrimsWithAGivenPredicate) {
    // The cast matters: std::isdigit is undefined for negative values, which a plain char can
    // hold.
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    EXPECT_EQ(framework::trimString("12ab34", isDigit), "ab");
    EXPECT_EQ(framework::trimString("1234", isDigit), "");
    // The outermost characters are spaces, which the predicate rejects, so the digits behind them
    // are not reached.
    EXPECT_EQ(framework::trimString(" 1a1 ", isDigit), " 1a1 ");
}

TEST(StringUtilsTest, JoinsWithSeparatorBetweenElements) {
    // The result is appended to the start text with no separator in between: "list: " becomes
    // "list: a, b". An empty list adds nothing, while two empty elements still give one separator.
    const struct {
        Strings list;
        const char* start;
        const char* expected;
    } cases[] = {
        {{"a", "b", "c"}, "", "a, b, c"},
        {{"a", "b"}, "list: ", "list: a, b"},
        {{"only"}, "", "only"},
        {{}, "kept", "kept"},
        {{"", ""}, "", ", "},
    };
    for (const auto& c : cases) {
        std::string out = c.start;
        framework::glueString(c.list, ", ", out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(StringUtilsTest, TellsPrefixesAndSuffixes) {
    EXPECT_TRUE(framework::stringHasPrefix("assets/a.png", "assets/"));
    // An empty prefix matches, as does an empty suffix below.
    EXPECT_TRUE(framework::stringHasPrefix("abc", ""));
    EXPECT_TRUE(framework::stringHasPrefix("abc", "abc"));
    // A prefix longer than the text is a plain mismatch.
    EXPECT_FALSE(framework::stringHasPrefix("ab", "abc"));
    EXPECT_FALSE(framework::stringHasPrefix("xabc", "abc"));
    EXPECT_TRUE(framework::stringHasSuffix("menu.ccbi", ".ccbi"));
    EXPECT_TRUE(framework::stringHasSuffix("abc", ""));
    EXPECT_FALSE(framework::stringHasSuffix("bc", "abc"));
    EXPECT_FALSE(framework::stringHasSuffix("abcx", "abc"));
}

// Gives the replace tests access to the captured log lines.
class StringReplaceTest : public testsupport::LogCapture {};

TEST_F(StringReplaceTest, ReplacesUntilNoOccurrenceIsLeft) {
    // Text produced by a replacement can match again: "aab" becomes "ab" and then "b", and "xaabb"
    // becomes "xab" and then "x".
    const struct {
        const char* text;
        const char* searched;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"}, {"a-b-c", "-", "", "abc"},
        {"xyz", "q", "r", "xyz"},     {"", "a", "b", ""},
        {"aab", "ab", "b", "b"},      {"aaaa", "aa", "a", "a"},
        {"abab", "ab", "ba", "bbaa"}, {"{name} and {name}", "{name}", "Tom", "Tom and Tom"},
        {"xaabb", "ab", "", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(framework::stringReplace(c.text, c.searched, c.replacement), c.expected)
            << c.text << " / " << c.searched << " -> " << c.replacement;
    }
    // Ordinary replacements log nothing, including those with no match or an empty text.
    EXPECT_TRUE(lines().empty());
}

// Here repeating would never end, because "aa" contains "a" again. Each original "a" is therefore
// replaced once, and a single line is logged.
TEST_F(StringReplaceTest, ReplacementContainingSearchedIsReplacedOnceAndLogged) {
    EXPECT_EQ(framework::stringReplace("a.a", "a", "aa"), "aa.aa");
    EXPECT_EQ(lines().size(), 1u);
}

// An empty search text has no occurrence to use up, so the input comes back unchanged.
TEST_F(StringReplaceTest, EmptySearchedLeavesTextAndLogs) {
    EXPECT_EQ(framework::stringReplace("abc", "", "x"), "abc");
    EXPECT_EQ(lines().size(), 1u);
}

}  // namespace
