/*
 * Checks that the pause popup tells its delegate exactly once per showing how it was left, and
 * that nothing of it stays behind. The tests act through taps and back keys, then read the
 * fixture's records: the delegate's calls in order, the number of dismissals and the count of live
 * popups. A tapped candy wobbles before its choice takes effect, so the length of each run()
 * decides which phase the next action falls into. The rules popup opened by the help candy depends
 * on its pause popup, and the last groups of tests follow the two through closing, dismissal and
 * release.
 */
#include "screens/PauseMenuOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PopupScreenshotSupport.h"
#include "ServiceFakes.h"
#include "screens/RulesMenuOwner.h"

namespace {

using screenstest::centreOf;

using crumbleton::PauseMenuOwner;
using CountedPause = screenstest::Counted<PauseMenuOwner>;

// The priority is only there because the call fills two variables; the tests compare the name of
// the entry that gets the next back key.
std::string topBackKey() {
    std::string name;
    int priority = -1;
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    return name;
}

// Records what the popup reported, in order.
class RecordingDelegate : public PauseMenuOwner::Delegate {
public:
    std::vector<std::string> calls;

    void pauseMenuResume(PauseMenuOwner*) override { calls.emplace_back("resume"); }
    void pauseMenuRestart(PauseMenuOwner*) override { calls.emplace_back("restart"); }
    void pauseMenuQuitToMenu(PauseMenuOwner*) override { calls.emplace_back("quit"); }
};

class PauseMenuOwnerTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        CountedPause::alive = 0;
    }
    void TearDown() override {
        PopupTest::TearDown();
        // Counted after the base teardown, so a popup that the scene held until then is not taken
        // for a leak.
        EXPECT_EQ(CountedPause::alive, 0) << "a pause popup leaked";
    }

    // A pause popup on the running scene, its appearance over, reporting to `delegate`.
    engine::RefPtr<CountedPause> presentedPopup() {
        engine::RefPtr<CountedPause> popup(CountedPause::create(PauseMenuOwner::kDefaultLayout));
        EXPECT_TRUE(popup);
        if (popup) {
            // The popup gets a pointer to a member of the fixture, which outlives the references
            // held in the test bodies. It is set before present(), so no report can be missed.
            popup->setDelegate(&delegate);
            popup->setOnDismissed([this](crumbleton::PopupMenuOwner*) { ++dismissed; });
            popup->present(nullptr, true);
            // Longer than the 0.7 s of the appearance, so the candies stand at their final places
            // when a test taps them.
            run(1.0f);
        }
        return popup;
    }
    // The drawing order of `layer` among the scene's children (later: above).
    long indexInScene(const engine::Node* layer) const {
        const auto& children = scene->getChildren();
        // A layer that is not a child gives the number of children, one past the last index. Check
        // its parent first, as the help test does, or it would seem to lie on top.
        return std::find(children.begin(), children.end(), layer) - children.begin();
    }
    int licks() const { return audio->playsOf("lick.wav"); }

    RecordingDelegate delegate;
    int dismissed = 0;
};

TEST_F(PauseMenuOwnerTest, ItLogsItsScreenAndOwnsTheBackKeyWhileShown) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("refused")) << "the layout was refused";
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the popup is missing";
    const std::vector<servicestest::RecordedCall> events =
        screenstest::analyticsPlugin().callsOf("logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "screen_pause_menu");
    EXPECT_EQ(events[0].map(1), (engine::PluginStringMap{{"is_screen", "true"}}));
    EXPECT_EQ(topBackKey(), "pause");
    // The back candy keeps its own angle while the popup swings in.
    ASSERT_NE(popup->getBackNode(), nullptr);
    EXPECT_FLOAT_EQ(popup->getBackNode()->getRotation(), popup->getBackNodeRotation());
    // No candy was chosen, so leaving this way has to count as resuming the round.
    popup->dismiss(false);
    EXPECT_EQ(topBackKey(), "");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume"}));
}

