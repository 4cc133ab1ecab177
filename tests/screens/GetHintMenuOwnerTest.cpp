/*
 * Tests the get-hint popup from creation to dismissal: its swinging yes candy, its two answers,
 * the back key and the refusal of an unsuitable layout. Callbacks set on the popup record answers
 * and dismissals, while the fake analytics plugin and audio show what was logged and played. Time
 * moves only when a test calls run, so a check placed before that call sees the state straight
 * after the tap or key press.
 */
#include "screens/GetHintMenuOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupScreenshotSupport.h"
#include "ServiceFakes.h"

namespace {

using crumbleton::GetHintMenuOwner;
using screenstest::centreOf;
using CountedHint = screenstest::Counted<GetHintMenuOwner>;

class GetHintMenuOwnerTest : public screenstest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        // The counter is static and shared by the tests, so each one starts it from zero.
        CountedHint::alive = 0;
    }
    void TearDown() override {
        PopupTest::TearDown();
        // By now the test body's own references are gone, so a popup still counted is being kept
        // alive by something else.
        EXPECT_EQ(CountedHint::alive, 0) << "a get-hint popup leaked";
    }

    // A popup on the running scene, its appearance over, recording its answers.
    engine::RefPtr<CountedHint> presentedPopup() {
        engine::RefPtr<CountedHint> popup(CountedHint::create(GetHintMenuOwner::kDefaultLayout));
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed creation is
        // reported here and callers assert on the returned pointer before using it.
        EXPECT_TRUE(popup);
        if (popup) {
            popup->setOnConfirm([this](crumbleton::PopupMenuOwner*) { answers.push_back("yes"); });
            popup->setOnCancel([this](crumbleton::PopupMenuOwner*) { answers.push_back("no"); });
            popup->setOnDismissed([this](crumbleton::PopupMenuOwner*) { ++dismissed; });
            popup->present(nullptr, true);
            run(1.0f);
        }
        return popup;
    }
    static std::vector<std::string> loggedEvents() {
        std::vector<std::string> names;
        for (const servicestest::RecordedCall& call :
             screenstest::analyticsPlugin().callsOf("logEvent")) {
            names.push_back(call.string(0));
        }
        return names;
    }
    // The name starts out empty, and the back key test relies on getting it back empty once the
    // popup has given up its key.
    static std::string topBackKey() {
        std::string name;
        int priority = -1;
        framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
        return name;
    }
    int licks() const { return audio->playsOf("lick.wav"); }

    std::vector<std::string> answers;
    int dismissed = 0;
};

TEST_F(GetHintMenuOwnerTest, ItLogsItsScreenAndSwingsTheYesCandyInAndOut) {
    engine::RefPtr<CountedHint> popup(CountedHint::create(GetHintMenuOwner::kDefaultLayout));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the popup is missing";
    // Creating the popup is enough to log the screen event; it has not been presented yet.
    EXPECT_EQ(loggedEvents(), std::vector<std::string>{crumbleton::kEventScreenGetHint});
    engine::Node* yes = popup->getYesNode();
    const float rest = popup->getYesNodeRotation();
    EXPECT_FLOAT_EQ(yes->getRotation(), rest);
    popup->present(nullptr, true);
    // Presenting puts the candy at the swing angle at once, before any frame runs, and the
    // animation then brings it back to its resting angle.
    EXPECT_FLOAT_EQ(yes->getRotation(), GetHintMenuOwner::kYesNodeSwingAngle);
    EXPECT_EQ(topBackKey(), GetHintMenuOwner::kBackKeyName);
    run(1.0f);
    EXPECT_FLOAT_EQ(yes->getRotation(), rest);
    popup->dismiss(true);
    // Half way out the candy is on its way to -30 degrees.
    run(0.125f);
    // Both bounds are strict, so the candy has to be between its ends. With a rest of 0 and a
    // swing to -30, an angle of -15 passes while 0 and -30 fail.
    EXPECT_LT(yes->getRotation(), rest);
    EXPECT_GT(yes->getRotation(), GetHintMenuOwner::kYesNodeSwingAngle);
    run(0.5f);
    EXPECT_FALSE(popup->isPresented());
}

TEST_F(GetHintMenuOwnerTest, YesAnswersAndClosesAtOnce) {
    engine::RefPtr<CountedHint> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getYesNode()));
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_TRUE(popup->isDismissing()) << "no candy wobble first";
    // A second tap, with another touch id, arrives while the popup is closing and must not add a
    // second answer.
    screenstest::tapAt(2, centreOf(popup->getYesNode()));
    run(0.5f);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(licks(), 0);
    EXPECT_EQ(loggedEvents().back(), crumbleton::kEventGetHintYes);
    // The one reference left is the test's own pointer, so the popup must have dropped its hold on
    // itself by the end of the dismissal.
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "the popup still holds itself";
}

TEST_F(GetHintMenuOwnerTest, TheBackCandyDeclinesWithAWobble) {
    engine::RefPtr<CountedHint> popup = presentedPopup();
    ASSERT_TRUE(popup);
    screenstest::tapAt(1, centreOf(popup->getBackNode()));
    // The answer is given at the tap itself; only the closing waits for the wobble, hence the
    // longer run before the dismissal is counted.
    EXPECT_EQ(answers, std::vector<std::string>{"no"});
    EXPECT_EQ(licks(), 1);
    EXPECT_FALSE(popup->isDismissing()) << "the wobble comes first";
    run(1.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(loggedEvents().back(), crumbleton::kEventGetHintNo);
}

TEST_F(GetHintMenuOwnerTest, TheBackKeyClosesWithoutAnAnswer) {
    engine::RefPtr<CountedHint> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // Counted after presenting, since the popup's creation has already logged its screen event. An
    // unchanged count then shows that closing by key adds neither the yes nor the no event.
    const std::size_t events = loggedEvents().size();
    screenstest::pressBackKey();
    EXPECT_TRUE(popup->isDismissing());
    EXPECT_EQ(topBackKey(), "");
    run(0.5f);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(loggedEvents().size(), events) << "nothing logged";
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(licks(), 0);
}

TEST_F(GetHintMenuOwnerTest, ALayoutWithoutTheYesCandyIsRefused) {
    // This layout has no _nodeYes, so create returns null and names the lacking node in the log.
    EXPECT_EQ(GetHintMenuOwner::create("menus/menu_popup_menu.ccbi"), nullptr);
    EXPECT_TRUE(logged("lacks _nodeYes"));
}

}  // namespace
