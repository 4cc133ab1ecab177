/*
 * Checks how a set turns a printf-style mask and an index range into file names, and how it
 * reports masks, ranges and map values it cannot use. Sets are built directly or from a
 * `ValueMap`, then compared by name, getter or problem text. The tests that draw at random seed
 * the process-wide `lrand48` generator themselves, so results repeat from run to run. Collected
 * log lines tell a silent default from a reported one, and loops that look for a message clear the
 * lines before each case.
 */
#include "framework/sound/EffectsSet.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "support/LogCapture.h"

namespace {

using engine::Value;
using engine::ValueMap;
using framework::EffectsSet;

constexpr std::uint32_t kMaxUint32 = std::numeric_limits<std::uint32_t>::max();

class EffectsSetTest : public testsupport::LogCapture {};

// Forty draws are taken first and the generator is then seeded again, so the set meets the same
// numbers. One extra or missing `lrand48` call inside `getRandomFileName` would shift the sequence
// and fail the comparison.
TEST_F(EffectsSetTest, RandomFilesFollowTheSeededDrawSequence) {
    const EffectsSet set("sounds/bite_%02d", 5, 7);
    srand48(20240601);
    std::vector<long> draws;
    for (int i = 0; i < 40; ++i) {
        draws.push_back(lrand48());
    }
    srand48(20240601);
    std::set<std::string> seen;
    for (const long draw : draws) {
        // Indices 5 to 7 make three files: a draw of 10 gives 5 + 10 % 3 = 6, so "sounds/bite_06".
        // The zero written here is the padding of `%02d`, correct only while the indices have one
        // digit.
        const std::string expected = "sounds/bite_0" + std::to_string(5 + draw % 3);
        const std::string name = set.getRandomFileName();
        ASSERT_EQ(name, expected) << "one draw per choice, taken modulo the three files";
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 3u) << "every file of the set comes up";
}

TEST_F(EffectsSetTest, ASingleIndexOrAPlainMaskAlwaysNamesTheSameFile) {
    struct Case {
        EffectsSet set;
        const char* name;
    };
    // A mask without a conversion gives the same name for every index, so the range 1 to 9 changes
    // nothing. `%%` prints one percent sign and does not count as a conversion. The last case uses
    // the constructor that takes the tag first.
    const Case cases[] = {
        {EffectsSet("sounds/bite_%d", 2, 2), "sounds/bite_2"},
        {EffectsSet("music/game_wheel.mp3", 1, 1), "music/game_wheel.mp3"},
        {EffectsSet("music/game_wheel.mp3", 1, 9), "music/game_wheel.mp3"},
        {EffectsSet(7, "100%% sounds/x%d", 0, 0), "100% sounds/x0"},
    };
    srand48(3);
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(c.set.getRandomFileName(), c.name) << c.set.describe();
        }
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(EffectsSetTest, ReadsItsKeysFromAValueMap) {
    // A whole number stored as a double, such as 3.0, is accepted for an index, and the tag may be
    // negative.
    const EffectsSet full(ValueMap{{"fileNameMask", Value("sounds/bite_%d")},
                                   {"minIndex", Value(1)},
                                   {"maxIndex", Value(3.0)},
                                   {"tag", Value(-4)}});
    EXPECT_EQ(full.getFileNameMask(), "sounds/bite_%d");
    EXPECT_EQ(full.getMinIndex(), 1u);
    EXPECT_EQ(full.getMaxIndex(), 3u);
    EXPECT_EQ(full.getTag(), -4);
    EXPECT_TRUE(lines().empty());

    const EffectsSet empty{ValueMap{}};
    EXPECT_EQ(empty.getFileNameMask(), "");
    EXPECT_EQ(empty.getMinIndex(), 0u);
    EXPECT_EQ(empty.getMaxIndex(), 0u);
    EXPECT_EQ(empty.getTag(), 0);
    EXPECT_TRUE(lines().empty()) << "missing keys take their defaults silently";

    // 4294967295 does not fit a signed 32-bit int but is exact as a double, so the value must
    // survive the conversion without being clamped or wrapped.
    const EffectsSet large(ValueMap{{"maxIndex", Value(4294967295.0)}});
    EXPECT_EQ(large.getMaxIndex(), kMaxUint32);
}

TEST_F(EffectsSetTest, AKeyOfTheWrongKindIsLoggedAndReadAsItsDefault) {
    struct Case {
        const char* key;
        Value value;
    };
    // Nothing is coerced: "2" does not become 2 and true does not become 1. 2.5 has a fraction,
    // 4294967296.0 is one past the largest 32-bit value, and 1e300 and NaN fit no integer, so each
    // must be caught before a cast.
    const Case cases[] = {
        {"fileNameMask", Value(12)},
        {"fileNameMask", Value(ValueMap{})},
        {"minIndex", Value(-1)},
        {"minIndex", Value("2")},
        {"maxIndex", Value(2.5)},
        {"maxIndex", Value(4294967296.0)},
        {"maxIndex", Value(true)},
        {"tag", Value(1e300)},
        {"tag", Value(std::numeric_limits<double>::quiet_NaN())},
    };
    for (const Case& c : cases) {
        lines().clear();
        // Every case starts from four good keys and spoils one, so the other getters also show
        // that a bad value leaves its neighbours alone.
        ValueMap map{{"fileNameMask", Value("s_%d")},
                     {"minIndex", Value(1)},
                     {"maxIndex", Value(2)},
                     {"tag", Value(3)}};
        map[c.key] = c.value;
        const EffectsSet set(map);
        const std::string key = c.key;
        EXPECT_EQ(set.getFileNameMask(), key == "fileNameMask" ? "" : "s_%d") << key;
        EXPECT_EQ(set.getMinIndex(), key == "minIndex" ? 0u : 1u) << key;
        EXPECT_EQ(set.getMaxIndex(), key == "maxIndex" ? 0u : 2u) << key;
        EXPECT_EQ(set.getTag(), key == "tag" ? 0 : 3) << key;
        EXPECT_TRUE(logged("\"" + key + "\"")) << key << " " << c.value.getDescription();
    }
}

TEST_F(EffectsSetTest, UnusableSetsNameTheirProblemAndGiveNoFile) {
    struct Case {
        EffectsSet set;
        const char* problem;
    };
    // An integer passed to `%s` would be read as a pointer, `%n` writes to memory, `%ld` expects a
    // wider argument and `%999d` yields a huge name; all share one message, as does a mask one
    // character too long. The limit of 1000 is on the number of files, not on the index: 0 to 1000
    // is 1001 files.
    const Case cases[] = {
        {EffectsSet(), "no file-name mask"},
        {EffectsSet("sounds/%s", 1, 2), "at most one integer conversion"},
        {EffectsSet("sounds/%n%d", 1, 2), "at most one integer conversion"},
        {EffectsSet("sounds/%d_%d", 1, 2), "at most one integer conversion"},
        {EffectsSet("sounds/%ld", 1, 2), "at most one integer conversion"},
        {EffectsSet("sounds/%999d", 1, 2), "at most one integer conversion"},
        {EffectsSet(std::string(EffectsSet::kMaxMaskLength + 1, 'x'), 1, 1),
         "at most one integer conversion"},
        {EffectsSet("sounds/bite_%d", 3, 1), "first index is above its last"},
        {EffectsSet("sounds/bite_%d", 0, kMaxUint32), "above 2147483647"},
        {EffectsSet("sounds/bite_%u", 2147483648u, 2147483650u), "above 2147483647"},
        {EffectsSet("sounds/bite_%d", 1, 1001), "more than 1000 files"},
        {EffectsSet("sounds/bite_%d", 0, 1000), "more than 1000 files"},
    };
    for (const Case& c : cases) {
        lines().clear();
        EXPECT_NE(c.set.findProblem().find(c.problem), std::string::npos)
            << c.set.describe() << ": " << c.set.findProblem();
        EXPECT_EQ(c.set.getRandomFileName(), "") << c.set.describe();
        EXPECT_TRUE(logged(c.problem)) << c.set.describe();
    }
    // Both ranges sit exactly on a limit and must pass: 1 to 1000 is 1000 files, and so is
    // 2147482648 to 2147483647, which also ends on the highest index allowed.
    EXPECT_EQ(EffectsSet("sounds/bite_%d", 1, 1000).findProblem(), "");
    EXPECT_EQ(EffectsSet("s_%d", 2147483647u - 999, 2147483647u).findProblem(), "");
}

TEST_F(EffectsSetTest, FileCountsAreTakenInSixtyFourBits) {
    // In 32 bits, 4294967295 - 0 + 1 would wrap to 0 and make the largest range look empty. A
    // reversed range counts as 0 files instead of wrapping to a huge number.
    EXPECT_EQ(EffectsSet("s_%d", 0, kMaxUint32).getFileCount(), 4294967296ull);
    EXPECT_EQ(EffectsSet("s_%d", 1, 3).getFileCount(), 3u);
    EXPECT_EQ(EffectsSet("s_%d", 3, 1).getFileCount(), 0u);
}

TEST_F(EffectsSetTest, FileNamesFillTheMaskOnlyWhenItIsSafe) {
    // The index is not held to the range of the set: 12 is filled in although the set covers 1 to
    // 3.
    EXPECT_EQ(EffectsSet("sounds/bite_%d", 1, 3).getFileName(12), "sounds/bite_12");
    EXPECT_EQ(EffectsSet("sounds/bite_%s", 1, 3).getFileName(1), "");
    EXPECT_TRUE(logged("at most one integer conversion"));
    // `%u` could print this index, yet the limit of 2147483647 holds whatever the conversion is.
    EXPECT_EQ(EffectsSet("sounds/bite_%u", 1, 3).getFileName(2147483648u), "");
    EXPECT_TRUE(logged("is above 2147483647"));
}

}  // namespace
