// The director's overlay: drawn after the running scene, kept (and running) across scene
// switches and transitions, asked for touches before the scene, and dropped by a reset.
#include "engine/nodes/Overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/ControlButton.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::ControlButton;
using engine::LayerColor;
using engine::NullRenderer;
using engine::Scene;
using engine::Vec2;
using enginetest::ProbeNode;

class OverlayTest : public enginetest::EngineTest {
protected:
    // Silences the log before any button can be built, then enters the scene with a zero step.
    // Every test therefore starts with a running scene that draws exactly one red layer.
    void SetUp() override {
        EngineTest::SetUp();
        engine::setLogSink([](const char*) {});  // the button's label has no rasterizer
        scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));  // red backdrop
        director()->runWithScene(scene);
        director()->step(0.0f);
    }
    // The base class tears down first, so messages logged meanwhile still go to the silent sink.
    // The default sink comes back for the next test only after that.
    void TearDown() override {
        EngineTest::TearDown();
        engine::setLogSink(nullptr);
    }

    // The reference follows the renderer's latest frame, so a test that needs to compare frames
    // has to copy the result.
    const std::vector<NullRenderer::Draw>& drawFrame(float dt = 1.0f / 60.0f) {
        director()->step(dt);
        return director()->getNullRenderer()->getDraws();
    }

    // A green 50 x 50 banner at (10, 10) in the overlay.
    static LayerColor* banner() {
        LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 255), 50, 50);
        layer->setPosition(10, 10);
        director()->getOverlay()->addChild(layer);
        return layer;
    }

    // A 100 x 100 button at (300, 300) that counts its taps.
    static ControlButton* button(int* taps) {
        ControlButton* made = ControlButton::create();
        made->setPreferredSize(engine::Size(100, 100));
        made->setPosition(300, 300);
        // The callback holds the bare pointer, so the caller's counter must outlive the last touch
        // the button can receive.
        made->addTargetWithActionForControlEvents(
            made, [taps](engine::Ref*, engine::Control::EventType) { ++*taps; },
            engine::Control::EventType::TOUCH_UP_INSIDE);
        return made;
    }

    // Begins and ends touch 0 at the same point, so a button that accepted the start also sees the
    // release inside itself and counts one tap.
    static void tap(const Vec2& at) {
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }

    // Still points at the first scene after a replaceScene, so it should not be used from then on.
    Scene* scene = nullptr;
    std::vector<std::string> log;  ///< of probe nodes, which the reset in TearDown may still use
};

TEST_F(OverlayTest, IsDrawnAfterTheRunningScene) {
    banner();
    const auto& draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, Color3B(255, 0, 0)) << "the scene first";
    EXPECT_EQ(draws[1].color, Color3B(0, 255, 0)) << "then the overlay";
    EXPECT_EQ(director()->getOverlay(), director()->getOverlay()) << "one per director";
    EXPECT_TRUE(director()->getOverlay()->isRunning());
}

TEST_F(OverlayTest, StaysAcrossSceneSwitchesAndTransitions) {
    ProbeNode* probe = ProbeNode::create("probe", &log);
    director()->getOverlay()->addChild(probe);
    banner();
    // The overlay is already on stage, so adding the probe logged its enter hooks. Once they are
    // cleared, any later entry means that the probe left or entered again.
    log.clear();

    Scene* next = Scene::create();
    next->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    director()->replaceScene(next);
    // Copies the draws, so the list survives later steps.
    auto draws = drawFrame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, Color3B(0, 0, 255));
    EXPECT_EQ(draws[1].color, Color3B(0, 255, 0));

    Scene* third = Scene::create();
    director()->replaceScene(engine::TransitionCrossFade::create(1.0f, third));
    draws = drawFrame();
    // The number of draws during a cross fade is not what matters here; only the last one has to
    // be the banner.
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().color, Color3B(0, 255, 0)) << "above the transition too";
    // 70 frames at 1/60 s make about 1.17 s, enough to finish the one-second transition and leave
    // the third scene running.
    for (int frame = 0; frame < 70; ++frame) {
        director()->step(1.0f / 60.0f);
    }
    EXPECT_EQ(director()->getRunningScene(), third);
    EXPECT_TRUE(log.empty()) << "the overlay's nodes never left the stage";
    EXPECT_TRUE(probe->isRunning());
}

