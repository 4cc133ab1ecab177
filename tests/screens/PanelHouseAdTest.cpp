// The house-ad panel as the game shows it: the house provider presents a cached picture, the
// on-present callback builds the panel from its layout and pushes it on the menu controller's
// modal container. Drawn on the SDL software renderer and saved for people to look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/platform/Device.h"
#include "engine/textures/TextureCache.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "framework/ads/APHouse.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/HouseAd.h"
#include "framework/ads/PanelBackground.h"
#include "framework/ads/PanelHouseAd.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/FakePlugin.h"
#include "framework/services/NativeHelper.h"
#include "framework/settings/DiskCache.h"
#include "framework/settings/OJson.h"
#include "framework/ui/ModalPanelContainer.h"
#include "screens/MenuController.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using engine::RefPtr;
using framework::APHouse;
using framework::HouseAd;
using framework::PanelHouseAd;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The `<size>` goes into the provider's data as it stands. The cache keys are made from the same
// text with a real size in its place.
constexpr const char* kPictureUrl = "http://127.0.0.1:8737/house_ads/bakery_<size>.png";
constexpr const char* kLink = "https://crumbleton.example.org/bakery";

// Adds the three channels and leaves out alpha, so black gives 0 and white 765. The limit of 200
// used below is an average of about 67 per channel.
int brightness(const engine::Color4B& colour) {
    return colour.r + colour.g + colour.b;
}

using screenstest::analyticsPlugin;
using screenstest::nativePlugin;

class PanelHouseAdTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        // Opened before the base fixture and attached to the director after it. A failed ASSERT
        // here leaves SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(target.open(kScreenWidth, kScreenHeight, "house ad"));
        PopupTest::SetUp();
        target.attachToDirector();
        screenstest::useServiceFakes();
        engine::Device::setCurrentLanguageCode("en");
        // The cache is shared by the process, so it is dropped before and after each test and none
        // works with the instance of another.
        HouseAd::destroyCache();
    }
    void TearDown() override {
        controller()->getModalPanelContainer()->dismiss(false, true);
        provider = nullptr;
        HouseAd::destroyCache();
        framework::PanelBackground::setBorderFrame(nullptr);
        PopupTest::TearDown();
        target.close();
    }

    static crumbleton::MenuController* controller() {
        return crumbleton::MenuController::getInstance();
    }

    // The house provider as the application sets it up, with the generated pictures of every
    // size already in the picture cache (as after earlier downloads).
    void setUpProvider() {
        provider = APHouse::create();
        // Stands in for the application's callback. Its result tells the provider whether an ad
        // came up: when the layout cannot be loaded it is false, and the provider must not report
        // the ad as shown.
        provider->setOnPresentHouseAd([this](const std::string& url, engine::Texture2D* texture) {
            PanelHouseAd* panel = PanelHouseAd::createFromCCBI();
            if (!panel) {
                return false;
            }
            panel->setUrl(url);
            panel->setBannerTexture(texture);
            controller()->pushModalPanel(panel, true);
            // Set after the push, so a null `shown` tells a test that no panel came up.
            shown = panel;
            return true;
        });
        // Gives the provider a single set, "promo", for the language that SetUp chose. Its one
        // picture exists in four sizes, from which the provider picks by the window.
        provider->reloadData(framework::OJson::parseString(
                                 std::string(R"({"house":{"promo":{"en":[{"image_url":")") +
                                 kPictureUrl + R"(","url":")" + kLink +
                                 R"(","sizes":["320x480","480x320","768x1024","1024x768"]}]}}})")
                                 .asValueMap());
        // An ASSERT in a helper leaves the helper alone; the calling test still goes on to its own
        // checks.
        ASSERT_EQ(provider->getHouseAdSets().size(), 1u);
        for (const char* size : {"320x480", "480x320", "768x1024", "1024x768"}) {
            const std::string pictureFile =
                std::string(CRUMBLETON_ASSETS_DIR) + "/images/hd/house_ads/bakery_" + size + ".png";
            const std::string bytes = files_test::readFile(pictureFile);
            ASSERT_FALSE(bytes.empty()) << pictureFile;
            std::string url = kPictureUrl;
            // Replaces the six characters of `<size>`, so the key for 480x320 ends in
            // bakery_480x320.png. The provider then finds the picture in the cache and needs no
            // download.
            url.replace(url.find("<size>"), 6, size);
            ASSERT_TRUE(HouseAd::getCache()->setItemData(url, bytes.data(), bytes.size(), true));
        }
    }

    // Preloads and presents the set "promo"; true when the panel came up.
    bool present() {
        // Whether the ad is loaded is asked straight after the preload, with no frame in between;
        // this works because the pictures are already cached. The && chain stops at the first
        // failure, so an ad that is not loaded is never presented.
        const bool preloaded =
            provider->preloadAd(framework::kAdProviderAdTypeInterstitial, "promo", false, 1,
                                engine::Size(), engine::Vec4());
        return preloaded && provider->isAdLoaded("promo") &&
               provider->presentAd(framework::kAdProviderAdTypeInterstitial, "promo");
    }

    // The content size is in the node's own coordinates, so the middle of a 40 x 20 node is the
    // local point (20, 10). Taps and pixel lookups need it in world space.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }

    // Declared before the two references below and so destroyed after them.
    testsupport::OffscreenSdlTarget target;
    RefPtr<APHouse> provider;
    RefPtr<PanelHouseAd> shown;
};

