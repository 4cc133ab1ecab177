/*
 * Puts a button built from a cracker and an icon through its states, its taps and its puff of
 * smoke, and judges the outcome by the sprite frames on show. The state tests hold a bare button
 * in a RefPtr, while the tap and smoke tests place it first, since they need touches to reach it
 * and frames to advance it. The smoke test also watches whether the director still asks for
 * frames, so it has to start from an idle scene.
 */
#include "screens/widgets/KrekerButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WidgetsTestSupport.h"
#include "engine/base/RefPtr.h"

namespace {

using crumbleton::KrekerButton;
using engine::Control;

class KrekerButtonTest : public widgetstest::WidgetsTest {
protected:
    // The hint button of the game screen: "?" normal, the greyed "?" pressed and disabled.
    KrekerButton* hintButton() {
        return KrekerButton::create(uiFrame("question_mark.png"), nullptr,
                                    uiFrame("question_mark_bad.png"));
    }
};

struct StateCase {
    const char* name;
    std::function<void(KrekerButton&)> enterState;
    const char* icon;     ///< of game_ui.plist
    const char* cracker;  ///< of menus.plist
    float faceScale;
};

TEST_F(KrekerButtonTest, EachStateShowsItsCrackerAndIcon) {
    // The three icons passed to create below all differ, so the icon on show tells which state's
    // picture was picked. Selected must look like pressed, and the last case goes through disabled
    // to prove that nothing of it sticks.
    const StateCase cases[] = {
        {"normal", [](KrekerButton&) {}, "question_mark.png", "kreker.png", 1.0f},
        {"disabled", [](KrekerButton& b) { b.setEnabled(false); }, "pause_icon.png",
         "kreker_bad.png", 1.0f},
        {"pressed", [](KrekerButton& b) { b.setHighlighted(true); }, "time_icon.png",
         "kreker.png", KrekerButton::kPressedScale},
        {"selected", [](KrekerButton& b) { b.setSelected(true); }, "time_icon.png", "kreker.png",
         KrekerButton::kPressedScale},
        {"enabled again", [](KrekerButton& b) { b.setEnabled(false); b.setEnabled(true); },
         "question_mark.png", "kreker.png", 1.0f},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh button for each case keeps one state from leaking into the next.
        engine::RefPtr<KrekerButton> button(KrekerButton::create(
            uiFrame("question_mark.png"), uiFrame("time_icon.png"), uiFrame("pause_icon.png")));
        c.enterState(*button);
        EXPECT_EQ(button->getIcon()->getSpriteFrame(), uiFrame(c.icon));
        EXPECT_EQ(button->getCracker()->getSpriteFrame(), menusFrame(c.cracker));
        EXPECT_FLOAT_EQ(button->getIcon()->getParent()->getScale(), c.faceScale);
    }
}

TEST_F(KrekerButtonTest, AStateWithoutItsOwnPictureShowsTheNormalOne) {
    engine::RefPtr<KrekerButton> button(KrekerButton::create(uiFrame("pause_icon.png"), nullptr,
                                                             nullptr));
    // The first pass is enabled and highlighted, the second disabled and not highlighted, so both
    // missing pictures fall back to the normal one. The button leaves the loop disabled, which the
    // cracker check below relies on.
    for (bool enabled : {true, false}) {
        button->setEnabled(enabled);
        button->setHighlighted(enabled);
        EXPECT_EQ(button->getIcon()->getSpriteFrame(), uiFrame("pause_icon.png"));
    }
    EXPECT_EQ(button->getCracker()->getSpriteFrame(), menusFrame("kreker_bad.png"));
    EXPECT_EQ(button->getContentSize(), menusFrame("kreker.png")->getOriginalSize())
        << "the cracker gives the touch area";
}

TEST_F(KrekerButtonTest, ATapCallsTheHandlerOnceOnlyWhileEnabled) {
    KrekerButton* button = hintButton();
    place(button, engine::Vec2(300.0f, 300.0f));
    int taps = 0;
    button->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, Control::EventType) { ++taps; },
        Control::EventType::TOUCH_UP_INSIDE);

    button->setEnabled(false);
    screenstest::tapAt(1, engine::Vec2(300.0f, 300.0f));
    EXPECT_EQ(taps, 0) << "a disabled button sends nothing";
    EXPECT_EQ(button->getIcon()->getSpriteFrame(), uiFrame("question_mark_bad.png"));

    button->setEnabled(true);
    screenstest::tapAt(2, engine::Vec2(300.0f, 300.0f));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->getIcon()->getSpriteFrame(), uiFrame("question_mark.png"))
        << "released: back to normal";
    // The smoke test below finds the cracker's centre at 48, so 60 to the side of the middle is 12
    // past its edge.
    screenstest::tapAt(3, engine::Vec2(300.0f + 60.0f, 300.0f));
    EXPECT_EQ(taps, 1) << "a tap beside the cracker misses it";
}

TEST_F(KrekerButtonTest, TheSmokePlaysItsFramesOverTheButtonAndLeaves) {
    KrekerButton* button = hintButton();
    place(button, engine::Vec2(300.0f, 300.0f));
    ASSERT_TRUE(idleAfterAFrame());

    button->showSmoke();
    // Holding a reference keeps the first puff alive after it is replaced, so its parent can still
    // be asked and its address cannot be reused by the second puff.
    engine::RefPtr<engine::Sprite> smoke(button->getSmoke());
    ASSERT_TRUE(smoke);
    EXPECT_GT(smoke->getLocalZOrder(), button->getIcon()->getParent()->getLocalZOrder());
    EXPECT_EQ(smoke->getPosition(), engine::Vec2(48.0f, 48.0f)) << "centred on the cracker";
    EXPECT_EQ(smoke->getSpriteFrame(), uiFrame("smoke_01.png"));
    // The extra 0.01 s takes the clock just past the midpoint, so rounding in the summed frame
    // steps does not decide which picture shows.
    run(KrekerButton::kSmokeDuration / 2.0f + 0.01f);
    EXPECT_EQ(smoke->getSpriteFrame(), uiFrame("smoke_05.png"));
    EXPECT_TRUE(director()->needsNextFrame());

    button->showSmoke();  // a second puff replaces the first
    EXPECT_EQ(smoke->getParent(), nullptr);
    ASSERT_NE(button->getSmoke(), nullptr);
    EXPECT_NE(button->getSmoke(), smoke.get());
    // The first puff had already used half its time, so smoke still showing here proves that the
    // second one runs its own full duration.
    run(KrekerButton::kSmokeDuration - kFrame);
    EXPECT_NE(button->getSmoke(), nullptr) << "still puffing one frame before its end";
    // One step reaches the nominal end and the other leaves room for rounding.
    director()->step(kFrame);
    director()->step(kFrame);
    EXPECT_EQ(button->getSmoke(), nullptr) << "the smoke removed itself";
    EXPECT_TRUE(idleAfterAFrame()) << "a finished puff costs no frames";
}

}  // namespace
