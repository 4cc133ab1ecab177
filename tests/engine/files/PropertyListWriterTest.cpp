/*
 * Checks that what PropertyListWriter produces is read back by PropertyListReader as the same
 * data, and pins down the text itself for one small dictionary. The usual path is value, XML
 * string, value, with the XML printed on a mismatch. Two conversions are accepted on the way: null
 * entries vanish, and kinds without a property list form come back as a wider kind. The last test
 * repeats the round trip through files on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <pugixml.hpp>

#include "FilesTestSupport.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"

namespace {

using engine::PropertyListReader;
using engine::PropertyListWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using files_test::FilesFixture;
using files_test::readFile;

// A value of each kind that reads back equal, and strings that XML would otherwise change.
ValueMap everyKind() {
    const double inf = std::numeric_limits<double>::infinity();
    // The entries aim at places where text or numbers get lost. Carriage returns in "lineEnds"
    // survive only if the writer encodes them, because XML parsing turns both \r\n and a lone \r
    // into \n. One key holds markup and ends in a space, so keys need the same care as strings.
    // "infinity" holds the negative one, and "tiny" is the smallest double above zero.
    return {
        {"string", Value("plain")},
        {"markup", Value("a & b < c > d \"q\" 'a'")},
        {"whitespace", Value("  \t ")},
        {"lineEnds", Value("one\r\ntwo\rthree\n")},
        {"control", Value("bell\x07")},
        {"utf8", Value("\xc3\xbc\xe2\x82\xac")},
        {"empty", Value("")},
        {"int", Value(-42)},
        {"intMax", Value(2147483647)},
        {"intMin", Value(-2147483647 - 1)},
        {"double", Value(0.1)},
        {"negativeZero", Value(-0.0)},
        {"huge", Value(1.7976931348623157e308)},
        {"tiny", Value(5e-324)},
        {"infinity", Value(-inf)},
        {"notANumber", Value(std::nan(""))},
        {"true", Value(true)},
        {"false", Value(false)},
        {"key with <markup> & space ", Value(1)},
        {"list", Value(ValueVector{Value(1), Value("x"), Value(ValueVector{}), Value(ValueMap{})})},
        {"dict", Value(ValueMap{{"inner", Value(ValueMap{{"deep", Value(2.5)}})}})},
    };
}

// The capture starts after writing, so the check for no log lines is about the reader alone. As
// the map holds a NaN, the comparison also relies on Value treating NaN entries as equal, which
// plain double comparison does not.
TEST(PropertyListWriterTest, DictionaryRoundTripsEveryKind) {
    const ValueMap original = everyKind();
    const std::string xml = PropertyListWriter::writeToString(original);
    files_test::LogCapture capture;
    const ValueMap back = PropertyListReader::readValueMap(xml, "roundtrip");
    EXPECT_TRUE(files_test::LogCapture::lines().empty()) << xml;
    EXPECT_EQ(Value(back), Value(original)) << xml;
    // Negative zero compares equal to zero, so the comparison above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(back.at("negativeZero").asDouble()));
}

TEST(PropertyListWriterTest, ArrayRoundTrips) {
    const ValueVector original = {Value("a"), Value(ValueMap{{"k", Value(false)}}), Value(3)};
    EXPECT_EQ(PropertyListReader::readValueVector(PropertyListWriter::writeToString(original), "a"),
              original);
    EXPECT_EQ(
        PropertyListReader::readValueVector(PropertyListWriter::writeToString(ValueVector{}), "a"),
        ValueVector{});
}

// The map lists "b" before "a" and the text must have "a" first, so equal maps give equal files.
// The comparison is exact: the root container is not indented, its entries have one tab, and the
// file ends with a line break.
TEST(PropertyListWriterTest, WritesAWellFormedDocumentWithSortedKeys) {
    const std::string xml =
        PropertyListWriter::writeToString(ValueMap{{"b", Value(1)}, {"a", Value("x")}});
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a</key>\n"
              "\t<string>x</string>\n"
              "\t<key>b</key>\n"
              "\t<integer>1</integer>\n"
              "</dict>\n"
              "</plist>\n");
    // Parses the text with pugixml directly. parse_full also takes in the declaration and the
    // document type.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str(), pugi::parse_full));
}

// A float, written and read back, must narrow to the same float.
class FloatRoundTripTest : public ::testing::TestWithParam<float> {};

// The value returns as a double, since a property list has no separate float. 16777216 is in the
// table because a whole number must still be written as a real; as an integer it would come back
// with another type. The largest float and the smallest one above zero mark the ends of the range.
TEST_P(FloatRoundTripTest, ReadsBackTheSameFloat) {
    const float original = GetParam();
    const std::string xml = PropertyListWriter::writeToString(ValueMap{{"f", Value(original)}});
    const Value back = PropertyListReader::readValueMap(xml, "float").at("f");
    EXPECT_EQ(back.getType(), Value::Type::DOUBLE);
    EXPECT_EQ(back.asFloat(), original) << xml;
}

INSTANTIATE_TEST_SUITE_P(Floats, FloatRoundTripTest,
                         ::testing::Values(0.1f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 1e-45f,
                                           -2.5f));

// A null takes its key with it in a dictionary, and in an array the later elements move up: null,
// 1, null becomes an array of just 1. An array of nulls alone stays as an empty array under its
// key. The byte 200 returns as an integer, and number keys return as decimal strings such as "-1".
TEST(PropertyListWriterTest, NullEntriesAreLeftOutAndOtherKindsWidened) {
    ValueMapIntKey byNumber = {{7, Value("seven")}, {-1, Value("minus")}};
    const ValueMap original = {{"none", Value()},
                               {"byte", Value(static_cast<unsigned char>(200))},
                               {"byNumber", Value(byNumber)},
                               {"list", Value(ValueVector{Value(), Value(1), Value()})},
                               {"onlyNone", Value(ValueVector{Value()})}};
    const ValueMap back =
        PropertyListReader::readValueMap(PropertyListWriter::writeToString(original), "w");
    const ValueMap expected = {
        {"byte", Value(200)},
        {"byNumber", Value(ValueMap{{"7", Value("seven")}, {"-1", Value("minus")}})},
        {"list", Value(ValueVector{Value(1)})},
        {"onlyNone", Value(ValueVector{})}};
    EXPECT_EQ(Value(back), Value(expected)) << Value(back).getDescription();
}

TEST_F(FilesFixture, WrittenPropertyListFilesReadBackEqual) {
    const ValueMap dict = everyKind();
    ASSERT_TRUE(files->writeValueMapToFile(dict, dir / "fl.plist"));
    EXPECT_EQ(Value(files->getValueMapFromFile(dir / "fl.plist")), Value(dict));
    // The file must hold exactly the text of writeToString(), with nothing added on the way to
    // disk.
    EXPECT_EQ(readFile(dir / "fl.plist"), PropertyListWriter::writeToString(dict));

    const ValueVector array = {Value(1.5), Value("two")};
    ASSERT_TRUE(files->writeValueVectorToFile(array, dir / "list.plist"));
    EXPECT_EQ(files->getValueVectorFromFile(dir / "list.plist"), array);

    files_test::LogCapture capture;
    // The folder "missing" was never made. Writing must not create it, but return false and log
    // the failure.
    EXPECT_FALSE(files->writeValueMapToFile(dict, dir / "missing/fl.plist"));
    EXPECT_TRUE(files_test::LogCapture::contains("cannot write"));
}

}  // namespace