TEST_F(PanelHouseAdTest, ShowsThePictureFramedWithTheCloseCandyAtItsCorner) {
    setUpProvider();
    ASSERT_TRUE(present());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getContainer(), controller()->getModalPanelContainer());
    EXPECT_EQ(shown->getUrl(), kLink);
    run(1.2f);

    // The 480 x 320 picture (the largest landscape one inside the window) in 70 % of the
    // 1024 x 768 window less the frame: as wide as allowed.
    const float fittedWidth = 0.7f * kScreenWidth - 10.0f;
    // The width is 0.7 x 1024 - 10 = 706.8, which makes the height 471.2. The height could be up
    // to 0.7 x 768 - 10 = 527.6, so the width is the limit that counts.
    const float fittedHeight = fittedWidth * 320.0f / 480.0f;
    EXPECT_NEAR(shown->getContentSize().width, fittedWidth + 10.0f, 0.01f);
    EXPECT_NEAR(shown->getContentSize().height, fittedHeight + 10.0f, 0.01f);
    EXPECT_NEAR(shown->getBanner()->getBoundingBox().size.width, fittedWidth, 0.01f);
    // The 10 points taken off above are 5 of frame on each side, which puts the picture's corner
    // at (5, 5) while the border spans the whole panel.
    EXPECT_EQ(shown->getBanner()->getPosition(), engine::Vec2(5.0f, 5.0f));
    EXPECT_EQ(shown->getBorder()->getContentSize(), shown->getContentSize());
    // The close candy keeps the layout's place, 6 points in from the top-right corner.
    const engine::Vec2 close = shown->getCloseButton()->getPosition();
    EXPECT_NEAR(close.x, shown->getContentSize().width - 6.0f, 0.01f);
    EXPECT_NEAR(close.y, shown->getContentSize().height - 6.0f, 0.01f);

    const engine::Image image = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(image, "house_ad_panel");
    const engine::Color4B outside = sdltest::pixelUnder(image, engine::Vec2(10.0f, 10.0f));
    EXPECT_LT(brightness(outside), 200) << "the screen around the panel is dimmed";
    const engine::Rect banner = shown->getBanner()->getBoundingBox();
    // The picture's box is given in the coordinates of its parent, so the panel converts it, not
    // the picture. The sample points add fractions of the box to this world position.
    const engine::Vec2 origin = shown->convertToWorldSpace(banner.origin);
    // The picture's awning (bubblegum pink) near its top-left, its counter (caramel) below.
    const engine::Color4B awning = sdltest::pixelUnder(
        image,
        engine::Vec2(origin.x + 0.06f * banner.size.width, origin.y + 0.97f * banner.size.height));
    EXPECT_GT(awning.r, 200);
    EXPECT_LT(awning.g, 160);
    const engine::Color4B counter = sdltest::pixelUnder(
        image,
        engine::Vec2(origin.x + 0.1f * banner.size.width, origin.y + 0.05f * banner.size.height));
    EXPECT_GT(counter.r, counter.b + 60) << "the counter is warm wood";
    // The frame lies around the picture: just outside its left edge the milk-chocolate rim.
    const engine::Color4B rim = sdltest::pixelUnder(
        image, engine::Vec2(origin.x - 7.0f, origin.y + banner.size.height / 2));
    EXPECT_NE(rim, outside) << "no frame around the picture";
    EXPECT_NE(sdltest::pixelUnder(image, worldCentre(shown->getCloseButton())), awning)
        << "the close candy is drawn";
}

