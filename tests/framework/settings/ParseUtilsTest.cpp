/*
 * Checks how semicolon-separated text turns into vectors and colours. The first test calls
 * parseVec4 on bare text; the others go through the vmParse functions, which look the text up by
 * key in a ValueMap and then yield a vector, a byte colour or a float colour. The recurring
 * question is which inputs give the caller's fallback and which give zeros. The tests are
 * independent of each other and share just one constant fallback.
 */
#include "framework/settings/ParseUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Four distinct non-zero components, so a returned default cannot be mistaken for the zeros that
// stand for absent numbers.
const engine::Vec4 kDefault{9, 8, 7, 6};

// Empty text gives the default, but a lone space or semicolon already gives zeros. Absent trailing
// numbers become 0 and do not come from the default: "1;2" gives 1, 2, 0, 0 and not 1, 2, 7, 6. An
// unreadable or empty field reads as 0 and keeps its place, and a fifth number is dropped.
TEST(ParseUtilsTest, ParsesUpToFourNumbers) {
    const struct {
        const char* text;
        engine::Vec4 expected;
    } cases[] = {
        {"", kDefault},
        {"1;2", {1, 2, 0, 0}},
        {" 1 ; 2 ;3;4;5", {1, 2, 3, 4}},
        {"1.5;-2.25;1e2;+3", {1.5f, -2.25f, 100, 3}},
        {"x;2;;4", {0, 2, 0, 4}},
        {"7px;  8 9", {7, 8, 0, 0}},
        {";", {0, 0, 0, 0}},
        {" ", {0, 0, 0, 0}},
        {"\t3\r\n;4", {3, 4, 0, 0}},
    };
    for (const auto& c : cases) {
        const engine::Vec4 v = framework::parseVec4(c.text, kDefault);
        // The message prints the text and the components because the loop otherwise gives no hint
        // which row failed.
        EXPECT_EQ(v, c.expected) << '"' << c.text << "\" gave " << v.x << ", " << v.y << ", " << v.z
                                 << ", " << v.w;
    }
}

TEST(ParseUtilsTest, ReadsVectorsFromMapEntries) {
    const ValueMap map{{"pos", Value("10; 20")},
                       {"size", Value("1;2;3;4")},
                       {"number", Value(5)},
                       {"empty", Value("")}};
    EXPECT_EQ(framework::vmParseVec2(map, "pos", Vec2(-1, -1)), Vec2(10, 20));
    EXPECT_EQ(framework::vmParseVec2(map, "size", Vec2(-1, -1)), Vec2(1, 2));
    // The entry holds an integer, not a string, and still reads as a list of one number.
    EXPECT_EQ(framework::vmParseVec2(map, "number", Vec2(-1, -1)), Vec2(5, 0));
    EXPECT_EQ(framework::vmParseVec2(map, "missing", Vec2(-1, -2)), Vec2(-1, -2));
    EXPECT_EQ(framework::vmParseVec2(map, "empty", Vec2(3, 4)), Vec2(3, 4));
    // "pos" has two numbers, so z is 0 and not the fallback's -1.
    EXPECT_EQ(framework::vmParseVec3(map, "pos", engine::Vec3(-1, -1, -1)),
              engine::Vec3(10, 20, 0));
    EXPECT_EQ(framework::vmParseVec3(map, "size", engine::Vec3(-1, -1, -1)), engine::Vec3(1, 2, 3));
    EXPECT_EQ(framework::vmParseVec3(map, "missing", engine::Vec3(1, 2, 3)), engine::Vec3(1, 2, 3));
    EXPECT_EQ(framework::vmParseVec4(map, "size", kDefault), engine::Vec4(1, 2, 3, 4));
    EXPECT_EQ(framework::vmParseVec4(map, "missing", kDefault), kDefault);
}

TEST(ParseUtilsTest, ReadsByteColoursOrTheDefault) {
    const ValueMap map{{"orange", Value("255;128;0")},
                       {"rounded", Value("1.4; 1.5; 254.6; 127.5")},
                       {"wrapped", Value("256;300;-1;511")},
                       {"unset", Value("-1;0;0")},
                       {"blank", Value("")},
                       {"text", Value("red")}};
    const Color3B fallback3(1, 2, 3);
    const Color4B fallback4(1, 2, 3, 4);
    EXPECT_EQ(framework::vmParseColor3B(map, "orange", fallback3), Color3B(255, 128, 0));
    // Components round to the nearest integer with halves going up: 1.4 gives 1, 1.5 gives 2 and
    // 254.6 gives 255.
    EXPECT_EQ(framework::vmParseColor3B(map, "rounded", fallback3), Color3B(1, 2, 255));
    // Values outside a byte wrap modulo 256 and are not clamped: 256 gives 0, 300 gives 44, and -1
    // gives 255. The negative third number does not select the fallback.
    EXPECT_EQ(framework::vmParseColor3B(map, "wrapped", fallback3), Color3B(0, 44, 255));
    // A negative first number selects the whole fallback.
    EXPECT_EQ(framework::vmParseColor3B(map, "unset", fallback3), fallback3);
    EXPECT_EQ(framework::vmParseColor3B(map, "missing", fallback3), fallback3);
    EXPECT_EQ(framework::vmParseColor3B(map, "blank", fallback3), fallback3);
    // Text that is not a number reads as 0, which is not negative.
    EXPECT_EQ(framework::vmParseColor3B(map, "text", fallback3), Color3B(0, 0, 0));

    // Three numbers leave alpha at 0, neither opaque nor the fallback's 4.
    EXPECT_EQ(framework::vmParseColor4B(map, "orange", fallback4), Color4B(255, 128, 0, 0));
    EXPECT_EQ(framework::vmParseColor4B(map, "rounded", fallback4), Color4B(1, 2, 255, 128));
    EXPECT_EQ(framework::vmParseColor4B(map, "wrapped", fallback4), Color4B(0, 44, 255, 255));
    EXPECT_EQ(framework::vmParseColor4B(map, "unset", fallback4), fallback4);
    EXPECT_EQ(framework::vmParseColor4B(map, "missing", fallback4), fallback4);
}

TEST(ParseUtilsTest, ReadsFloatColoursUnrounded) {
    const ValueMap map{{"half", Value("0.5;0.25;1;0.75")},
                       {"rgb", Value("0.1;0.2;0.3")},
                       {"unset", Value("-0.5;1;1;1")}};
    const Color4F fallback(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(framework::vmParseColor4F(map, "half", fallback), Color4F(0.5f, 0.25f, 1, 0.75f));
    // The fallback has the same first three components as "rgb", so alpha alone tells the cases
    // apart: 0 for the absent number, 0.4 had the fallback been used.
    EXPECT_EQ(framework::vmParseColor4F(map, "rgb", fallback), Color4F(0.1f, 0.2f, 0.3f, 0));
    EXPECT_EQ(framework::vmParseColor4F(map, "unset", fallback), fallback);
    EXPECT_EQ(framework::vmParseColor4F(map, "missing", fallback), fallback);
}

}  // namespace
