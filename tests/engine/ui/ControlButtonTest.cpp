/*
 * Drives a button through real touch dispatch and checks what it displays: background frame, size,
 * title, colour and scale. The fixture starts a scene and keeps one texture with three frames cut
 * from it. A test puts its button on that scene with `onStage`, then uses `press` and `release`,
 * which aim at the point where the button stands. The expectations rest on one rule: a state
 * without a value of its own shows the NORMAL one.
 */
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/support/EngineFixture.h"

namespace {

using namespace engine;
using State = Control::State;

// Buttons on a running scene, with frames of different sizes to tell them apart.
class ControlButtonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setLogSink([](const char*) {});  // labels without a font rasterizer log
        texture = Texture2D::create("sheet", Size(256.0f, 256.0f));
        normal = SpriteFrame::create(texture, Rect(0, 0, 100, 40));
        highlighted = SpriteFrame::create(texture, Rect(0, 40, 110, 44));
        disabled = SpriteFrame::create(texture, Rect(0, 90, 90, 36));
        scene = Scene::create();
        director()->runWithScene(scene);
        // Runs the frame that starts the scene, so that the button a test adds afterwards joins a
        // running scene and can receive touches.
        director()->step(0.0f);
    }
    void TearDown() override {
        // Dropped here because a fixture's fields are destroyed only after TearDown has returned,
        // which would be after the engine's own teardown.
        normal.reset();
        highlighted.reset();
        disabled.reset();
        texture.reset();
        setLogSink(nullptr);
        EngineTest::TearDown();
    }

    // The position has to match the point used by `press` and `release`; move one without the
    // other and the touches miss. The scene holds the button, so the returned pointer is just
    // borrowed.
    ControlButton* onStage(ControlButton* button) {
        button->setPosition(Vec2(300.0f, 300.0f));
        scene->addChild(button);
        return button;
    }
    static void press() { director()->getEventDispatcher()->dispatchTouchBegan(0, Vec2(300, 300)); }
    static void release() {
        director()->getEventDispatcher()->dispatchTouchEnded(0, Vec2(300, 300));
    }

    // Held: the frame the scene starts with drains the autorelease pool.
    RefPtr<Texture2D> texture;
    RefPtr<SpriteFrame> normal;
    RefPtr<SpriteFrame> highlighted;
    RefPtr<SpriteFrame> disabled;
    Scene* scene = nullptr;
};

TEST_F(ControlButtonTest, ShowsTheBackgroundOfItsStateOrTheNormalOne) {
    ControlButton* button = onStage(ControlButton::create(normal));
    button->setBackgroundSpriteFrameForState(highlighted, State::HIGHLIGHTED);
    button->setBackgroundSpriteFrameForState(disabled, State::DISABLED);

    struct Step {
        const char* what;
        std::function<void()> act;
        RefPtr<SpriteFrame> shown;
    };
    // The steps share one button and build on each other, so their order matters. Selection is
    // switched on in the fourth step and no later step switches it off: "disabled" therefore shows
    // that DISABLED wins over SELECTED, and "enabled again" returns to a selected button that
    // still has no frame of its own.
    const std::vector<Step> steps = {
        {"normal", [] {}, normal},
        {"pressed", [] { press(); }, highlighted},
        {"released", [] { release(); }, normal},
        {"selected falls back to normal", [button] { button->setSelected(true); }, normal},
        {"disabled", [button] { button->setEnabled(false); }, disabled},
        {"enabled again", [button] { button->setEnabled(true); }, normal},
        {"highlighted frame removed",
         [button] {
             button->setBackgroundSpriteFrameForState(nullptr, State::HIGHLIGHTED);
             press();
         },
         normal},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(button->getBackgroundSprite()->isFrameDisplayed(step.shown)) << step.what;
        EXPECT_EQ(button->getContentSize(), step.shown->getOriginalSize()) << step.what;
    }
    // The last step left the touch down; this ends it before the test finishes.
    release();
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(State::SELECTED), normal);
}

TEST_F(ControlButtonTest, PreferredSizeStretchesTheBackground) {
    ControlButton* button = onStage(ControlButton::create(normal));
    button->setPreferredSize(Size(200.0f, 120.0f));
    EXPECT_EQ(button->getContentSize(), Size(200.0f, 120.0f));
    Sprite* background = button->getBackgroundSprite();
    // The frame is 100 x 40, so 200 / 100 = 2 across and 120 / 40 = 3 up. The axes stretch
    // independently, and the sprite sits at the middle of the new size.
    EXPECT_FLOAT_EQ(background->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(background->getScaleY(), 3.0f);
    EXPECT_EQ(background->getPosition(), Vec2(100.0f, 60.0f));
}

TEST_F(ControlButtonTest, TitlesAndColoursFollowTheState) {
    ControlButton* button = onStage(ControlButton::create("Play", "fonts/none.ttf", 20.0f, normal));
    button->setTitleForState("Go!", State::HIGHLIGHTED);
    button->setTitleColorForState(Color3B::RED, State::NORMAL);
    button->setTitleColorForState(Color3B::YELLOW, State::HIGHLIGHTED);
    Label* label = button->getTitleLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button);
    EXPECT_EQ(label->getString(), "Play");
    EXPECT_EQ(label->getColor(), Color3B::RED);
    EXPECT_EQ(label->getPosition(), Vec2(50.0f, 20.0f)) << "centred on the background";

    press();
    EXPECT_EQ(label->getString(), "Go!");
    EXPECT_EQ(label->getColor(), Color3B::YELLOW);
    release();
    // DISABLED was given neither title nor colour, so both must come from NORMAL and not from the
    // HIGHLIGHTED values shown just before.
    button->setEnabled(false);
    EXPECT_EQ(label->getString(), "Play") << "a state without its own title shows NORMAL's";
    EXPECT_EQ(label->getColor(), Color3B::RED);
    EXPECT_EQ(button->getTitleForState(State::SELECTED), "Play");
}

TEST_F(ControlButtonTest, ZoomsWhileHighlightedWhenAsked) {
    ControlButton* button = onStage(ControlButton::create(normal));
    button->setScale(2.0f);
    press();
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f) << "no zoom by default";
    release();

    button->setZoomOnTouchDown(true);
    press();
    // The zoom multiplies the scale the button already has: 2.0 x 1.1 = 2.2. Release must bring
    // back 2.0, not 1.
    EXPECT_FLOAT_EQ(button->getScale(), 2.2f);
    release();
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
}

TEST_F(ControlButtonTest, WithoutPicturesShowsNoBackground) {
    ControlButton* button = onStage(ControlButton::create());
    EXPECT_EQ(button->getBackgroundSpriteFrameForState(State::NORMAL), nullptr);
    // The sprite exists even without a frame and is merely hidden, so it can be dereferenced here.
    EXPECT_FALSE(button->getBackgroundSprite()->isVisible());
}

}  // namespace