TEST_F(OverlayTest, ItsActionsAndTimersRunAcrossASwitch) {
    LayerColor* moving = banner();
    moving->runAction(engine::MoveTo::create(1.0f, Vec2(110, 10)));
    int ticks = 0;
    moving->schedule([&ticks](float) { ++ticks; }, 0.25f, "tick");
    director()->step(0.5f);
    // Half of the one-second move from x = 10 to x = 110.
    EXPECT_NEAR(moving->getPositionX(), 60.0f, 1e-3f);
    director()->replaceScene(Scene::create());
    director()->step(0.25f);
    director()->step(0.25f);
    EXPECT_NEAR(moving->getPositionX(), 110.0f, 1e-3f);
    // One second in total at an interval of 0.25 s. The first step of 0.5 s is worth two ticks, so
    // the timer catches up on intervals that a long step jumps over.
    EXPECT_EQ(ticks, 4);
}

TEST_F(OverlayTest, AButtonInItGetsTheTouchBeforeTheSceneAndOtherTouchesReachTheScene) {
    int sceneTaps = 0;
    int overlayTaps = 0;
    // The large z-order only counts within the scene. It must not lift this button above one in
    // the overlay at the same place.
    scene->addChild(button(&sceneTaps), 100);  // high in the scene, under the overlay button
    director()->getOverlay()->addChild(button(&overlayTaps));
    // A scene listener that takes every touch the overlay leaves.
    std::vector<Vec2> sceneTouches;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&sceneTouches](engine::Touch* touch, engine::Event*) {
        sceneTouches.push_back(touch->getLocation());
        return true;
    };
    // Ties the listener to the scene node, so its turn follows from where the scene stands in the
    // drawing order.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    director()->step(0.0f);

    tap(Vec2(300, 300));
    EXPECT_EQ(overlayTaps, 1);
    EXPECT_EQ(sceneTaps, 0) << "the overlay button swallowed the touch";
    EXPECT_TRUE(sceneTouches.empty());

    // This point lies outside both buttons, so neither takes the touch and it goes on to the
    // scene's listener.
    tap(Vec2(600, 600));
    EXPECT_EQ(overlayTaps, 1);
    ASSERT_EQ(sceneTouches.size(), 1u) << "a touch the overlay leaves reaches the scene";
    EXPECT_EQ(sceneTouches[0], Vec2(600, 600));

    // After a switch the overlay button still answers first.
    Scene* next = Scene::create();
    int nextTaps = 0;
    next->addChild(button(&nextTaps));
    director()->replaceScene(next);
    director()->step(0.0f);
    tap(Vec2(300, 300));
    EXPECT_EQ(overlayTaps, 2);
    EXPECT_EQ(nextTaps, 0);
    // Hidden, it lets the touch through.
    director()->getOverlay()->setVisible(false);
    // An invisible overlay takes its buttons out of the touch order, so the same point now reaches
    // the button in the scene below.
    tap(Vec2(300, 300));
    EXPECT_EQ(nextTaps, 1);
}

TEST_F(OverlayTest, AResetOrTheEndTakesItOffTheStage) {
    director()->getOverlay()->addChild(ProbeNode::create("probe", &log));
    // Keeps the old overlay alive past the reset, so that its state can be read. It also stops a
    // new overlay from getting the same address, which would spoil the comparison below.
    engine::RefPtr<engine::Overlay> old(director()->getOverlay());
    director()->reset();
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getChildrenCount(), 0u);
    // The reset takes the probe through the full exit and also cleans it up, unlike a scene
    // switch, which leaves overlay nodes untouched.
    EXPECT_EQ(log, (std::vector<std::string>{"probe.enter", "probe.enterDone", "probe.exitStart",
                                             "probe.exit", "probe.cleanup"}));
    EXPECT_NE(director()->getOverlay(), old.get()) << "a fresh overlay after a reset";
    EXPECT_EQ(director()->getOverlay()->getChildrenCount(), 0u);

    engine::RefPtr<engine::Overlay> current(director()->getOverlay());
    director()->end();
    // A step follows end() before the flag is read, so the check describes the overlay once the
    // director has had a frame to finish.
    director()->step(0.0f);
    EXPECT_FALSE(current->isRunning());
}

}  // namespace