TEST_F(PanelHouseAdTest, APortraitPictureKeepsItsShape) {
    setUpProvider();
    // Taller than wide, so a portrait picture is chosen. It has to be set before present(), which
    // both loads and shows the ad.
    engine::Director::getInstance()->setFrameSize(engine::Size(600, 800));
    ASSERT_TRUE(present());
    // The scene is still 768 high, so the picture may be 0.7 x 768 - 10 = 527.6 high. At 320 to
    // 480 that makes it about 351.7 wide, well inside the width limit, so here the height decides.
    const float fittedHeight = 0.7f * kScreenHeight - 10.0f;
    EXPECT_NEAR(shown->getBanner()->getBoundingBox().size.height, fittedHeight, 0.01f);
    EXPECT_NEAR(shown->getBanner()->getBoundingBox().size.width, fittedHeight * 320.0f / 480.0f,
                0.01f);
}

TEST_F(PanelHouseAdTest, TappingThePictureOpensTheLinkClosesAndLogs) {
    setUpProvider();
    ASSERT_TRUE(present());
    run(1.2f);
    screenstest::tapAt(0, worldCentre(shown->getBanner()));
    // Read right after the tap, before the closing animation runs: the link and the event must not
    // wait for the panel to go.
    const auto opened = nativePlugin().callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].string(), kLink);
    const auto events = analyticsPlugin().callsOf("logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "open_house_ad");
    EXPECT_EQ(events[0].map(1).at("category"), "application");
    run(0.6f);
    // The container leaves the scene with its last panel, so a missing parent is how these tests
    // recognise a closed ad.
    EXPECT_EQ(controller()->getModalPanelContainer()->getParent(), nullptr) << "still shown";
}

TEST_F(PanelHouseAdTest, TheBackKeyAndTheCloseCandyCloseWithoutOpening) {
    setUpProvider();
    // Both ways use the same provider, so the second pass also shows that an ad can be loaded and
    // presented again after it was closed.
    for (const bool useBackKey : {true, false}) {
        ASSERT_TRUE(present());
        run(1.2f);
        // Without this the check after closing would also pass for a panel that never appeared.
        ASSERT_NE(controller()->getModalPanelContainer()->getParent(), nullptr);
        if (useBackKey) {
            pressBack();
        } else {
            screenstest::tapAt(0, worldCentre(shown->getCloseButton()));
        }
        run(0.6f);
        EXPECT_EQ(controller()->getModalPanelContainer()->getParent(), nullptr)
            << (useBackKey ? "back key" : "close candy");
        EXPECT_TRUE(nativePlugin().callsOf("openURL").empty());
        shown = nullptr;
    }
}

TEST_F(PanelHouseAdTest, AMissingLayoutGivesNoPanelAndNoShownAd) {
    setUpProvider();
    // Narrowed only after setUpProvider() has filled the cache, so the picture still loads and the
    // layout is what cannot be found.
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    int shownCount = 0;
    provider->getOnChangeState().add(
        "test",
        [&shownCount](framework::AdProvider*, framework::AdResult result, const std::string&) {
            // The comparison adds 1 for a shown result and 0 for any other.
            shownCount += result == framework::kAdResultShown;
        });
    EXPECT_FALSE(present());
    EXPECT_EQ(shownCount, 0);
    EXPECT_FALSE(shown);
    // A failed preload would make present() false as well; the message ties the failure to the
    // panel.
    EXPECT_TRUE(logged("House ad panel"));
}

}  // namespace
