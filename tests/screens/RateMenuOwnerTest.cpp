/*
 * Follows the rating popup from the decision to offer it, through the tap on a star, to the answer
 * it gives: thanks for a low rating, or a review question whose yes opens the store page. The
 * fixture replaces the services with recording fakes, so tests read the logged events and opened
 * URLs back from them. Launch number, rated flag and review threshold come from the settings,
 * while a separate per-launch flag, which must be reset between simulated launches, stops a second
 * offer.
 */
#include "screens/RateMenuOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "content/CRBSettingsManager.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/StoreHelper.h"
#include "framework/settings/ResourcesManager.h"
#include "framework/ui/BackButtonManager.h"
#include "screens/RulesMenuOwner.h"

namespace {

using crumbleton::CRBSettingsManager;
using crumbleton::RateMenuOwner;
using CountedRate = screenstest::Counted<RateMenuOwner>;
constexpr auto kTap = engine::Control::EventType::TOUCH_UP_INSIDE;

// Unrated launches ask when division by 3 leaves 2: 302 is 100 × 3 + 2, so it asks, while 9 leaves
// 0. The row for -1 matters because a remainder rounded towards minus infinity would also be 2,
// yet a negative launch must not ask. The last two rows show that a rating silences launches that
// would otherwise ask.
TEST(RateMenuOwnerLaunchTest, EveryThirdLaunchFromTheSecondAsksUntilRated) {
    struct Case {
        int launch;
        bool rated;
        bool asks;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true},
                          {3, false, false}, {4, false, false}, {5, false, true},
                          {8, false, true},  {9, false, false}, {302, false, true},
                          {-1, false, false}, {2, true, false}, {5, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(RateMenuOwner::shouldAskOnLaunch(c.launch, c.rated), c.asks)
            << "launch " << c.launch << (c.rated ? " rated" : "");
    }
}

class RateMenuOwnerTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        // This counter is separate from the one PopupTest looks after, so the fixture resets it
        // here and checks it in TearDown.
        CountedRate::alive = 0;
        // The flag is static and outlives a test; left set, it would make shouldShow refuse in the
        // next one.
        RateMenuOwner::resetShownDuringThisLaunch();
        // The URL handed over here is the one the yes test expects to see opened.
        framework::StoreHelper::getInstance()->initialize("com.quorvel.crumbleton", "1", "Quorvel",
                                                          "Quorvel", "", "",
                                                          framework::build::kDefaultUrl);
        // With no server value in place, the popup falls back to its default threshold, on which
        // the star tests rely.
        settings()->getServerSettings().erase("review_min_rate");
    }
    void TearDown() override {
        RateMenuOwner::resetShownDuringThisLaunch();
        CRBSettingsManager::destroyInstance();
        PopupTest::TearDown();
        // Checked after the base TearDown, because a presented popup may be held by the scene
        // until that has released it.
        EXPECT_EQ(CountedRate::alive, 0) << "a rate popup leaked";
    }

    // Fetched anew on each call, since TearDown destroys the instance and a stored pointer would
    // dangle.
    static CRBSettingsManager* settings() { return CRBSettingsManager::getInstance(); }

    // Returns null after a recorded failure, because ASSERT_TRUE cannot be used in a function that
    // returns a value. Callers therefore assert on the result before using it.
    engine::RefPtr<CountedRate> presentedPopup() {
        engine::RefPtr<CountedRate> popup(CountedRate::create(RateMenuOwner::kDefaultLayout));
        EXPECT_TRUE(popup);
        if (popup) {
            popup->setOnDismissed([this](crumbleton::PopupMenuOwner*) { ++dismissed; });
            popup->present(nullptr, true);
            // Gives the opening a second to play out, so that tests read positions and tap stars
            // on a popup at rest.
            run(1.0f);
        }
        return popup;
    }
    // Taps star `tag` through the handler the layout bound to it.
    static void tapStar(RateMenuOwner& popup, int tag) {
        // The event goes straight to the control, with no touch and no hit test. The tag must be
        // from 1 to kStarCount: getStar gives null outside that range, and the result is
        // dereferenced here.
        popup.getStar(tag)->sendActionsForControlEvents(kTap);
        run(0.6f);
    }
    static bool storedRated() {
        // The default of false makes a rating that was never stored read as not rated.
        return settings()->getBool(crumbleton::kSettingsPropertyRated, false);
    }

    int dismissed = 0;
};

