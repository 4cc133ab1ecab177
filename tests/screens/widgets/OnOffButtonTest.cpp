/*
 * Checks a switch that keeps an on look and an off look side by side and shows its state through
 * their opacities. The tests set the state directly, with or without the cross-fade, or tap the
 * button and watch what its handlers see. The fade test steps the director to sample both
 * opacities over time, and expects the scene to go idle once the fade is done.
 */
#include "screens/widgets/OnOffButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "WidgetsTestSupport.h"
#include "engine/base/RefPtr.h"

namespace {

using crumbleton::kOnOffButtonFadeAnimationDuration;
using crumbleton::OnOffButton;
using engine::Control;

class OnOffButtonTest : public widgetstest::WidgetsTest {
protected:
    // The music button of the game screen.
    OnOffButton* musicButton() {
        // The pictures are passed as crackers first, on then off, and icons second, on then off.
        OnOffButton* button = OnOffButton::create();
        button->setSprites(menusFrame("kreker.png"), menusFrame("kreker_bad.png"),
                           menusFrame("music_icon.png"), menusFrame("music_icon_bad.png"));
        return button;
    }
    static int opacityOn(const OnOffButton& button) { return button.getOnLook()->getOpacity(); }
    static int opacityOff(const OnOffButton& button) { return button.getOffLook()->getOpacity(); }
};

TEST_F(OnOffButtonTest, EachStateShowsItsOwnPictures) {
    engine::RefPtr<OnOffButton> button(musicButton());
    // Lists the frames of a look's children in child order, cracker before icon. A child that is
    // not a sprite gives a null entry, so an unexpected extra child breaks the comparison too.
    const auto framesOf = [](engine::Node* look) {
        std::vector<engine::SpriteFrame*> frames;
        for (engine::Node* child : look->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            frames.push_back(sprite != nullptr ? sprite->getSpriteFrame() : nullptr);
        }
        return frames;
    };
    EXPECT_EQ(framesOf(button->getOnLook()),
              (std::vector{menusFrame("kreker.png"), menusFrame("music_icon.png")}));
    EXPECT_EQ(framesOf(button->getOffLook()),
              (std::vector{menusFrame("kreker_bad.png"), menusFrame("music_icon_bad.png")}));

    EXPECT_TRUE(button->isOn());
    EXPECT_EQ(opacityOn(*button), 255);
    EXPECT_EQ(opacityOff(*button), 0);
    // The second argument turns the animation off, so the opacities can be read with no frame
    // stepped.
    button->setOn(false, false);
    EXPECT_FALSE(button->isOn());
    EXPECT_EQ(opacityOn(*button), 0) << "without animation the switch shows at once";
    EXPECT_EQ(opacityOff(*button), 255);
}

TEST_F(OnOffButtonTest, TheCrossFadeLastsHalfASecond) {
    OnOffButton* button = musicButton();
    place(button, engine::Vec2(200.0f, 200.0f));
    ASSERT_TRUE(idleAfterAFrame());

    button->setOn(false);
    run(kOnOffButtonFadeAnimationDuration / 2.0f);
    // Half of 255 is 127.5. For a linear fade over 0.5 s the opacity moves 510 a second, so the
    // tolerance of 6 allows about 12 ms of drift.
    EXPECT_NEAR(opacityOn(*button), 128, 6) << "half way both looks show";
    EXPECT_NEAR(opacityOff(*button), 128, 6);
    // Together with the first half this stops two frames short of the end; the three frames run
    // afterwards finish one frame past it.
    run(kOnOffButtonFadeAnimationDuration / 2.0f - 2 * kFrame);
    EXPECT_GT(opacityOn(*button), 0) << "not over before 0.5 s";
    EXPECT_LT(opacityOff(*button), 255);
    run(3 * kFrame);
    EXPECT_EQ(opacityOn(*button), 0);
    EXPECT_EQ(opacityOff(*button), 255);
    EXPECT_TRUE(idleAfterAFrame()) << "a finished fade costs no frames";

    // Switched back mid-fade, the fade turns from where it is and ends on the on look.
    button->setOn(true);
    // A fifth of the fade, so both looks are part way when the state flips twice with no frame in
    // between. The last call must win.
    run(0.1f);
    button->setOn(false);
    button->setOn(true);
    run(kOnOffButtonFadeAnimationDuration + kFrame);
    EXPECT_EQ(opacityOn(*button), 255);
    EXPECT_EQ(opacityOff(*button), 0);
}

TEST_F(OnOffButtonTest, ATapSwitchesBeforeTheHandlersRunAndOnlyWhileEnabled) {
    OnOffButton* button = musicButton();
    place(button, engine::Vec2(200.0f, 200.0f));
    std::vector<bool> seen;
    int changes = 0;
    // This handler stores the state it reads while the tap is being handled, which shows whether
    // the switch came first. The second handler counts changes of value separately.
    button->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, Control::EventType) { seen.push_back(button->isOn()); },
        Control::EventType::TOUCH_UP_INSIDE);
    button->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, Control::EventType) { ++changes; },
        Control::EventType::VALUE_CHANGED);

    screenstest::tapAt(1, engine::Vec2(200.0f, 200.0f));
    EXPECT_EQ(seen, std::vector<bool>{false}) << "the handler reads the new state";
    EXPECT_EQ(changes, 1);

    // The game screen keeps the button disabled while it fades.
    button->setEnabled(false);
    screenstest::tapAt(2, engine::Vec2(200.0f, 200.0f));
    EXPECT_FALSE(button->isOn()) << "a disabled button does not switch";
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(changes, 1);

    button->setEnabled(true);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    // The touch begins on the button and ends 200 to its right, so only the place of release can
    // keep it from switching.
    dispatcher->dispatchTouchBegan(3, engine::Vec2(200.0f, 200.0f));
    dispatcher->dispatchTouchMoved(3, engine::Vec2(400.0f, 200.0f));
    dispatcher->dispatchTouchEnded(3, engine::Vec2(400.0f, 200.0f));
    EXPECT_FALSE(button->isOn()) << "a touch released beside the button does not switch";
    EXPECT_EQ(changes, 1);

    screenstest::tapAt(4, engine::Vec2(200.0f, 200.0f));
    // The button started on, so two effective taps read off and then on. A third entry would mean
    // that the disabled tap or the stray release had reached the handler.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
