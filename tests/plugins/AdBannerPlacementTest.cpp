// Where the sandbox network's banners go: the ads positions, pixel sizes and margins turned
// back into design points, and one banner per place.

#include <gtest/gtest.h>

#include "DesktopAdNetworkTestSupport.h"
#include "plugins/desktop/AdBannerPlacement.h"
#include "plugins/desktop/AdNetworkRequest.h"

namespace {

using adtest::kFrame;
using adtest::Outcomes;
using plugins::AdBannerSlot;
using plugins::AdMarginsPixels;
using plugins::AdNetworkDialect;
using plugins::DesktopAdNetworkPlugin;

// The screen in design points. The expected frames show y growing upwards: a bottom banner has y
// 0, and a top one of height 44 has y 768 - 44 = 724.
const engine::Rect kScreen(0.0f, 0.0f, 1024.0f, 768.0f);

struct FrameCase {
    const char* name;
    int position;
    // Size and margins are in pixels, while `expected` is in design points; `pointsPerPixel`
    // converts between them for each axis.
    engine::Size sizePixels;
    // The order is top, right, bottom, left: {10, 0, 20, 30} moves a bottom left banner to x 30
    // and y 20, so only the margins of the edges it touches count.
    AdMarginsPixels margins;
    engine::Vec2 pointsPerPixel;
    engine::Rect expected;
};

TEST(AdBannerPlacementTest, EachPositionPlacesTheBannerAgainstItsEdges) {
    const engine::Size size(470.0f, 44.0f);
    // Centred banners start at (1024 - 470) / 2 = 277 and right ones at 1024 - 470 = 554. In the
    // retina case, 1200 × 112.8 pixels become 600 × 56.4 points, which gives x 212 and y 711.6.
    // Too wide a banner is cut to the screen's 1024, and a top margin of 900 stops at y 0.
    const FrameCase cases[] = {
        {"default", 0, size, {}, {1, 1}, {277, 0, 470, 44}},
        {"bottom centre", 1, size, {}, {1, 1}, {277, 0, 470, 44}},
        {"bottom left", 2, size, {}, {1, 1}, {0, 0, 470, 44}},
        {"bottom right", 3, size, {}, {1, 1}, {554, 0, 470, 44}},
        {"top centre", 4, size, {}, {1, 1}, {277, 724, 470, 44}},
        {"top left", 5, size, {}, {1, 1}, {0, 724, 470, 44}},
        {"top right", 6, size, {}, {1, 1}, {554, 724, 470, 44}},
        // Pixels of a window twice the design size are half points.
        {"retina pixels", 4, {1200, 112.8f}, {}, {0.5f, 0.5f}, {212, 711.6f, 600, 56.4f}},
        {"margins move it inwards", 2, size, {10, 0, 20, 30}, {1, 1}, {30, 20, 470, 44}},
        {"top margin", 6, size, {8, 4, 0, 0}, {1, 1}, {550, 716, 470, 44}},
        {"no size: the default banner", 1, {0, 0}, {}, {1, 1}, {277, 0, 470, 44.18f}},
        {"wider than the screen", 1, {2000, 50}, {}, {1, 1}, {0, 0, 1024, 50}},
        {"margins cannot push it off", 4, size, {900, 0, 0, 0}, {1, 1}, {277, 0, 470, 44}},
    };
    for (const FrameCase& c : cases) {
        AdBannerSlot slot = AdBannerSlot::kTopLeft;
        EXPECT_TRUE(plugins::adBannerSlotOfPosition(c.position, slot)) << c.name;
        const engine::Rect frame =
            plugins::adBannerFrame(slot, c.sizePixels, c.margins, c.pointsPerPixel, kScreen);
        EXPECT_NEAR(frame.origin.x, c.expected.origin.x, 0.01f) << c.name;
        EXPECT_NEAR(frame.origin.y, c.expected.origin.y, 0.01f) << c.name;
        EXPECT_NEAR(frame.size.width, c.expected.size.width, 0.01f) << c.name;
        EXPECT_NEAR(frame.size.height, c.expected.size.height, 0.01f) << c.name;
    }
    AdBannerSlot slot = AdBannerSlot::kTopLeft;
    // Positions outside 0 to 6 return false but still write a usable slot, bottom centre, so a
    // caller that ignores the result gets a defined place.
    EXPECT_FALSE(plugins::adBannerSlotOfPosition(7, slot));
    EXPECT_EQ(slot, AdBannerSlot::kBottomCentre);
    EXPECT_FALSE(plugins::adBannerSlotOfPosition(-1, slot));
}

// Sizes and margins are numbers the plugin reads itself: anything but a finite, non-negative
// number counts as 0 (and a banner without a size gets the default one).
TEST(AdNetworkRequestTest, ABannersNumbersThatAreNotSizesCountAsZero) {
    const struct {
        const char* text;
        float pixels;
    } cases[] = {{"470.000000", 470.0f}, {"44.5", 44.5f}, {"", 0.0f},     {"abc", 0.0f},
                 {"12px", 0.0f},         {"-5", 0.0f},    {"nan", 0.0f},  {"inf", 0.0f},
                 {"1e300", 0.0f}};
    // The whole text has to be a number, so "12px" does not count as 12, and 1e300 is finite as a
    // double but too large for a float. The same text is used for a width and a margin, as both
    // must follow one rule.
    for (const auto& c : cases) {
        engine::PluginStringMap map = adtest::adMobMap("preload", "banner", "u");
        map["Width"] = c.text;
        map["MarginLeft"] = c.text;
        const auto request = plugins::AdNetworkRequest::read(AdNetworkDialect::kAdMob, map);
        EXPECT_EQ(request.sizePixels.width, c.pixels) << c.text;
        EXPECT_EQ(request.marginsPixels.left, c.pixels) << c.text;
    }
}

class BannerPlacesTest : public adtest::AdNetworkTest {
protected:
    void loadBanner(DesktopAdNetworkPlugin* plugin, const char* unit, int position) {
        plugin->showAds(adtest::adMobBannerPreload(unit), position);
        // Half a second and a frame give the preload time to finish, so that a present right after
        // it finds a loaded banner.
        run(0.5f + kFrame);
    }
    // Position 0 stands for a present that names no place of its own.
    void presentBanner(DesktopAdNetworkPlugin* plugin, const char* unit, int position = 0) {
        plugin->showAds(adtest::adMobMap("present", "banner", unit), position);
        run(kFrame);
    }
};

// A present without a position of its own shows the banner where its preload asked.
TEST_F(BannerPlacesTest, APresentAtPositionZeroUsesThePreloadsPosition) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob);
    loadBanner(plugin, "main", 4);
    presentBanner(plugin, "main");
    ASSERT_NE(plugin->getBanner("main"), nullptr);
    const engine::Rect box = plugin->getBanner("main")->getBoundingBox();
    // Preloaded at 4, top centre, the banner must touch the upper edge and be centred. Had the 0
    // been taken as a position, it would sit at the bottom.
    EXPECT_FLOAT_EQ(box.getMaxY(), 768.0f);
    EXPECT_NEAR(box.getMidX(), 512.0f, 0.01f);
}

