/*
 * Tests the check that lets a format string through only if it is short enough and holds nothing
 * but a limited number of plain integer conversions. The first test goes through accepted and
 * refused formats, the second reads the number of conversions reported back.
 */
#include "engine/base/FormatCheck.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(FormatCheckTest, BoundedIntegerFormatsHoldOnlyTheIntegersAllowed) {
    struct Case {
        const char* format;
        int maxConversions;
        std::size_t maxLength;
        bool accepted;
    };
    // The last pair pins the length limit: "bite_%d" has 7 characters, so it passes with 7 and
    // fails with 6. The limit applies to the format itself, not to the text it produces.
    const Case cases[] = {
        {"sounds/bite", 0, 64, true},    {"sounds/bite_%d", 0, 64, false},
        {"sounds/bite_%d", 1, 64, true}, {"bite_%d_%d", 1, 64, false},
        {"bite_%d_%d", 2, 64, true},     {"100%% bite_%03u", 1, 64, true},
        {"bite_%-4.2x%%", 1, 64, true},  {"bite_%s", 1, 64, false},
        {"bite_%n", 1, 64, false},       {"bite_%ld", 1, 64, false},
        {"bite_%*d", 1, 64, false},      {"bite_%1$d", 1, 64, false},
        {"bite_%100d", 1, 64, false},    {"bite_%.100d", 1, 64, false},
        {"bite_%", 1, 64, false},        {"bite_%d", 1, 7, true},
        {"bite_%d", 1, 6, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::isBoundedIntegerFormat(c.format, c.maxConversions, c.maxLength),
                  c.accepted)
            << c.format << " with " << c.maxConversions << " conversions in " << c.maxLength;
    }
}

TEST(FormatCheckTest, CountsTheIntegerConversionsOfASafeFormat) {
    const struct {
        const char* format;
        int conversions;
    } cases[] = {{"smoke", 0}, {"smoke_%02d.png", 1}, {"100%% %d of %u", 2}};
    for (const auto& c : cases) {
        // Starts at -1 so that the 0 expected for "smoke" proves the count was written. In the
        // last case "%%" is a literal percent sign, which leaves two conversions.
        int conversions = -1;
        ASSERT_TRUE(engine::isBoundedIntegerFormat(c.format, 2, 64, &conversions)) << c.format;
        EXPECT_EQ(conversions, c.conversions) << c.format;
    }
}

}  // namespace
