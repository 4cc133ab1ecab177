// Inputs on which the fuzz targets in fuzz/ found a fault in the framework's parsers.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Value.h"
#include "framework/settings/OJson.h"
#include "tests/framework/settings/LogCapture.h"

namespace {

using engine::Value;

class OJsonHugeNumberTest : public testsupport::LogCapture,
                            public ::testing::WithParamInterface<const char*> {};

// A number above the largest double but below 1e309 (which is already refused as too big)
// reads as NaN, as infinity or as an unrelated tiny number ("[9e308]" gives -2.78e-308),
// which then writes back as null or as the wrong number. Such a document should be refused
// like any other number that does not fit, giving the integer 0. Disabled until the JSON
// reader refuses them (found by fuzz_ojson_parse).
TEST_P(OJsonHugeNumberTest, DISABLED_DocumentIsRefused) {
    EXPECT_EQ(framework::OJson::parseString(GetParam()), Value(0)) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Inputs, OJsonHugeNumberTest,
                         ::testing::Values("[1,-2,6.2512,3.47758441e308,-2,3.477536556664266]",
                                           "[1.8e308]", "[2e308]", "[9e308]",
                                           "{\"a\":1.7976931348623159e308}"));

class OJsonTinyNumberTest : public testsupport::LogCapture,
                            public ::testing::WithParamInterface<const char*> {};

// A number below the smallest double should read as 0 (or the nearest tiny double), as
// "[1e-330]" does. Near the limit it reads as NaN instead ("[1e-324]"), and with twenty or
// more significant digits the reader's full-precision conversion reads outside its table of
// powers of ten, so the process dies with a segmentation fault. Disabled until the JSON reader
// converts such numbers safely: enabled now, it ends the test binary (found by
// fuzz_ojson_parse).
TEST_P(OJsonTinyNumberTest, DISABLED_ReadsAsZeroOrATinyDouble) {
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
