/*
 * Checks the timing and the bookkeeping of a popup from its appearance to its dismissal. The
 * popups made by the fixture write "started" and "dismissed" into one list, and a dismissal must
 * add this pair once and in this order, however calls, taps, back keys and scene changes overlap.
 * Animations advance with run() and stepClock(), so the lengths given there place an action
 * before, inside or after the 0.7 s appearance and the 0.25 s dismissal. The race tests also
 * compare the number of back-key entries and live popups with what was there before.
 */
#include "screens/PopupMenuOwner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "engine/ui/Control.h"

namespace {

using crumbleton::PopupMenuOwner;
using screenstest::CountedPopup;

// A popup with a back candy whose back key dismisses it, and a record of its callbacks.
class PopupMenuOwnerTest : public screenstest::PopupTest {
protected:
    CountedPopup* makePopup(const char* file = "popup_with_back.ccbi") {
        CountedPopup* popup = CountedPopup::create(file);
        // Only records the failure, since a function with a result cannot use ASSERT_NE; callers
        // have to handle null.
        EXPECT_NE(popup, nullptr) << file;
        if (popup == nullptr) {
            return nullptr;
        }
        popup->setOnDismissStarted([this](PopupMenuOwner*) { events.push_back("started"); });
        popup->setOnDismissed([this](PopupMenuOwner*) { events.push_back("dismissed"); });
        // Captures the plain pointer on purpose: a counted reference inside the popup's own
        // handler would keep the popup alive for ever.
        popup->setBackKeyHandler("popup", [popup] { popup->dismiss(true); });
        return popup;
    }
    // The opacities of the panel's descendants, depth first.
    static std::vector<int> descendantOpacities(engine::Node* node) {
        // The node itself is left out. A child without children adds just its own value, which
        // ends the recursion.
        std::vector<int> found;
        for (engine::Node* child : node->getChildren()) {
            found.push_back(child->getOpacity());
            for (int opacity : descendantOpacities(child)) {
                found.push_back(opacity);
            }
        }
        return found;
    }