// A way of leaving the popup and what its delegate hears.
struct Leaving {
    const char* title;
    // A pointer to a getter rather than a node, since the popup does not exist yet when the cases
    // are listed.
    engine::Node* (PauseMenuOwner::*candy)() const;  ///< tapped; null: the back key
    const char* reported;
    int licks;
};

// GoogleTest finds this function by the type of its argument and uses it to print the case in
// messages.
void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.title;
}

// GoogleTest allows no spaces in the name of a case, so "back candy" becomes "back_candy".
std::string leavingName(const ::testing::TestParamInfo<Leaving>& leaving) {
    std::string name = leaving.param.title;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class PauseLeavingTest : public PauseMenuOwnerTest,
                         public ::testing::WithParamInterface<Leaving> {};

TEST_P(PauseLeavingTest, TheDelegateHearsOnceAndThePopupIsFreed) {
    const Leaving& leaving = GetParam();
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    if (leaving.candy != nullptr) {
        // Calls the case's getter on the popup. The point is taken before the first tap, so the
        // second one lands on the same spot even though the candy is moving by then.
        const engine::Vec2 at = centreOf(((*popup).*leaving.candy)());
        screenstest::tapAt(1, at);
        screenstest::stepClock(kFrame);
        // A second, quick tap: the first one's wobble holds the popup's input.
        screenstest::tapAt(2, at);
        // Has to stay shorter than the wobble, as the checks below expect that nothing was
        // reported yet.
        run(0.3f);
        EXPECT_TRUE(delegate.calls.empty()) << "the wobble comes first";
        EXPECT_FALSE(popup->isDismissing());
    } else {
        screenstest::pressBackKey();
        // At once, without a wobble.
        EXPECT_TRUE(popup->isDismissing());
        // Comes while the dismissal is running and must not add a second report.
        screenstest::pressBackKey();
    }
    run(1.0f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{leaving.reported}));
    EXPECT_EQ(licks(), leaving.licks);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup->isPresented());
    EXPECT_EQ(popup->getLayer()->getParent(), nullptr);
    // The one reference left is the local one, so clearing it below must free the popup.
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "the popup still holds itself";
    popup = nullptr;
    EXPECT_EQ(CountedPause::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOut, PauseLeavingTest,
    ::testing::Values(Leaving{"quit", &PauseMenuOwner::getQuitNode, "quit", 1},
                      Leaving{"restart", &PauseMenuOwner::getRestartNode, "restart", 1},
                      Leaving{"back candy", &PauseMenuOwner::getBackNode, "resume", 1},
                      Leaving{"back key", nullptr, "resume", 0}),
    leavingName);

TEST_F(PauseMenuOwnerTest, DismissedDuringAWobbleItResumesOnceAndTheChoiceIsDropped) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated dismissal" : "immediate dismissal");
        delegate.calls.clear();
        dismissed = 0;
        engine::RefPtr<CountedPause> popup = presentedPopup();
        ASSERT_TRUE(popup);
        screenstest::tapAt(1, centreOf(popup->getRestartNode()));
        // Stops early in the wobble, so the restart is chosen but not yet carried out when the
        // dismissal comes. The delegate must then hear "resume" and no "restart".
        run(0.1f);
        popup->dismiss(animated);
        // The repeated call must change nothing, whether the first dismissal is still running or
        // already over.
        popup->dismiss(animated);
        run(1.0f);
        EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume"}));
        EXPECT_EQ(dismissed, 1);
        // The wobble was cut off in the middle of a turn, so the candy has to be set upright again
        // for the next showing.
        EXPECT_FLOAT_EQ(popup->getRestartNode()->getRotation(), 0.0f);
        EXPECT_EQ(popup->getReferenceCount(), 1u);
    }
}

TEST_F(PauseMenuOwnerTest, AHelpWobbleEndingDuringTheDismissalOpensNoRules) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getHelpNode()));
    // The wobble (0.65 s) ends while the dismissal (0.25 s) still runs.
    run(0.5f);
    // At this point the wobble has 0.15 s left and the dismissal needs 0.25 s, so the help choice
    // falls due while the popup is closing.
    popup->dismiss(true);
    run(1.0f);
    EXPECT_EQ(popup->getRulesPopup(), nullptr);
    EXPECT_EQ(scene->getChildren().size(), 0u) << "a popup was left on the round";
    EXPECT_EQ(topBackKey(), "");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume"}));
}