// A banner shown at a place that shows one replaces it (which reports "dismissed"); banners at
// other places stay; the same ad unit shown elsewhere moves; hiding names the unit.
TEST_F(BannerPlacesTest, OneBannerPerPlaceAndPerAdUnit) {
    DesktopAdNetworkPlugin* plugin = makePlugin(AdNetworkDialect::kAdMob);
    for (const char* unit : {"a", "b", "c"}) {
        loadBanner(plugin, unit, 1);
    }
    presentBanner(plugin, "a", 1);
    // All three units were preloaded for position 1, so a position given by the present wins over
    // the one from the preload.
    presentBanner(plugin, "b", 4);
    // Taking the outcomes empties the record, so the next comparison sees only what showing c
    // causes.
    take();
    presentBanner(plugin, "c", 1);
    // The order is part of the check: the old banner reports its end before the new one reports
    // its start.
    EXPECT_EQ(take(), (Outcomes{{DesktopAdNetworkPlugin::kCodeDismissed, "a"},
                                {DesktopAdNetworkPlugin::kCodeStarted, "c"},
                                {DesktopAdNetworkPlugin::kCodeShown, "c"}}));
    EXPECT_EQ(plugin->getBanner("a"), nullptr);
    EXPECT_NE(plugin->getBanner("b"), nullptr);
    EXPECT_NE(plugin->getBanner("c"), nullptr);
    // The overlay is counted as well, since a replaced banner could be gone from the plugin's list
    // and still be drawn.
    EXPECT_EQ(overlayChildren(), 2u);

    // Unit b is already showing at the top. Loading it again for bottom left and presenting it
    // without a position must move that banner, so the count stays 2.
    loadBanner(plugin, "b", 2);
    presentBanner(plugin, "b");
    EXPECT_EQ(plugin->getBannerCount(), 2u) << "the unit b shows twice";
    EXPECT_FLOAT_EQ(plugin->getBanner("b")->getBoundingBox().getMinX(), 0.0f);
    EXPECT_EQ(overlayChildren(), 2u);
    take();

    // Hiding a unit that shows nothing must report nothing, so the single outcome below belongs to
    // c, and b stays on the overlay.
    plugin->hideAds({{"AdType", "banner"}, {"AdUnit", "nobody"}});
    plugin->hideAds({{"AdType", "banner"}, {"AdUnit", "c"}});
    run(kFrame);
    EXPECT_EQ(take(), (Outcomes{{DesktopAdNetworkPlugin::kCodeDismissed, "c"}}));
    EXPECT_EQ(plugin->getBanner("c"), nullptr);
    EXPECT_EQ(overlayChildren(), 1u);
}

}  // namespace
