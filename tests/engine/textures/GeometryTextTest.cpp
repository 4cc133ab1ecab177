/*
 * Pins down which texts are read as rectangles, points and sizes and which are refused. Tables of
 * good and bad text go through the parsers, where the output starts from a known value so that
 * both a missing write and an unwanted one show up, and SCOPED_TRACE names the text that failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/textures/GeometryText.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(GeometryTextTest, ReadsRectanglesInTheUsualSpellings) {
    struct Case {
        const char* text;
        Rect expected;
    };
    const Case cases[] = {
        {"{{2,4},{30,40}}", Rect(2, 4, 30, 40)},
        {" { { 2 , 4 } , { 30 , 40 } } ", Rect(2, 4, 30, 40)},
        {"{{-1.5,0.25},{1e2,2E-1}}", Rect(-1.5f, 0.25f, 100, 0.2f)},
        {"{{0,0},{0,0}}", Rect(0, 0, 0, 0)},
        {"\t{{7,8},\n{9,10}}\r\n", Rect(7, 8, 9, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The start value equals none of the expected rectangles, so a parser that returned true
        // without writing would fail the comparison.
        Rect out(99, 99, 99, 99);
        ASSERT_TRUE(engine::parseRectText(c.text, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(GeometryTextTest, RefusesMalformedRectanglesAndLeavesTheOutputAlone) {
    const char* const cases[] = {
        "",
        "{}",
        "{{2,4},{30}}",
        "{{2,4},{30,40}",
        "{{2,4},{30,40}}}",
        "{{2,4},{30,40}} x",
        "{{2,4}{30,40}}",
        "{{2;4},{30,40}}",
        "{{+2,4},{30,40}}",
        "{{2,4},{30,40,50}}",
        "{{2,4},{0x10,40}}",
        "{{nan,4},{30,40}}",
        "{{inf,4},{30,40}}",
        "{{1e99,4},{30,40}}",
        "{{2,4},{3 0,40}}",
        "{{a,4},{30,40}}",
        "{2,4,30,40}",
        "2,4,30,40",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A parser that wrote as it read would be caught here: "{{2,4},{30}}" would leave 2 and 4
        // in the first two fields instead of 1 and 2.
        Rect out(1, 2, 3, 4);
        EXPECT_FALSE(engine::parseRectText(text, out));
        EXPECT_EQ(out, Rect(1, 2, 3, 4));
    }
    // An embedded zero byte ends nothing: the text after it still counts.
    Rect out;
    // The rectangle is 15 characters long, so length 16 keeps the zero byte inside the string; as
    // a plain literal it would end before that byte and parse.
    EXPECT_FALSE(engine::parseRectText(std::string("{{2,4},{30,40}}\0", 16), out));
}

TEST(GeometryTextTest, ReadsPairsAsPointsAndSizes) {
    Vec2 point;
    ASSERT_TRUE(engine::parsePointText("{-3, 4.5}", point));
    EXPECT_EQ(point, Vec2(-3, 4.5f));
    Size size;
    ASSERT_TRUE(engine::parseSizeText(" {64,32} ", size));
    EXPECT_EQ(size, Size(64, 32));

    for (const char* text : {"{1}", "{1,2,3}", "{{1,2}}", "1,2", "{1,2}{", "{1,,2}"}) {
        SCOPED_TRACE(text);
        Vec2 untouched(7, 7);
        EXPECT_FALSE(engine::parsePointText(text, untouched));
        EXPECT_EQ(untouched, Vec2(7, 7));
    }
}

}  // namespace
