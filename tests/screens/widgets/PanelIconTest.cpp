// The scores and time icons: each animation visibly moves the picture, ends with it exactly at
// rest, leaves the transform the screen gave the icon alone and stops asking for frames.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "WidgetsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "screens/widgets/ScoresIcon.h"
#include "screens/widgets/TimeIcon.h"
#include "engine_sdl/SdlRendererTestSupport.h"

namespace {

using crumbleton::PanelIcon;
using crumbleton::ScoresIcon;
using crumbleton::TimeIcon;

// One row of the parameter table: how to make an icon, how to start one of its animations, and how
// long that animation should last. The tests handle the icon only through its PanelIcon base.
struct AnimationCase {
    const char* name;
    const char* frame;
    std::function<PanelIcon*(engine::SpriteFrame*)> create;
    std::function<void(PanelIcon&)> animate;
    float duration;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnimationCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const AnimationCase& animation, std::ostream* out) {
    *out << animation.name;
}

// The static_casts hold because create in the same row makes exactly that type, so the two
// functions of a row must be changed together.
const AnimationCase kAnimations[] = {
    {"scores_increase", "scores_icon.png",
     [](engine::SpriteFrame* f) { return ScoresIcon::create(f); },
     [](PanelIcon& i) { static_cast<ScoresIcon&>(i).animateIncrease(); },
     ScoresIcon::kAnimationDuration},
    {"scores_decrease", "scores_icon.png",
     [](engine::SpriteFrame* f) { return ScoresIcon::create(f); },
     [](PanelIcon& i) { static_cast<ScoresIcon&>(i).animateDecrease(); },
     ScoresIcon::kAnimationDuration},
    {"time_passed", "time_icon.png", [](engine::SpriteFrame* f) { return TimeIcon::create(f); },
     [](PanelIcon& i) { static_cast<TimeIcon&>(i).animateTimePassed(); },
     TimeIcon::kAnimationDuration},
};

class PanelIconTest : public widgetstest::WidgetsTest,
                      public ::testing::WithParamInterface<AnimationCase> {
protected:
    // The icon as the game screen places it.
    PanelIcon* placedIcon() {
        PanelIcon* icon = GetParam().create(uiFrame(GetParam().frame));
        // Scale and rotation differ from their defaults, so an animation that reset or overwrote
        // the icon's own transform instead of moving its picture would be noticed.
        icon->setScale(0.6f);
        icon->setRotation(3.0f);
        place(icon, kAt);
        return icon;
    }
    // The comparisons are exact on purpose: an animation has to put back the resting values
    // themselves, not come close to them, or small errors would add up over repeated plays.
    static void expectAtRest(const PanelIcon& icon) {
        const engine::Sprite* picture = icon.getPicture();
        EXPECT_EQ(picture->getPosition(), engine::Vec2(28.0f, 28.0f));
        EXPECT_EQ(picture->getScaleX(), 1.0f);
        EXPECT_EQ(picture->getScaleY(), 1.0f);
        EXPECT_EQ(picture->getRotation(), 0.0f);
        EXPECT_EQ(picture->getColor(), engine::Color3B::WHITE);
        EXPECT_FALSE(icon.isAnimating());
    }
    static void expectScreenTransform(const PanelIcon& icon) {
        EXPECT_EQ(icon.getPosition(), kAt);
        EXPECT_EQ(icon.getScale(), 0.6f);
        EXPECT_EQ(icon.getRotation(), 3.0f);
    }
    // One changed property is enough, since the animations need not all touch the same ones.
    static bool movedFromRest(const PanelIcon& icon) {
        const engine::Sprite* picture = icon.getPicture();
        return picture->getPosition() != engine::Vec2(28.0f, 28.0f) ||
               picture->getScale() != 1.0f || picture->getRotation() != 0.0f ||
               picture->getColor() != engine::Color3B::WHITE;
    }

    static constexpr engine::Vec2 kAt{120.0f, 700.0f};
};

TEST_P(PanelIconTest, TheAnimationPlaysAndEndsExactlyAtRest) {
    PanelIcon* icon = placedIcon();
    ASSERT_TRUE(idleAfterAFrame());
    expectAtRest(*icon);

    GetParam().animate(*icon);
    int movedFrames = 0;
    int frames = 0;
    // The cap of 200 frames ends the loop for an animation that never finishes; the checks after
    // it then report the failure instead of the test hanging.
    for (; icon->isAnimating() && frames < 200; ++frames) {
        EXPECT_TRUE(director()->needsNextFrame());
        director()->step(kFrame);
        movedFrames += movedFromRest(*icon) ? 1 : 0;
    }
    // The cast drops a part frame, and the last step may land on either side of the end, hence the
    // tolerance of two frames.
    const int expectedFrames = static_cast<int>(GetParam().duration / kFrame);
    EXPECT_NEAR(frames, expectedFrames, 2) << "lasts its announced duration";
    EXPECT_GT(movedFrames, expectedFrames / 2) << "the animation shows";
    expectAtRest(*icon);
    expectScreenTransform(*icon);
    EXPECT_TRUE(idleAfterAFrame()) << "an icon at rest costs no frames";
}

TEST_P(PanelIconTest, AnAnimationStartedMidWayStartsFromRestAndEndsAtRest) {
    PanelIcon* icon = placedIcon();
    GetParam().animate(*icon);
    run(GetParam().duration / 3.0f);
    // Proves that the picture is away from rest; otherwise the checks after the restart would pass
    // without any reset.
    ASSERT_TRUE(movedFromRest(*icon));
    GetParam().animate(*icon);
    // No frame has been stepped since the restart, so the reset must happen inside the animate
    // call itself.
    EXPECT_EQ(icon->getPicture()->getPosition(), engine::Vec2(28.0f, 28.0f));
    EXPECT_EQ(icon->getPicture()->getRotation(), 0.0f) << "the new animation starts from rest";
    EXPECT_TRUE(icon->isAnimating());
    run(GetParam().duration + 2 * kFrame);
    expectAtRest(*icon);
    expectScreenTransform(*icon);
}

TEST_P(PanelIconTest, AnIconRemovedWhileAnimatingStopsCleanly) {
    // The reference keeps the icon alive through its removal and is then let go, so the frame
    // stepped afterwards runs without it. An animation left behind would keep the director asking
    // for frames.
    engine::RefPtr<PanelIcon> icon(placedIcon());
    GetParam().animate(*icon);
    run(GetParam().duration / 2.0f);
    icon->removeFromParent();
    icon = nullptr;
    EXPECT_TRUE(idleAfterAFrame());
}

// Three rows times three tests give nine cases.
INSTANTIATE_TEST_SUITE_P(Animations, PanelIconTest, ::testing::ValuesIn(kAnimations),
                         sdltest::CaseName());

}  // namespace