    std::vector<std::string> events;
};

TEST_F(PopupMenuOwnerTest, AppearsOverPointSevenSecondsFromTheLayoutsLook) {
    engine::RefPtr<CountedPopup> popup(makePopup());
    ASSERT_TRUE(popup);
    // Read before the popup is shown: 150 and 8 come from the layout, and the appearance has to
    // end at these values again.
    EXPECT_EQ(popup->getBackgroundOpacity(), 150);
    EXPECT_EQ(popup->getBackNodeRotation(), 8.0f);
    EXPECT_EQ(popup->getScene(), nullptr) << "a popup has no scene of its own";

    popup->present(nullptr, true);
    EXPECT_EQ(popup->getLayer()->getParent(), scene.get());
    // No frame has run yet, so present() itself must put the popup into its starting look;
    // otherwise its final look could flash up first.
    EXPECT_EQ(popup->getBackground()->getOpacity(), 0);
    EXPECT_EQ(popup->getInfoBackground()->getScale(), 0.1f);
    EXPECT_EQ(popup->getInfoBackground()->getOpacity(), 0);
    EXPECT_EQ(popup->getBackNode()->getRotation(), 30.0f);

    // Half of the 0.7 s. Only bounds are checked here, so the test does not depend on the curve of
    // the animation.
    run(0.35f);
    EXPECT_GT(popup->getBackground()->getOpacity(), 0);
    EXPECT_LT(popup->getBackground()->getOpacity(), 150);
    EXPECT_GT(popup->getInfoBackground()->getScale(), 0.1f);

    // The extra frame makes up for rounding when the frame times are added up.
    run(0.35f + kFrame);
    EXPECT_EQ(popup->getBackground()->getOpacity(), 150);
    EXPECT_EQ(popup->getInfoBackground()->getScale(), 1.0f);
    EXPECT_EQ(popup->getInfoBackground()->getOpacity(), 255);
    EXPECT_EQ(popup->getBackNode()->getRotation(), 8.0f);
    // The panel's fade has to reach its descendants too, three in this layout, or they would show
    // at full strength on a transparent panel.
    EXPECT_EQ(descendantOpacities(popup->getInfoBackground()), (std::vector<int>{255, 255, 255}));
    EXPECT_TRUE(popup->hasBackKeyEntry());
}

TEST_F(PopupMenuOwnerTest, DismissalTakesAQuarterSecondThenReports) {
    engine::RefPtr<CountedPopup> popup(makePopup());
    popup->present(nullptr, false);
    popup->dismiss(true);
    // Still inside the frame of the call: the start is reported at once, the end only after the
    // fade.
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    EXPECT_FALSE(popup->hasBackKeyEntry()) << "the back key must go when the dismissal starts";
    run(0.2f);
    EXPECT_EQ(popup->getLayer()->getParent(), scene.get()) << "gone before its fade ended";
    // Completes the 0.25 s, with two frames to spare for rounding.
    run(0.05f + 2 * kFrame);
    EXPECT_EQ(popup->getLayer()->getParent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dismissed"}));
    // A dismissed popup rests in the look from which the next appearance starts.
    EXPECT_EQ(popup->getInfoBackground()->getScale(), 0.1f);
    EXPECT_EQ(popup->getBackNode()->getRotation(), 30.0f);
    EXPECT_EQ(descendantOpacities(popup->getInfoBackground()), (std::vector<int>{0, 0, 0}));

    // It can be shown again, with its back key.
    popup->present(nullptr, true);
    run(1.0f);
    EXPECT_TRUE(popup->hasBackKeyEntry());
    EXPECT_EQ(popup->getInfoBackground()->getScale(), 1.0f);
}

TEST_F(PopupMenuOwnerTest, ADismissalWithoutAnimationReportsAtOnceInOrder) {
    engine::RefPtr<CountedPopup> popup(makePopup("popup_without_back.ccbi"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getBackNode(), nullptr);
    popup->present(nullptr, true);
    run(1.0f);
    popup->dismiss(false);
    // No frame runs between the call and this check, so both reports must come from within
    // dismiss() itself.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dismissed"}));
    EXPECT_EQ(popup->getLayer()->getParent(), nullptr);
}

// What happens to a popup between its presentation and the end of the test.
struct DismissalRace {
    const char* title;
    // A plain function pointer, so the scripts cannot capture anything and get the popup and its
    // scene as arguments.
    void (*script)(CountedPopup* popup, engine::Scene* scene);
    int backKeysBelow = 0;  ///< back keys that reach the screen underneath
};

void PrintTo(const DismissalRace& race, std::ostream* out) {
    *out << race.title;
}

class PopupDismissalRaceTest : public PopupMenuOwnerTest,
                               public ::testing::WithParamInterface<DismissalRace> {};

TEST_P(PopupDismissalRaceTest, EndsInOneDismissalWithNothingLeftBehind) {
    framework::BackButtonRegistration below;
    int belowBacks = 0;
    // Registered before the popup, so the popup's entry lies above it. It counts the back keys
    // that the popup does not take.
    below.add("below", [&belowBacks] { ++belowBacks; });
    // Taken after the entry above was added, so the comparison at the end concerns the popup's own
    // entry alone.
    const std::size_t entriesBefore =
        framework::BackButtonManager::getInstance()->getListenerCount();
    CountedPopup* popup = makePopup();
    ASSERT_NE(popup, nullptr);
    // Retained by hand, so that the test decides the exact moment at which the holder lets go.
    popup->retain();  // the holder, as the screen that opened it
    popup->present(nullptr, true);
    EXPECT_EQ(framework::BackButtonManager::getInstance()->getListenerCount(), entriesBefore + 1);

    GetParam().script(popup, scene.get());
    // Longer than any animation a script leaves running, so every race has come to its end before
    // the checks.
    run(2.0f);

    EXPECT_EQ(events, (std::vector<std::string>{"started", "dismissed"}));
    EXPECT_EQ(popup->getLayer()->getParent(), nullptr);
    EXPECT_FALSE(popup->isPresented());
    EXPECT_FALSE(popup->hasBackKeyEntry());
    EXPECT_EQ(framework::BackButtonManager::getInstance()->getListenerCount(), entriesBefore);
    popup->release();
    // After the release and the emptied pool no outside reference is left. A popup that is still
    // alive must be holding itself.
    drainPool();
    EXPECT_EQ(CountedPopup::alive, 0) << "the popup kept itself";
    EXPECT_EQ(belowBacks, GetParam().backKeysBelow);
}

// Without a naming function GoogleTest numbers these cases; the title shows through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Races, PopupDismissalRaceTest,
    ::testing::Values(DismissalRace{"two animated dismissals",
                                    [](CountedPopup* popup, engine::Scene*) {
                                        popup->dismiss(true);
                                        // Arrives in the same frame as the first call and must
                                        // start nothing new.
                                        popup->dismiss(true);
                                    }},
                      DismissalRace{"an immediate dismissal during an animated one",
                                    [](CountedPopup* popup, engine::Scene*) {
                                        popup->dismiss(true);
                                        screenstest::stepClock(0.1f);
                                        // Only 0.1 s of the 0.25 s have passed. This call has to
                                        // finish the running dismissal at once and report the end
                                        // just one time.
                                        popup->dismiss(false);
                                    }},
                      DismissalRace{"dismissed half way through its appearance",
                                    [](CountedPopup* popup, engine::Scene*) {
                                        screenstest::stepClock(0.3f);
                                        // The appearance has run 0.3 of its 0.7 s, so the
                                        // dismissal must take over from it and not let it continue
                                        // alongside.
                                        popup->dismiss(true);
                                    }},
                      DismissalRace{"dismissal cut short by its scene's cleanup",
                                    [](CountedPopup* popup, engine::Scene*) {
                                        popup->dismiss(true);
                                        screenstest::stepClock(0.1f);
                                        // The cleanup stops the fade, so its end never comes by
                                        // itself. The popup still has to report "dismissed" and
                                        // give up the reference it holds on itself.
                                        engine::Director::getInstance()->replaceScene(
                                            engine::Scene::create());
                                    }},
                      DismissalRace{"the scene goes away during the appearance, then a dismissal",
                                    [](CountedPopup* popup, engine::Scene* scene) {
                                        screenstest::stepClock(0.1f);
                                        // Cleans up the layer in the middle of its appearance. The
                                        // animated dismissal that follows starts on a layer
                                        // outside any scene and must still come to an end.
                                        scene->removeChild(popup->getLayer(), true);
                                        popup->dismiss(true);
                                    }},
                      DismissalRace{"two back keys in one frame",
                                    [](CountedPopup*, engine::Scene*) {
                                        screenstest::stepClock(1.0f);
                                        // The first key starts the dismissal, which gives up the
                                        // popup's entry at once. The second one therefore goes to
                                        // the entry below, which explains the expected count of 1.
                                        screenstest::pressBackKey();
                                        screenstest::pressBackKey();
                                    },
                                    1},
                      DismissalRace{"the back candy tapped, then the back key during its wobble",
                                    [](CountedPopup*, engine::Scene*) {
                                        screenstest::stepClock(1.0f);
                                        screenstest::tapAt(1, {700.0f, 520.0f});
                                        screenstest::stepClock(0.2f);
                                        // The popup still owns the back key during the wobble, so
                                        // none reaches the screen below. When the wobble ends, it
                                        // must not start a second dismissal.
                                        screenstest::pressBackKey();
                                    }},
                      DismissalRace{"the back candy tapped twice",
                                    [](CountedPopup*, engine::Scene*) {
                                        screenstest::stepClock(1.0f);
                                        screenstest::tapAt(1, {700.0f, 520.0f});
                                        screenstest::stepClock(0.1f);
                                        // Uses another touch id, as a second finger would, and
                                        // lands while the candy is still wobbling.
                                        screenstest::tapAt(2, {700.0f, 520.0f});
                                    }}));

TEST_F(PopupMenuOwnerTest, TheBackCandyLicksWobblesAndDismisses) {
    engine::RefPtr<CountedPopup> popup(makePopup());
    popup->present(nullptr, false);
    director()->step(kFrame);
    // The timings below are those of the turn (0.65 s), which this seed draws, whatever
    // other tests of the process drew before.
    srand48(1);
    screenstest::tapAt(1, {700.0f, 520.0f});
    EXPECT_EQ(audio->playsOf("sounds/lick.wav"), 1);
    // Relies on the button being the first child of the back node; the cast gives null if the
    // layout no longer has it there.
    auto* button = dynamic_cast<engine::Control*>(popup->getBackNode()->getChildren().at(0));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "the sender stays disabled during its wobble";
    run(0.3f);
    EXPECT_TRUE(events.empty()) << "dismissed before the wobble ended";
    // Now 0.7 s after the tap: the 0.65 s wobble is over and the dismissal has run for about 0.05
    // s, so the start is reported but not the end. The next 0.3 s cover the rest.
    run(0.4f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"started"}));
    run(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dismissed"}));
}

TEST_F(PopupMenuOwnerTest, BackKeysCloseNestedPopupsFromTheTop) {
    // Declared before everything that captures it, so it is destroyed last.
    std::vector<std::string> backs;
    framework::BackButtonRegistration below;
    below.add("below", [&backs] { backs.push_back("below"); });
    engine::RefPtr<CountedPopup> lower(makePopup());
    engine::RefPtr<CountedPopup> upper(makePopup());
    // Both popups and the entry below write into one list, so the order in which they react can be
    // compared.
    lower->setOnDismissed([&backs](PopupMenuOwner*) { backs.push_back("lower"); });
    upper->setOnDismissed([&backs](PopupMenuOwner*) { backs.push_back("upper"); });
    lower->present(nullptr, true);
    run(1.0f);
    upper->present(nullptr, true);
    run(1.0f);

    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(backs, (std::vector<std::string>{"upper"}));
    EXPECT_TRUE(lower->isPresented());
    // Presented again, the upper popup is on top again.
    upper->present(nullptr, false);
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(backs, (std::vector<std::string>{"upper", "upper"}));
    // During the lower popup's closing animation the next press reaches the screen underneath.
    screenstest::pressBackKey();
    run(0.1f);
    screenstest::pressBackKey();
    run(0.5f);
    // "below" precedes "lower" because the second key is handled at once, 0.1 s into the closing,
    // while the lower popup reports only after 0.25 s.
    EXPECT_EQ(backs, (std::vector<std::string>{"upper", "upper", "below", "lower"}));
}

TEST_F(PopupMenuOwnerTest, TouchesAroundThePanelNeverReachTheScreenUnderneath) {
    engine::Control* underneath = engine::Control::create();
    // As large as the whole screen, so a tap that gets past the popup is counted wherever it
    // lands.
    underneath->setContentSize(engine::Size(1024.0f, 768.0f));
    scene->addChild(underneath);
    int taps = 0;
    underneath->addTargetWithActionForControlEvents(
        nullptr, [&taps](engine::Ref*, engine::Control::EventType) { ++taps; },
        engine::Control::EventType::TOUCH_UP_INSIDE);
    director()->step(kFrame);
    engine::RefPtr<CountedPopup> popup(makePopup());
    popup->present(nullptr, false);
    director()->step(kFrame);
    screenstest::tapAt(1, {20.0f, 20.0f});
    // The middle of the panel, where no candy lies in the way of the touch, must hold it back as
    // well.
    screenstest::tapAt(2, {512.0f, 384.0f});
    EXPECT_EQ(taps, 0);
    popup->dismiss(false);
    screenstest::tapAt(3, {20.0f, 20.0f});
    // Shows that the control underneath does work; otherwise the zero above would prove nothing.
    EXPECT_EQ(taps, 1);
}

class PopupLayoutTest : public PopupMenuOwnerTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(PopupLayoutTest, ALayoutWithoutThePopupMembersMakesNoPopup) {
    // Creation has to end in null instead of giving out a popup with unset members, which the
    // animations would then use.
    EXPECT_EQ(CountedPopup::create(GetParam()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Refused, PopupLayoutTest,
                         ::testing::Values("layer_only.ccbi", "node_root.ccbi", "missing.ccbi"));

}  // namespace