TEST_F(PauseMenuOwnerTest, PresentedAgainItReportsItsNextLeavingToo) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getRestartNode()));
    // Covers the wobble and the 0.25 s of the dismissal, so the popup is gone before it is shown
    // again.
    run(1.5f);
    // Reporting once holds for one showing: present() has to make the popup ready to report again.
    popup->present(nullptr, false);
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"restart", "resume"}));
}

TEST_F(PauseMenuOwnerTest, HelpOpensTheRulesOverThePauseAndComingBackKeepsThePause) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getHelpNode()));
    run(1.0f);
    // Keeps the rules alive beyond their closing, so their state and reference count can still be
    // read.
    engine::RefPtr<crumbleton::RulesMenuOwner> rules(popup->getRulesPopup());
    ASSERT_TRUE(rules);
    EXPECT_EQ(licks(), 1);
    EXPECT_TRUE(rules->isPresented());
    // Above the pause popup, on the same scene, and first for the back key.
    ASSERT_EQ(rules->getLayer()->getParent(), scene.get());
    EXPECT_GT(indexInScene(rules->getLayer()), indexInScene(popup->getLayer()));
    EXPECT_EQ(topBackKey(), "rules");
    // The pause's candies are covered.
    screenstest::tapAt(2, centreOf(popup->getQuitNode()));
    // Long enough for a wobble to end, so a tap that got through to the quit candy would have
    // reached the delegate by the check below.
    run(1.0f);

    screenstest::pressBackKey();
    run(1.0f);
    EXPECT_FALSE(rules->isPresented());
    EXPECT_EQ(popup->getRulesPopup(), nullptr);
    EXPECT_EQ(rules->getReferenceCount(), 1u) << "the pause popup still holds the rules";
    rules = nullptr;
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(popup->isPresented());
    EXPECT_EQ(topBackKey(), "pause");

    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume"}));
}

TEST_F(PauseMenuOwnerTest, DismissedUnderTheRulesItTakesTheRulesAlong) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getHelpNode()));
    run(1.0f);
    engine::RefPtr<crumbleton::RulesMenuOwner> rules(popup->getRulesPopup());
    ASSERT_TRUE(rules);
    popup->dismiss(true);
    run(0.5f);
    EXPECT_FALSE(rules->isPresented());
    EXPECT_EQ(rules->getLayer()->getParent(), nullptr);
    EXPECT_EQ(popup->getRulesPopup(), nullptr);
    EXPECT_EQ(rules->getReferenceCount(), 1u);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resume"}));
    EXPECT_EQ(topBackKey(), "");
}

TEST_F(PauseMenuOwnerTest, FreedUnderTheRulesItTakesTheRulesAlong) {
    engine::RefPtr<CountedPause> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getHelpNode()));
    run(1.0f);
    ASSERT_NE(popup->getRulesPopup(), nullptr);
    // The layer is held apart from the popup because it stays in the scene when the popup is
    // freed. It is the one child still expected below, and the test removes it itself.
    engine::RefPtr<engine::Layer> pauseLayer(popup->getLayer());
    // Its owner lets it go without dismissing it first.
    popup = nullptr;
    EXPECT_EQ(CountedPause::alive, 0);
    run(0.5f);
    EXPECT_EQ(scene->getChildren().size(), 1u) << "the rules stayed on the round";
    EXPECT_EQ(topBackKey(), "");
    pauseLayer->removeFromParent(true);
}

TEST_F(PauseMenuOwnerTest, ALayoutWithoutTheCandiesIsRefused) {
    // This layout has no quit candy. Creation must give null instead of a popup with a missing
    // node, and the log has to name the member that was not found.
    EXPECT_EQ(PauseMenuOwner::create("menus/popup_menu.ccbi"), nullptr);
    EXPECT_TRUE(logged("lacks _nodeQuit"));
}

}  // namespace
