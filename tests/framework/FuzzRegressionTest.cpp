// Inputs on which the fuzz targets in fuzz/ found a fault in the framework's parsers.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Value.h"
#include "framework/settings/OJson.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Value;

class OJsonHugeNumberTest : public testsupport::LogCapture,
                            public ::testing::WithParamInterface<const char*> {};

// A number above the largest double is refused like any other number that does not fit,
// giving the integer 0. The reader's own conversion read these as NaN, infinity or an
// unrelated tiny number ("[9e308]" gave -2.78e-308) (found by fuzz_ojson_parse).
TEST_P(OJsonHugeNumberTest, DocumentIsRefused) {
    EXPECT_EQ(framework::OJson::parseString(GetParam()), Value(0)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Inputs, OJsonHugeNumberTest,
                         ::testing::Values("[1,-2,6.2512,3.47758441e308,-2,3.477536556664266]",
                                           "[1.8e308]", "[2e308]", "[9e308]",
                                           "{\"a\":1.7976931348623159e308}"));

class OJsonTinyNumberTest : public testsupport::LogCapture,
                            public ::testing::WithParamInterface<const char*> {};

// A number below the smallest double reads as 0 (or the nearest tiny double). The reader's
// own full-precision conversion read some of these as NaN ("[1e-324]") and, with twenty or
// more significant digits, read outside its table of powers of ten and crashed (found by
// fuzz_ojson_parse).
TEST_P(OJsonTinyNumberTest, ReadsAsZeroOrATinyDouble) {
    const std::string text = std::string("[") + GetParam() + "]";
    const Value parsed = framework::OJson::parseString(text);
    ASSERT_EQ(parsed.getType(), Value::Type::VECTOR) << text;
    ASSERT_EQ(parsed.asValueVector().size(), 1U);
    EXPECT_GE(parsed.asValueVector()[0].asDouble(), 0.0) << text;
    EXPECT_LT(parsed.asValueVector()[0].asDouble(), 1e-300) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OJsonTinyNumberTest,
    ::testing::Values("1e-324", "949662965e-333", "9933999.1435055e-331",
                      "1.0000000000000000001e-330",
                      "1.00000000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000001e-400",
                      "4334598591038566.749285911591038540737095516165893967550116589916165893"
                      "709551610000000000000016811e-400"));

}  // namespace