TEST_F(RateMenuOwnerTest, ItIsOfferedOncePerAskingLaunchAndNeverAfterARating) {
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 5);
    EXPECT_TRUE(RateMenuOwner::shouldShow());
    engine::RefPtr<CountedRate> popup(CountedRate::create(RateMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    // Creating the popup is enough to use up this launch's offer; it was never presented here.
    EXPECT_FALSE(RateMenuOwner::shouldShow()) << "offered twice in one launch";
    popup = nullptr;

    RateMenuOwner::resetShownDuringThisLaunch();
    // The flag has just been cleared, so the refusal comes from the launch number alone: 6 leaves
    // 0 when divided by 3.
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 6);
    EXPECT_FALSE(RateMenuOwner::shouldShow());
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 8);
    EXPECT_TRUE(RateMenuOwner::shouldShow());
    // Launch 8 asked a moment ago and nothing else has changed, so it is the stored rating that
    // stops the offer.
    settings()->setBool(crumbleton::kSettingsPropertyRated, true);
    EXPECT_FALSE(RateMenuOwner::shouldShow());
}

TEST_F(RateMenuOwnerTest, ItBindsItsStarsAndNodesAndStartsWithTheStarsOnly) {
    engine::RefPtr<CountedRate> popup(CountedRate::create(RateMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("was not assigned")) << "a member of the layout went unbound";
    EXPECT_FALSE(logged("no sprite frame")) << "a picture is missing";
    for (int tag = 1; tag <= RateMenuOwner::kStarCount; ++tag) {
        ASSERT_NE(popup->getStar(tag), nullptr) << tag;
        EXPECT_EQ(popup->getStar(tag)->getTag(), tag);
        EXPECT_TRUE(popup->getStar(tag)->isEnabled());
    }
    // Tags start at 1, so 0 and 6 lie just outside the five stars on either side.
    EXPECT_EQ(popup->getStar(0), nullptr);
    EXPECT_EQ(popup->getStar(6), nullptr);
    EXPECT_FALSE(popup->getThanksNode()->isVisible());
    EXPECT_FALSE(popup->getAskReviewNode()->isVisible());
    EXPECT_TRUE(popup->getStarsNode()->isVisible());
    // The yes and no candies wait below the screen.
    EXPECT_LT(popup->getYesNode()->getPosition().y, 0.0f);
    EXPECT_LT(popup->getNoNode()->getPosition().y, 0.0f);

    // The screen event must be logged by creation alone, and only once. Argument 0 of the recorded
    // call is the event's name and argument 1 its parameters.
    const std::vector<servicestest::RecordedCall> events =
        screenstest::analyticsPlugin().callsOf("logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "screen_rate");
    EXPECT_EQ(events[0].map(1), (engine::PluginStringMap{{"is_screen", "true"}}));
}

// Star k of five with the review threshold 4 (the server's default).
class RateMenuOwnerStarTest : public RateMenuOwnerTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(RateMenuOwnerStarTest, TheTappedStarLightsItsRowStoresTheRatingAndAnswers) {
    const int rating = GetParam();
    engine::RefPtr<CountedRate> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // Read before the star is tapped, while the candy still rests below the screen. It has to rise
    // by 230 points: from -100, say, it would end at 130.
    const float yesShownY = popup->getYesNode()->getPosition().y + 230.0f;
    // The comparison below is by pointer, so this must be the very frame object that the stars
    // show.
    engine::SpriteFrame* lit = framework::ResourcesManager::getInstance()->getSpriteFrame(
        crumbleton::kSpritesheetMenus, RateMenuOwner::kLitStarFrame, false);
    ASSERT_NE(lit, nullptr);
    tapStar(*popup, rating);

    for (int tag = 1; tag <= RateMenuOwner::kStarCount; ++tag) {
        engine::ControlButton* star = popup->getStar(tag);
        EXPECT_FALSE(star->isEnabled()) << "star " << tag;
        // Disabled, a star shows its disabled picture: lit up to the tapped star.
        EXPECT_EQ(star->getBackgroundSprite()->getSpriteFrame(),
                  star->getBackgroundSpriteFrameForState(engine::Control::State::DISABLED));
        // A rating of 3 must light stars 1, 2 and 3 and leave 4 and 5 unlit. Comparing both
        // conditions for equality checks the two directions at once.
        EXPECT_EQ(star->getBackgroundSprite()->getSpriteFrame() == lit, tag <= rating)
            << "star " << tag;
    }
    EXPECT_EQ(screenstest::applicationEvents(), std::vector<std::string>{"rate_" + std::to_string(rating)});
    EXPECT_TRUE(storedRated());
    EXPECT_FALSE(RateMenuOwner::shouldShow());

    // With the default threshold, ratings 4 and 5 lead to the review question and 1 to 3 to the
    // thanks; exactly one of the two nodes may be visible.
    const bool asksReview = rating >= 4;
    EXPECT_EQ(popup->getAskReviewNode()->isVisible(), asksReview);
    EXPECT_EQ(popup->getThanksNode()->isVisible(), !asksReview);
    engine::Node* message = asksReview ? popup->getAskReviewNode() : popup->getThanksNode();
    // The fade is read from the first child, not from the message node itself, so each of these
    // nodes needs at least one child.
    EXPECT_EQ(message->getChildren().front()->getOpacity(), 255) << "the message faded in";
    EXPECT_EQ(popup->getStarsNode()->getChildren().front()->getOpacity(), 0)
        << "the stars faded out";
    if (asksReview) {
        EXPECT_FLOAT_EQ(popup->getYesNode()->getPosition().y, yesShownY) << "yes rose";
        EXPECT_FALSE(popup->getBackNode()->isVisible()) << "yes and no replace the back candy";
    } else {
        EXPECT_LT(popup->getYesNode()->getPosition().y, 0.0f) << "yes stays hidden";
        EXPECT_TRUE(popup->getBackNode()->isVisible());
    }
    // A second tap on a disabled star changes nothing.
    tapStar(*popup, RateMenuOwner::kStarCount);
    EXPECT_EQ(screenstest::applicationEvents().size(), 1u);
    EXPECT_EQ(screenstest::nativePlugin().callsOf("openURL").size(), 0u);
    popup->dismiss(false);
}

// The end of Range is excluded, so this runs ratings 1 to 5.
INSTANTIATE_TEST_SUITE_P(Ratings, RateMenuOwnerStarTest, ::testing::Range(1, 6));

TEST_F(RateMenuOwnerTest, TheThresholdComesFromTheServerSettings) {
    struct Case {
        int threshold;
        int rating;
        bool asksReview;
    };
    // The threshold itself counts as high enough: 3 of 3 asks and 2 of 3 does not. The pairs 3
    // with 3 and 5 with 4 would come out the other way under the default of 4, which proves that
    // the server's value is used.
    const Case cases[] = {{3, 3, true}, {3, 2, false}, {5, 4, false}, {5, 5, true}, {1, 1, true}};
    for (const Case& c : cases) {
        // Stored before the popup is created, so it is in place whenever the popup reads it.
        settings()->getServerSettings()["review_min_rate"] = engine::Value(c.threshold);
        RateMenuOwner::resetShownDuringThisLaunch();
        engine::RefPtr<CountedRate> popup = presentedPopup();
        ASSERT_TRUE(popup);
        tapStar(*popup, c.rating);
        EXPECT_EQ(popup->getAskReviewNode()->isVisible(), c.asksReview)
            << "threshold " << c.threshold << ", rating " << c.rating;
        // Each round closes its popup before the next one is presented on the same scene.
        popup->dismiss(false);
    }
}

TEST_F(RateMenuOwnerTest, YesOpensTheStorePageThroughTheNativePluginAndCloses) {
    engine::RefPtr<CountedRate> popup = presentedPopup();
    ASSERT_TRUE(popup);
    tapStar(*popup, 5);
    popup->actionYes(nullptr, kTap);
    // No frame has run since the handler was called, so an entry here would mean that the store
    // opened at once instead of after the animation.
    EXPECT_EQ(screenstest::nativePlugin().callsOf("openURL").size(), 0u)
        << "the store opens after the candy's tap";
    run(1.0f);
    const std::vector<servicestest::RecordedCall> opened =
        screenstest::nativePlugin().callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    const std::string url = opened[0].string(0);
    EXPECT_EQ(url, framework::build::kDefaultUrl);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(screenstest::applicationEvents(), (std::vector<std::string>{"rate_5", "review_yes"}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(storedRated());
}

TEST_F(RateMenuOwnerTest, NoClosesWithoutTheStore) {
    engine::RefPtr<CountedRate> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // The lowest rating that brings up the review question under the default threshold.
    tapStar(*popup, 4);
    popup->actionNo(nullptr, kTap);
    run(1.0f);
    EXPECT_EQ(screenstest::nativePlugin().callsOf("openURL").size(), 0u);
    EXPECT_EQ(screenstest::applicationEvents(), (std::vector<std::string>{"rate_4", "review_no"}));
    EXPECT_EQ(dismissed, 1);
    // The count covers every sound since SetUp, so the star's tap must not have added a lick of
    // its own to that of the no candy.
    EXPECT_EQ(audio->playsOf("lick.wav"), 1);
}

TEST_F(RateMenuOwnerTest, TheBackKeyBeforeRatingClosesWithoutStoringAnything) {
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 2);
    engine::RefPtr<CountedRate> popup = presentedPopup();
    ASSERT_TRUE(popup);
    std::string name;
    int priority = -1;
    // Fills name with the entry of highest priority. Checking it first shows that the key press
    // below is meant for this popup and not for another handler.
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    EXPECT_EQ(name, "rate");
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(dismissed, 1);
    // Closing without a star must leave no trace: nothing stored, no rating event and no back key
    // entry.
    EXPECT_FALSE(storedRated());
    EXPECT_TRUE(screenstest::applicationEvents().empty());
    EXPECT_FALSE(popup->hasBackKeyEntry());
    // Three launches later it is offered again.
    RateMenuOwner::resetShownDuringThisLaunch();
    // From launch 2 to launch 5 the remainder is 2 again, and with no rating stored the offer
    // returns.
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 5);
    EXPECT_TRUE(RateMenuOwner::shouldShow());
}

}  // namespace
