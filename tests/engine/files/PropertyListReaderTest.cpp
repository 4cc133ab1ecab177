/*
 * Checks how property list text becomes engine values, and what a caller gets when the text cannot
 * be read. Fragments are wrapped into a full document by plist(), handed to PropertyListReader and
 * compared with the expected value; the two parameterised suites do this once per table entry.
 * Malformed text must give a null value or an empty container, together with a log line that names
 * the source passed in by the caller. Log checks rely on a LogCapture created before the read,
 * whose lines are then fetched through static calls. The last test goes through the fixture's file
 * object instead, which adds name lookup and full paths in the log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FilesTestSupport.h"
#include "engine/files/PropertyListReader.h"

namespace {

using engine::PropertyListReader;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using files_test::FilesFixture;
using files_test::LogCapture;
using files_test::writeFile;

// `body` as the only content of a <plist> document.
std::string plist(const std::string& body) {
    // The body goes in as it stands, so callers escape their own markup. The line breaks around it
    // leave whitespace beside the root container, which the reader has to skip.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// One element as the value of the key "v", and the value it must read as.
struct KindCase {
    // Becomes the suffix of the test name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    // Raw XML that is pasted in without escaping.
    const char* element;
    Value expected;
};

// GoogleTest finds this through the argument's namespace and prints the case name on a failure.
// Without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.name;
}

// Carries one KindCase per run; the table is in the Kinds instantiation below.
class ReadKindTest : public ::testing::TestWithParam<KindCase> {};

// Puts the element behind the key "v" in a dictionary, so that the value goes through the same
// path as a nested one.
TEST_P(ReadKindTest, ReadsTheValueWithItsKind) {
    LogCapture capture;
    const std::string xml =
        plist(std::string("<dict>\n\t<key>v</key>\n\t") + GetParam().element + "\n</dict>");
    const ValueMap dict = PropertyListReader::readValueMap(xml, "kinds.plist");
    // Stops here if the key is absent, because at() below would throw and hide the XML that caused
    // it.
    ASSERT_EQ(dict.count("v"), 1u) << xml;
    const Value& got = dict.at("v");
    EXPECT_EQ(got, GetParam().expected) << got.getDescription();
    EXPECT_TRUE(LogCapture::lines().empty());
}

// The integer cases walk along the edge of int: 2147483647 stays an int, while 2147483648 no
// longer fits and is read as a double. 9007199254740993 is 2^53 + 1, which a double cannot hold,
// so the neighbour ending in 992 is expected. Numbers and dates drop the whitespace around them,
// but strings keep it. The carriage return is given as a character reference because XML parsing
// turns a literal one into a line feed. Text in a data element stays text: only its whitespace is
// removed, so its two lines are joined.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadKindTest,
    ::testing::Values(
        KindCase{"String", "<string>hello</string>", Value("hello")},
        KindCase{"StringWithEntities", "<string>a &amp; b &lt;c&gt; &#13;</string>",
                 Value("a & b <c> \r")},
        KindCase{"WhitespaceOnlyString", "<string>   </string>", Value("   ")},
        KindCase{"StringKeepsSurroundingSpace", "<string> a\n b </string>", Value(" a\n b ")},
        KindCase{"EmptyString", "<string></string>", Value("")},
        KindCase{"SelfClosedString", "<string/>", Value("")},
        KindCase{"CdataString", "<string><![CDATA[<x> & y]]></string>", Value("<x> & y")},
        KindCase{"Utf8String", "<string>\xc3\xbc\xe2\x82\xac</string>",
                 Value("\xc3\xbc\xe2\x82\xac")},
        KindCase{"Integer", "<integer>42</integer>", Value(42)},
        KindCase{"NegativeInteger", "<integer>-7</integer>", Value(-7)},
        KindCase{"IntegerWithSpaceAndPlus", "<integer> +12\n</integer>", Value(12)},
        KindCase{"LargestInt", "<integer>2147483647</integer>", Value(2147483647)},
        KindCase{"SmallestInt", "<integer>-2147483648</integer>", Value(-2147483647 - 1)},
        KindCase{"BeyondIntIsDouble", "<integer>2147483648</integer>", Value(2147483648.0)},
        KindCase{"BelowIntIsDouble", "<integer>-2147483649</integer>", Value(-2147483649.0)},
        KindCase{"SixtyFourBitIsNearestDouble", "<integer>9007199254740993</integer>",
                 Value(9007199254740992.0)},
        KindCase{"BeyondSixtyFourBits", "<integer>100000000000000000000</integer>", Value(1e20)},
        KindCase{"Real", "<real>2.5</real>", Value(2.5)},
        KindCase{"RealWholeNumber", "<real>3</real>", Value(3.0)},
        KindCase{"RealExponent", "<real>1e3</real>", Value(1000.0)},
        KindCase{"RealNegativeExponentUpperCase", "<real>-2.5E-2</real>", Value(-0.025)},
        KindCase{"RealLeadingPoint", "<real> .5 </real>", Value(0.5)},
        KindCase{"RealTiny", "<real>4.9406564584124654e-324</real>", Value(5e-324)},
        KindCase{"True", "<true/>", Value(true)}, KindCase{"False", "<false/>", Value(false)},
        KindCase{"Date", "<date> 2024-01-02T03:04:05Z </date>", Value("2024-01-02T03:04:05Z")},
        KindCase{"DataWithoutWhitespace", "<data>\n\tSGVs\n\tbG8=\n</data>", Value("SGVsbG8=")},
        KindCase{"EmptyDict", "<dict/>", Value(ValueMap{})},
        KindCase{"EmptyDictWithWhitespace", "<dict>\n</dict>", Value(ValueMap{})},
        KindCase{"EmptyArrayWithWhitespace", "<array>\n\t</array>", Value(ValueVector{})}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Covers arrays in arrays, dictionaries in arrays and the whitespace of an indented file. The
// repeated key shows that the later entry wins: "dup" is given as 1 and then 2, and 2 is expected.
TEST(PropertyListReaderTest, ReadsNestedContainersInOrder) {
    const std::string xml = plist(R"(<dict>
  <key>frames</key>
  <array>
    <dict><key>name</key><string>a.png</string><key>rect</key><array><integer>1</integer><real>2.5</real></array></dict>
    <array><array/><true/></array>
  </array>
  <key>meta</key>
  <dict><key>size</key><string>{64,64}</string></dict>
  <key>dup</key><integer>1</integer>
  <key>dup</key><integer>2</integer>
</dict>)");
    const ValueMap dict = PropertyListReader::readValueMap(xml, "nested.plist");
    const ValueVector frames = {Value(ValueMap{{"name", Value("a.png")},
                                               {"rect", Value(ValueVector{Value(1), Value(2.5)})}}),
                                Value(ValueVector{Value(ValueVector{}), Value(true)})};
    const ValueMap expected = {{"frames", Value(frames)},
                               {"meta", Value(ValueMap{{"size", Value("{64,64}")}})},
                               {"dup", Value(2)}};
    // Both maps are wrapped in a Value so that a mismatch can be printed with getDescription().
    EXPECT_EQ(Value(dict), Value(expected)) << Value(dict).getDescription();
}

// The same text is read twice: once by the call that asks for an array, and once by readValue(),
// which accepts either container and reports through its type which one it found.
TEST(PropertyListReaderTest, ReadsARootArray) {
    const std::string xml = plist("<array><string>classic</string><string>sweet</string></array>");
    // The parentheses around the expected vector are needed, since the preprocessor would take the
    // comma between the braces as a separator of macro arguments.
    EXPECT_EQ(PropertyListReader::readValueVector(xml, "skins.plist"),
              (ValueVector{Value("classic"), Value("sweet")}));
    EXPECT_EQ(PropertyListReader::readValue(xml, "skins.plist").getType(), Value::Type::VECTOR);
}

// Builds exactly kMaxDepth arrays around one integer. The integer does not count as a further
// level, or this document would be refused. The TooDeep case further down covers one array more.
TEST(PropertyListReaderTest, AcceptsNestingUpToTheLimit) {
    std::string deep;
    for (int i = 0; i < PropertyListReader::kMaxDepth; ++i) {
        deep += "<array>";
    }
    deep += "<integer>1</integer>";
    for (int i = 0; i < PropertyListReader::kMaxDepth; ++i) {
        deep += "</array>";
    }
    Value value = PropertyListReader::readValue(plist(deep), "deep.plist");
    // Starts at 1 to leave the innermost array in place. With a limit of 3 the value is [[[1]]],
    // the loop unwraps it twice, and [1] remains for the final check.
    for (int i = 1; i < PropertyListReader::kMaxDepth; ++i) {
        // These two checks end the test before element 0 is taken from something that is not an
        // array of one.
        ASSERT_EQ(value.getType(), Value::Type::VECTOR) << "at depth " << i;
        ASSERT_EQ(value.asValueVector().size(), 1u);
        // The element is copied out first because it belongs to the value that the next line
        // overwrites.
        Value inner = value.asValueVector()[0];
        value = std::move(inner);
    }
    EXPECT_EQ(value, Value(ValueVector{Value(1)}));
}

// A malformed document, and the part of the log line that names the fault.
struct MalformedCase {
    const char* name;
    // Owns its text, since the entries are built from temporary strings that are gone by the time
    // the test runs.
    std::string xml;
    // Searched for as a substring, so the rest of the message may change freely.
    const char* logged;
};

std::ostream& operator<<(std::ostream& out, const MalformedCase& c) {
    return out << c.name;
}

// Gives balanced tags with nothing in the innermost array: a depth of 2 gives
// <array><array></array></array>. The document is therefore well formed, and depth is the only
// reason to refuse it.
std::string nestedArrays(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</array>";
    }
    return xml;
}

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

// Every entry is read in three ways. readValue() must give null, and the calls for a dictionary
// and for an array must both give an empty container, so callers never see the part read before
// the fault.
TEST_P(MalformedTest, GivesAnEmptyValueAndLogsTheSource) {
    LogCapture capture;
    EXPECT_TRUE(PropertyListReader::readValue(GetParam().xml, "bad.plist").isNull());
    // Counted before the two reads at the end, which may log lines of their own. Exactly one line
    // means that a fault is reported once and not again at each enclosing level.
    ASSERT_EQ(LogCapture::lines().size(), 1u);
    const std::string& line = LogCapture::lines()[0];
    EXPECT_NE(line.find("\"bad.plist\""), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;

    EXPECT_TRUE(PropertyListReader::readValueMap(GetParam().xml, "bad.plist").empty());
    EXPECT_TRUE(PropertyListReader::readValueVector(GetParam().xml, "bad.plist").empty());
}

// Truncated keeps 150 characters. The XML declaration and the document type take 142 of them, so
// the cut falls inside the opening plist tag. With two keys in a row the first is the one
// reported, as it is the one left without a value. Numbers must be used up completely: 12abc is
// not read as 12, nor 1.5 as 1, and a decimal comma is refused. One unknown element spoils the
// whole document, even when a good integer comes before it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedTest,
    ::testing::Values(
        MalformedCase{"NotXml", "this is not a property list", "not XML"},
        MalformedCase{"EmptyText", "", "not XML"},
        MalformedCase{"Truncated", plist("<dict><key>a</key><string>x</string>").substr(0, 150),
                      "not XML"},
        MalformedCase{"RootIsNotPlist", "<dict><key>a</key><true/></dict>", "is not <plist>"},
        MalformedCase{"PlistOfAScalar", plist("<string>x</string>"), "no <dict> or <array>"},
        MalformedCase{"EmptyPlist", plist(""), "no <dict> or <array>"},
        MalformedCase{"TwoRoots", plist("<dict/><array/>"), "more than one element"},
        MalformedCase{"KeyWithoutValueAtEnd", plist("<dict><key>a</key></dict>"),
                      "key \"a\" without a value"},
        MalformedCase{"KeyFollowedByKey", plist("<dict><key>a</key><key>b</key><true/></dict>"),
                      "key \"a\" without a value"},
        MalformedCase{"ValueWithoutKey", plist("<dict><string>x</string></dict>"), "without a key"},
        MalformedCase{"UnknownElementInDict", plist("<dict><key>a</key><color/></dict>"),
                      "unknown element <color>"},
        MalformedCase{"UnknownElementInArray", plist("<array><integer>1</integer><nil/></array>"),
                      "unknown element <nil>"},
        MalformedCase{"TextInDict", plist("<dict>junk<key>a</key><true/></dict>"),
                      "text inside <dict>"},
        MalformedCase{"ElementInString", plist("<array><string>a<b/></string></array>"),
                      "inside <string>"},
        MalformedCase{"IntegerWithTrailingText", plist("<array><integer>12abc</integer></array>"),
                      "is not an integer"},
        MalformedCase{"EmptyInteger", plist("<array><integer/></array>"), "is not an integer"},
        MalformedCase{"IntegerWithFraction", plist("<array><integer>1.5</integer></array>"),
                      "is not an integer"},
        MalformedCase{"RealWithComma", plist("<array><real>1,5</real></array>"), "is not a number"},
        MalformedCase{"RealText", plist("<array><real>abc</real></array>"), "is not a number"},
        MalformedCase{"TooDeep", plist(nestedArrays(PropertyListReader::kMaxDepth + 1)),
                      "nested too deeply"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Both documents are well formed, and only the kind of the root differs from what was asked. The
// source names differ so that each message can be told apart in the one capture.
TEST(PropertyListReaderTest, AskingForTheOtherContainerLogsAndGivesEmpty) {
    LogCapture capture;
    EXPECT_TRUE(
        PropertyListReader::readValueVector(plist("<dict><key>a</key><true/></dict>"), "d.plist")
            .empty());
    EXPECT_TRUE(LogCapture::contains("\"d.plist\" holds a dictionary where an array"));
    EXPECT_TRUE(
        PropertyListReader::readValueMap(plist("<array><true/></array>"), "a.plist").empty());
    EXPECT_TRUE(LogCapture::contains("\"a.plist\" holds an array where a dictionary"));
}

TEST_F(FilesFixture, FileReadsResolveTheNameAndLogTheFullPath) {
    writeFile(dir / "skins/skins.plist", plist("<array><string>classic</string></array>"));
    writeFile(dir / "skins/broken.plist", plist("<dict><key>id</key></dict>"));
    // Makes the relative names below resolve inside the temporary directory.
    files->setSearchPaths({dir.path()});

    EXPECT_EQ(files->getValueVectorFromFile("skins/skins.plist"), ValueVector{Value("classic")});
    LogCapture capture;
    EXPECT_TRUE(files->getValueMapFromFile("skins/broken.plist").empty());
    // A file that was found is logged by its full path. The absent one below has no such path, so
    // its message repeats the name as it was asked for.
    EXPECT_TRUE(LogCapture::contains("\"" + (dir / "skins/broken.plist") + "\""));
    EXPECT_TRUE(files->getValueMapFromFile("skins/absent.plist").empty());
    EXPECT_TRUE(LogCapture::contains("\"skins/absent.plist\" not found"));
}

}  // namespace
