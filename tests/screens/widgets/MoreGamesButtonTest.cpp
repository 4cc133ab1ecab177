/*
 * Taps the jar button in the top left corner and follows the tap through the store helper's link
 * to the openURL call recorded by the fake native plugin, and to the event recorded by the fake
 * analytics. The current store decides the link, so tests choose the store first and then tap or
 * call openMoreGames. The store and the fake's answer outlive a single test, which is why the
 * fixture puts both back.
 */
#include "screens/widgets/MoreGamesButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../PopupScreenshotSupport.h"
#include "../ServiceFakes.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/StoreHelper.h"

namespace {

using crumbleton::MoreGamesButton;
using framework::StoreHelper;
using screenstest::centreOf;

// The jar on the fixture's running scene, with the store helper set up as the game does.
class MoreGamesButtonTest : public screenstest::PopupTest {
protected:
    // The fakes go in before the store helper is initialized and the button is created, so that
    // both work against them from the start.
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        StoreHelper::getInstance()->initialize("com.quorvel.crumbleton", "1234", "quorvel",
                                               "Quorvel", "", "",
                                               framework::build::kDefaultUrl);
        button = MoreGamesButton::create();
        ASSERT_TRUE(button);
        // With the anchor at the top left, the position is that corner of the box: its left edge
        // lies at 0 and its top at 768, as the corner test expects.
        button->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        button->setPosition(engine::Vec2(0.0f, 768.0f));
        scene->addChild(button.get());
        run(0.1f);
    }
    // The last test leaves a store selected and may have changed the answer to openURL; without
    // this reset later tests would inherit them. The button reference is dropped before the base
    // class takes its own setup down.
    void TearDown() override {
        StoreHelper::setCurrentStore(StoreHelper::kStoreUnknown);
        screenstest::nativePlugin().answerBool("openURL", true);
        button = nullptr;
        PopupTest::TearDown();
    }

    // Collects the first argument of each recorded openURL call, in the order of the calls.
    static std::vector<std::string> openedUrls() {
        std::vector<std::string> urls;
        for (const servicestest::RecordedCall& call :
             screenstest::nativePlugin().callsOf("openURL")) {
            urls.push_back(call.string(0));
        }
        return urls;
    }

    engine::RefPtr<MoreGamesButton> button;
};

TEST_F(MoreGamesButtonTest, ATapOpensTheStoreHelpersMoreGamesLinkAndLogsIt) {
    struct Case {
        StoreHelper::Store store;
        std::string expected;
    };
    const Case cases[] = {
        // The desktop build is on no store: the https default address.
        {StoreHelper::kStoreUnknown, framework::build::kDefaultUrl},
        {StoreHelper::kStoreGooglePlay,
         "https://play.google.com/store/search?q=pub:Quorvel"},
    };
    for (const Case& c : cases) {
        StoreHelper::setCurrentStore(c.store);
        // Both records are emptied for each store, so the exact comparisons below count this tap
        // alone.
        screenstest::nativePlugin().clearCalls();
        screenstest::analyticsPlugin().clearCalls();
        // Read after the store is set, because the link depends on it.
        const std::string link = StoreHelper::getInstance()->getURL(StoreHelper::kURLDeveloperApps);
        ASSERT_EQ(MoreGamesButton::getMoreGamesURL(), link);
        screenstest::tapAt(1, centreOf(button.get()));
        EXPECT_EQ(openedUrls(), std::vector<std::string>{link}) << "store " << c.store;
        if (c.store == StoreHelper::kStoreUnknown) {
            EXPECT_EQ(link, framework::build::kDefaultUrl);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        } else {
            EXPECT_NE(link.find("pub:Quorvel"), std::string::npos) << link;
        }
        // Comparing the whole list also fails on a second event from one tap.
        EXPECT_EQ(screenstest::applicationEvents(), std::vector<std::string>{"more_games"});
    }
}

TEST_F(MoreGamesButtonTest, ItIsDrawnInTheCornerAndAMissedTapOpensNothing) {
    ASSERT_NE(button->getPicture()->getSpriteFrame(), nullptr);
    EXPECT_FALSE(logged("no picture"));
    const engine::Rect box = button->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 768.0f);
    // A touch that starts on the jar and leaves it opens nothing.
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    // The touch is sent in two halves so that the pressed scale can be seen in between; the
    // release outside must restore it.
    dispatcher->dispatchTouchBegan(1, centreOf(button.get()));
    EXPECT_FLOAT_EQ(button->getPicture()->getScale(), MoreGamesButton::kPressedScale);
    dispatcher->dispatchTouchEnded(1, engine::Vec2(600.0f, 300.0f));
    EXPECT_FLOAT_EQ(button->getPicture()->getScale(), 1.0f);
    screenstest::tapAt(2, engine::Vec2(600.0f, 300.0f));
    EXPECT_TRUE(openedUrls().empty());
}

TEST_F(MoreGamesButtonTest, ALinkThePlatformRefusesIsLogged) {
    screenstest::nativePlugin().answerBool("openURL", false);
    EXPECT_FALSE(button->openMoreGames());
    EXPECT_TRUE(logged("could not be opened"));
    // A store-app link never reaches the platform on this build.
    StoreHelper::setCurrentStore(StoreHelper::kStoreAmazon);
    // Dropping the earlier record and making the platform agree means that a false result now can
    // come only from the button or the helper, before openURL is reached.
    screenstest::nativePlugin().clearCalls();
    screenstest::nativePlugin().answerBool("openURL", true);
    EXPECT_FALSE(button->openMoreGames());
    EXPECT_TRUE(openedUrls().empty());
}

}  // namespace
