/*
 * Feeds layout custom properties to ModalPanelContent through onAssignCCBCustomProperty and checks
 * its answer, the values stored afterwards and the log. A table of PropertyCase rows covers
 * overlay colour, overlay opacity and refused input, and each row gets a content of its own, so no
 * assignment carries over to the next row. A separate test covers accepted durations and the
 * custom overlay flag. The fixture wraps log capture around each test, because rows that name no
 * log text require the log to be empty.
 */
#include "framework/ui/ModalPanelContent.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Color3B;
using engine::Value;
using framework::ModalPanelContent;

// A layout custom property and what the content makes of it.
struct PropertyCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* title;
    std::string name;
    Value value;
    bool taken;
    // The defaults here and for opacity are also what a new content starts with, so a row that
    // leaves them out asserts that the overlay was not changed.
    Color3B color = Color3B::BLACK;  ///< the overlay colour afterwards
    int opacity = 128;               ///< the overlay opacity afterwards
    const char* logLine = nullptr;   ///< a text the log must hold, if any
};

void PrintTo(const PropertyCase& scenario, std::ostream* out) {
    *out << scenario.title;
}

// Contents are autoreleased: the engine fixture drains the pool after each test.
class ModalPanelContentTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    // Capture starts after the engine is set up, so start-up messages cannot break the checks for
    // an empty log.
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        EngineTest::TearDown();
    }
};

class ModalPanelContentPropertyTest : public ModalPanelContentTest,
                                      public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(ModalPanelContentPropertyTest, TakesUsableValuesOnly) {
    const PropertyCase& scenario = GetParam();
    engine::RefPtr<ModalPanelContent> content = ModalPanelContent::create();
    EXPECT_EQ(content->onAssignCCBCustomProperty(content.get(), scenario.name, scenario.value),
              scenario.taken);
    EXPECT_EQ(content->getOverlayColor(), scenario.color);
    EXPECT_EQ(content->getOverlayOpacity(), scenario.opacity);
    // A refusal alone need not log: "-1;0;0" is turned down silently, while "20;1e999;0" must
    // leave a message about a non-finite number.
    if (scenario.logLine != nullptr) {
        EXPECT_TRUE(logged(scenario.logLine)) << "expected a log line with: " << scenario.logLine;
    } else {
        EXPECT_TRUE(lines().empty());
    }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Finite numbers are rounded and clamped to 0..255, so "300;-5;12.6" gives (255, 0, 13) and an
// opacity of 99.6 gives 100. A negative first number means no colour at all, whereas a negative
// second one is clamped to 0. 1e999 is beyond the range of a double, so it counts as non-finite
// and the whole colour is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ModalPanelContentPropertyTest,
    ::testing::Values(
        PropertyCase{"RedColour", "OverlayColor", Value("255;0;0"), true, Color3B::RED},
        PropertyCase{"NegativeFirstNumberIsNoColour", "OverlayColor", Value("-1;0;0"), false},
        PropertyCase{"EmptyTextIsNoColour", "OverlayColor", Value(""), false},
        PropertyCase{"ChannelsAreRoundedAndClamped", "OverlayColor", Value("300;-5;12.6"), true,
                     Color3B(255, 0, 13)},
        PropertyCase{"AHugeChannelIsRefused", "OverlayColor", Value("20;1e999;0"), false,
                     Color3B::BLACK, 128, "non-finite"},
        PropertyCase{"OpacityIsClampedAbove", "OverlayOpacity", Value(300), true, Color3B::BLACK,
                     255},
        PropertyCase{"OpacityIsClampedBelow", "OverlayOpacity", Value(-20), true, Color3B::BLACK,
                     0},
        PropertyCase{"OpacityIsRounded", "OverlayOpacity", Value(99.6), true, Color3B::BLACK, 100},
        PropertyCase{"NaNOpacityIsRefused", "OverlayOpacity", Value(kNaN), false, Color3B::BLACK,
                     128, "\"OverlayOpacity\" holds a non-finite number"},
        PropertyCase{"InfiniteOpacityIsRefused", "OverlayOpacity", Value(kInfinity), false,
                     Color3B::BLACK, 128, "non-finite"},
        PropertyCase{"NegativeDurationIsRefused", "AppearenceDuration", Value(-1.0), false,
                     Color3B::BLACK, 128, "appearance duration -1"},
        PropertyCase{"UnknownNameIsNotTaken", "Wobble", Value(3), false}),
    [](const ::testing::TestParamInfo<PropertyCase>& caseInfo) { return caseInfo.param.title; });

// Checks the starting values first, so that the later reads prove the assignments changed them:
// 1.0 to 0.6 and 0.25 to 0.1.
TEST_F(ModalPanelContentTest, TakesDurationsAndTheCustomOverlayFlag) {
    engine::RefPtr<ModalPanelContent> content = ModalPanelContent::create();
    EXPECT_TRUE(content->isCascadeOpacityEnabled());
    EXPECT_FLOAT_EQ(content->getAppearenceDuration(), 1.0f);
    EXPECT_FLOAT_EQ(content->getDisappearenceDuration(), 0.25f);
    EXPECT_TRUE(
        content->onAssignCCBCustomProperty(content.get(), "AppearenceDuration", Value(0.6)));
    // A number given as text is converted as well, here "0.1".
    EXPECT_TRUE(
        content->onAssignCCBCustomProperty(content.get(), "DisappearenceDuration", Value("0.1")));
    EXPECT_TRUE(content->onAssignCCBCustomProperty(content.get(), "CustomOverlay", Value(true)));
    EXPECT_FLOAT_EQ(content->getAppearenceDuration(), 0.6f);
    EXPECT_FLOAT_EQ(content->getDisappearenceDuration(), 0.1f);
    EXPECT_TRUE(content->getCustomOverlay());
}

}  // namespace
