// The window's remembered size and full-screen choice: stored, written to the user-defaults
// file, read back by the next run, and bad stored values replaced by the default size.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/WindowPlacement.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/UserDefault.h"

namespace crumbleton {
namespace {

// Stores a window placement, ends the run by flushing and dropping the UserDefault singleton, and
// reads the placement back from the file as a new run would. Size and full-screen choice are
// judged apart: a size with a side outside 320 to 16384 is refused, while the choice that came
// with it is still taken. The log capture lives as long as each test, so that a test can demand
// either a warning or silence.
class WindowPlacementTest : public files_test::FilesFixture {
protected:
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // Writes the store and forgets it, as the end of a run does; the next use reads the file.
    static void endRun() {
        // The flush has to come first, since destroying the instance without it could lose the
        // values that the next read expects.
        ASSERT_TRUE(store()->flush());
        engine::UserDefault::destroyInstance();
    }
    files_test::LogCapture capture;
};

TEST_F(WindowPlacementTest, NothingStoredGivesTheDefaultWindowSilently) {
    const WindowPlacement placement = readWindowPlacement();
    EXPECT_EQ(placement.width, 1024);
    EXPECT_EQ(placement.height, 768);
    EXPECT_FALSE(placement.fullscreen);
    // A first run has no stored size, and that is not worth a warning, unlike the bad sizes below.
    EXPECT_TRUE(files_test::LogCapture::lines().empty());
}

TEST_F(WindowPlacementTest, AStoredPlacementSurvivesTheEndOfTheRun) {
    storeWindowPlacement({1280, 720, true});
    endRun();
    const WindowPlacement placement = readWindowPlacement();
    EXPECT_EQ(placement.width, 1280);
    EXPECT_EQ(placement.height, 720);
    EXPECT_TRUE(placement.fullscreen);

    // The range's own ends are accepted.
    storeWindowPlacement({320, 16384, false});
    endRun();
    const WindowPlacement ends = readWindowPlacement();
    EXPECT_EQ(ends.width, 320);
    EXPECT_EQ(ends.height, 16384);
    EXPECT_FALSE(ends.fullscreen);
}

TEST_F(WindowPlacementTest, StoringABadSizeKeepsTheEarlierOneButTakesTheFullScreenChoice) {
    storeWindowPlacement({1280, 720, false});
    // Neither 0 x 0 nor a width of 100000 fits the range, so 1280 x 720 stays. The full-screen
    // flag still goes from false to true, which shows that it is stored even when its size is
    // refused.
    storeWindowPlacement({0, 0, true});
    storeWindowPlacement({100000, 720, true});
    endRun();
    const WindowPlacement placement = readWindowPlacement();
    EXPECT_EQ(placement.width, 1280);
    EXPECT_EQ(placement.height, 720);
    EXPECT_TRUE(placement.fullscreen);
}

// A stored size (a side missing when empty) that must give way to the default.
struct BadSizeCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::optional<int> width;
    std::optional<int> height;
};

class WindowPlacementBadSizeTest : public WindowPlacementTest,
                                   public ::testing::WithParamInterface<BadSizeCase> {};

TEST_P(WindowPlacementBadSizeTest, BadStoredSizesGiveTheDefaultWithALogLine) {
    const BadSizeCase& c = GetParam();
    // Written under the raw keys because storeWindowPlacement would refuse these values before
    // they reached the store.
    if (c.width) {
        store()->setIntegerForKey("window-width", *c.width);
    }
    if (c.height) {
        store()->setIntegerForKey("window-height", *c.height);
    }
    store()->setBoolForKey("window-fullscreen", true);
    endRun();
    const WindowPlacement placement = readWindowPlacement();
    // One bad or missing side drops the whole size: with a width of 1024 and a height of 90000,
    // both sides come from the default, and the height is not cut to 16384.
    EXPECT_EQ(placement.width, 1024);
    EXPECT_EQ(placement.height, 768);
    EXPECT_TRUE(placement.fullscreen) << "the full-screen choice stands on its own";
    EXPECT_TRUE(files_test::LogCapture::contains("outside 320..16384"));
}

// 319 and 16385 lie one step outside the accepted ends. The last two cases store a good side
// alone, which still counts as a bad size and is logged, whereas storing neither side is silent.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowPlacementBadSizeTest,
                         ::testing::Values(BadSizeCase{"TooNarrow", 319, 768},
                                           BadSizeCase{"TooLow", 1024, 100},
                                           BadSizeCase{"TooWide", 16385, 768},
                                           BadSizeCase{"TooHigh", 1024, 90000},
                                           BadSizeCase{"Negative", -1024, -768},
                                           BadSizeCase{"OnlyWidth", 1024, std::nullopt},
                                           BadSizeCase{"OnlyHeight", std::nullopt, 768}),
                         [](const ::testing::TestParamInfo<BadSizeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(WindowPlacementTest, ASizeStoredAsTextIsNotTakenForOne) {
    // The store takes a string under a key that is later read as a number, so the reader has to
    // cope with text that holds no digits and fall back to the default.
    store()->setStringForKey("window-width", "wide");
    store()->setStringForKey("window-height", "tall");
    endRun();
    const WindowPlacement placement = readWindowPlacement();
    EXPECT_EQ(placement.width, 1024);
    EXPECT_EQ(placement.height, 768);
}

}  // namespace
}  // namespace crumbleton
