/*
 * Checks that the director draws a frame when something has changed or is animating, and otherwise
 * keeps the last picture. The fixture builds a scene, steps once so that it enters and is drawn,
 * and makes sure that no redraw is pending. A test then notes the null renderer's frame count,
 * makes a change, steps, and compares the counts. The count has to be noted after the last pending
 * draw, or that draw would pass for the effect of the change. needsNextFrame() is asked before a
 * step and must be true for a change, a running action, an animating update or a queued task.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Overlay.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Texture2D;
using engine::Vec2;

// Matches the director's default animation interval, so step(kFrame) and stepFrames(1) advance
// time by the same amount.
constexpr float kFrame = 1.0f / 60.0f;

// Renders any text as a box of 4 x 8 pixels per character.
class BoxRasterizer : public engine::FontRasterizer {
public:
    // Ignores the style and never fails, so labels need no font file. The size depends on the
    // length alone: "12" and "13" both give 8 x 8 pixels, so changing one to the other alters the
    // text but not the size of the picture.
    bool render(const engine::TextStyle& /*style*/, const std::string& text, engine::Image& out,
                std::string& /*error*/) override {
        out = engine::Image::blank(4 * static_cast<int>(text.size()), 8);
        return true;
    }
};

// One node of every kind that draws, in a group on a scene.
struct Scenery {
    // These references keep the nodes and the texture alive even after a change takes a node out
    // of the group, so a case can go on using them.
    RefPtr<Texture2D> texture;
    RefPtr<engine::Scene> scene;
    RefPtr<Node> group;
    RefPtr<engine::Sprite> sprite;
    RefPtr<engine::Label> label;
    RefPtr<engine::LayerColor> layer;
    RefPtr<engine::Scale9Sprite> panel;
    RefPtr<engine::ClippingRectangleNode> clip;
};

// Runs the scenery, drawn once; `framesDrawn` counts the frames the null renderer saw.
class DirectorRedrawTest : public enginetest::EngineTest {
protected:
    // The rasterizer is installed before the label is created, so text is never rendered without
    // one. The scene is complete before it is run, which lets the single frame in settle() enter
    // it and draw it all.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Platform::setFontRasterizer(&rasterizer);
        s.texture = Texture2D::createWithImage("candy.png", engine::Image::blank(16, 16));
        s.scene = engine::Scene::create();
        s.group = Node::create();
        s.sprite = engine::Sprite::createWithTexture(s.texture.get());
        s.label = engine::Label::createWithTTF("12", "font.ttf", 16.0f);
        s.layer = engine::LayerColor::create(Color4B(10, 20, 30, 255), 50, 50);
        s.panel = engine::Scale9Sprite::createWithTexture(s.texture.get());
        s.scene->addChild(s.group.get());
        s.group->addChild(s.sprite.get());
        s.group->addChild(s.label.get());
        s.group->addChild(s.layer.get());
        s.group->addChild(s.panel.get());
        s.clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 30, 30));
        s.group->addChild(s.clip.get());
        // This only queues the scene; it enters during the step that settle() makes.
        director()->runWithScene(s.scene.get());
        settle();
    }
    // The platform holds a bare pointer to a member of this fixture, so it is cleared before the
    // fixture goes away. The scenery's references are dropped before the base class tears the
    // engine down, so that no node outlives it through them.
    void TearDown() override {
        engine::Platform::setFontRasterizer(nullptr);
        s = Scenery();
        EngineTest::TearDown();
    }

    // Runs a frame, which draws whatever is pending, so that the next frame starts idle.
    void settle() {
        // One frame is enough because a drawn frame clears the request. The assertion ends only
        // this helper, not the test that called it; when it fails during SetUp, the framework
        // skips the test body.
        director()->step(kFrame);
        ASSERT_FALSE(director()->needsRedraw());
    }
    // Counts drawn frames only. The director's getTotalFrames() also counts the frames that ran
    // without drawing.
    std::size_t framesDrawn() const { return director()->getNullRenderer()->getFrameCount(); }

    BoxRasterizer rasterizer;
    Scenery s;
};

TEST_F(DirectorRedrawTest, FramesInWhichNothingChangesDrawNothingAndKeepTheLastPicture) {
    // Both values describe the frame drawn in SetUp. Requiring at least one draw keeps the later
    // comparisons from passing on an empty picture.
    const std::size_t frames = framesDrawn();
    const std::size_t draws = director()->getNullRenderer()->getDraws().size();
    ASSERT_GT(draws, 0u);
    EXPECT_FALSE(director()->needsNextFrame());
    director()->stepFrames(10);
    EXPECT_EQ(framesDrawn(), frames);
    EXPECT_EQ(director()->getNullRenderer()->getDraws().size(), draws);
    // One frame from SetUp plus the ten idle ones.
    EXPECT_EQ(director()->getTotalFrames(), 11u) << "the frames themselves still run";

    // One change: exactly one frame draws, and it shows the change.
    s.sprite->setPosition(Vec2(300, 200));
    // The first of the three frames draws and the other two are idle. The draw count stays equal
    // to the earlier one because the renderer's list holds the draws of the last drawn frame and
    // does not add up over frames.
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 1);
    EXPECT_EQ(director()->getNullRenderer()->getDraws().size(), draws);
}

// A change of what is drawn, made to the scenery (after `prepare`, if any, has been drawn).
struct ChangeCase {
    // `change` comes before `prepare` in the initializer although it runs second, so that cases
    // without preparation can leave the last member out. It is then an empty function, which tests
    // as false.
    const char* name;
    std::function<void(Scenery&)> change;
    std::function<void(Scenery&)> prepare = nullptr;
};

class DirectorRedrawChangeTest : public DirectorRedrawTest,
                                 public ::testing::WithParamInterface<ChangeCase> {};

// The request must come from the change itself, so needsNextFrame() is asked before the step. The
// step then has to draw exactly once and leave nothing pending.
TEST_P(DirectorRedrawChangeTest, MakesTheNextFrameDraw) {
    const ChangeCase& c = GetParam();
    if (c.prepare) {
        // The prepared state is drawn here, before the baseline is taken, so its own redraw cannot
        // hide a change that asks for none.
        c.prepare(s);
        settle();
    }
    const std::size_t frames = framesDrawn();
    c.change(s);
    EXPECT_TRUE(director()->needsNextFrame());
    director()->step(kFrame);
    EXPECT_EQ(framesDrawn(), frames + 1);
    EXPECT_FALSE(director()->needsRedraw());
}

// The lambdas in the table below are not members of the fixture, so they reach the director
// through this function.
engine::Director* director() {
    return engine::Director::getInstance();
}

// The second function of a case, where there is one, sets up a state without which the change
// would have no effect. In "CascadedOpacity" the group gets opacity 128 first, so switching the
// cascade on makes its children fainter; in "LabelShadowOff" there must be a shadow to remove. The
// lambdas capture nothing and work only on what they are given or on the director, since the table
// is built before any fixture exists.
const ChangeCase kChanges[] = {
    {"Position", [](Scenery& t) { t.sprite->setPosition(Vec2(5, 6)); }},
    {"AnchorPoint", [](Scenery& t) { t.sprite->setAnchorPoint(Vec2(0, 0)); }},
    {"ContentSize", [](Scenery& t) { t.layer->setContentSize(Size(20, 20)); }},
    {"Scale", [](Scenery& t) { t.sprite->setScale(2.0f); }},
    {"ScaleY", [](Scenery& t) { t.sprite->setScaleY(0.5f); }},
    {"Rotation", [](Scenery& t) { t.sprite->setRotation(30.0f); }},
    {"IgnoreAnchor", [](Scenery& t) { t.sprite->setIgnoreAnchorPointForPosition(true); }},
    {"Opacity", [](Scenery& t) { t.sprite->setOpacity(100); }},
    {"Color", [](Scenery& t) { t.label->setColor(Color3B(255, 0, 0)); }},
    {"CascadedOpacity", [](Scenery& t) { t.group->setCascadeOpacityEnabled(true); },
     [](Scenery& t) { t.group->setOpacity(128); }},
    {"Visibility", [](Scenery& t) { t.panel->setVisible(false); }},
    {"AddChild",
     [](Scenery& t) { t.group->addChild(engine::Sprite::createWithTexture(t.texture.get())); }},
    {"RemoveChild", [](Scenery& t) { t.layer->removeFromParent(); }},
    {"ZOrder", [](Scenery& t) { t.sprite->setLocalZOrder(5); }},
    {"SpriteTexture",
     [](Scenery& t) {
         // The new texture has the same 16 x 16 size, so only the picture changes and not the
         // sprite's geometry.
         t.sprite->setTexture(
             Texture2D::createWithImage("other.png", engine::Image::blank(16, 16)));
     }},
    {"SpriteTextureRect", [](Scenery& t) { t.sprite->setTextureRect(Rect(0, 0, 16, 16)); }},
    {"SpriteFrame",
     [](Scenery& t) {
         // The frame covers a quarter of the same texture, so the area changes while the texture
         // stays.
         t.sprite->setSpriteFrame(engine::SpriteFrame::create(t.texture.get(), Rect(0, 0, 8, 8)));
     }},
    {"SpriteFlip", [](Scenery& t) { t.sprite->setFlippedX(true); }},
    {"SpriteBlend", [](Scenery& t) { t.sprite->setBlendMode(engine::BlendMode::ADDITIVE); }},
    {"TexturePixels", [](Scenery& t) { t.texture.get()->setImage(engine::Image::blank(16, 16)); }},
    {"LabelText", [](Scenery& t) { t.label->setString("13"); }},
    {"LabelVerticalAlignment",
     [](Scenery& t) { t.label->setVerticalAlignment(engine::TextVAlignment::BOTTOM); }},
    {"LayerBlend", [](Scenery& t) { t.layer->setBlendMode(engine::BlendMode::MULTIPLY); }},
    {"PanelCapInsets", [](Scenery& t) { t.panel->setCapInsets(Rect(4, 4, 8, 8)); }},
    {"PanelSize", [](Scenery& t) { t.panel->setPreferredSize(Size(40, 30)); }},
    {"ClearColor",
     [](Scenery&) {
         // No node is touched here: a change of renderer state alone has to ask for a frame.
         director()->getRenderer()->setClearColor(engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
     }},
    {"FrameSize", [](Scenery&) { director()->setFrameSize(Size(800, 600)); }},
    {"DesignResolution",
     [](Scenery&) {
         director()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::SHOW_ALL);
     }},
    {"ContentScale", [](Scenery&) { director()->setContentScaleFactor(2.0f); }},
    {"SceneSwitch", [](Scenery&) { director()->replaceScene(engine::Scene::create()); }},
    {"AnimationRestarted", [](Scenery&) { director()->startAnimation(); },
     [](Scenery&) { director()->stopAnimation(); }},
    {"Requested", [](Scenery&) { director()->setNeedsRedraw(); }},
    {"ClipRegion", [](Scenery& t) { t.clip->setClippingRegion(engine::Rect(5, 5, 10, 10)); }},
    {"ClipSwitchedOff", [](Scenery& t) { t.clip->setClippingEnabled(false); }},
    {"LabelShadow",
     [](Scenery& t) { t.label->enableShadow(Color4B(0, 0, 0, 80), Vec2(2, -2), 0); }},
    {"LabelShadowColour",
     [](Scenery& t) { t.label->enableShadow(Color4B(9, 9, 9, 80), Vec2(2, -2), 0); },
     [](Scenery& t) { t.label->enableShadow(Color4B(0, 0, 0, 80), Vec2(2, -2), 0); }},
    {"LabelShadowOff", [](Scenery& t) { t.label->disableShadow(); },
     [](Scenery& t) { t.label->enableShadow(Color4B(0, 0, 0, 80), Vec2(2, -2), 0); }},
    {"LabelOutline", [](Scenery& t) { t.label->enableOutline(Color4B(0, 0, 0, 255), 1.0f); }},
    {"LabelOutlineOff", [](Scenery& t) { t.label->disableOutline(); },
     [](Scenery& t) { t.label->enableOutline(Color4B(0, 0, 0, 255), 1.0f); }},
    {"OverlayChild", [](Scenery&) { director()->getOverlay()->addChild(Node::create()); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, DirectorRedrawChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and consist of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(DirectorRedrawTest, RunningActionsDrawEveryFrameUntilTheyEnd) {
    const std::size_t frames = framesDrawn();
    // A delay changes nothing visible, which shows that a running action by itself is enough to
    // draw. Six frames of 1/60 s use up its duration exactly.
    s.sprite->runAction(engine::DelayTime::create(6 * kFrame));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(director()->needsNextFrame()) << "frame " << i;
        director()->step(kFrame);
        EXPECT_EQ(framesDrawn(), frames + static_cast<std::size_t>(i));
    }
    // The action is gone within the sixth step, so no seventh frame is asked for and the count
    // stays at six.
    EXPECT_EQ(s.sprite->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(director()->needsNextFrame());
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 6);

    // An action of a paused node moves nothing and needs no frames.
    s.sprite->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    s.sprite->pause();
    EXPECT_FALSE(director()->needsNextFrame());
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 6);
    s.sprite->resume();
    EXPECT_TRUE(director()->needsNextFrame());
}

// A node whose per-frame update counts its calls.
class CountingNode : public Node {
public:
    // The new node is owned by the autorelease pool alone, so it must be added to a parent before
    // the current frame ends or it is destroyed.
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Changes nothing that is drawn, so frames drawn while it is scheduled come from the
    // scheduling and not from a visible change.
    void update(float /*dt*/) override { ++updates; }
    int updates = 0;
};

TEST_F(DirectorRedrawTest, PerFrameUpdatesAnimateUnlessTheySayOtherwise) {
    auto* counter = CountingNode::create();
    s.group->addChild(counter);
    // Draws the frame that adding the child asked for, so that the baseline starts idle.
    director()->step(kFrame);
    const std::size_t frames = framesDrawn();

    counter->scheduleUpdate();
    EXPECT_TRUE(director()->needsNextFrame());
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 3) << "an update may change anything it draws";
    EXPECT_EQ(counter->updates, 3);

    // From here on the update still runs but no longer counts as animation: the calls go from 3 to
    // 6 while the drawn frames stay at 3.
    director()->getScheduler()->setUpdateAnimates(counter, false);
    EXPECT_FALSE(director()->needsNextFrame());
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 3);
    EXPECT_EQ(counter->updates, 6) << "it still runs in every frame that runs";

    // Scheduling again starts animating again; a paused target does not.
    counter->scheduleUpdate();
    // Scheduling again has undone the setting made through setUpdateAnimates().
    EXPECT_TRUE(director()->needsNextFrame());
    counter->pause();
    EXPECT_FALSE(director()->needsNextFrame());
    counter->resume();

    // A timer of interval 0 ticks in every frame like an update.
    counter->unscheduleUpdate();
    // The node has been resumed, so this shows that the update was the only thing asking for
    // frames before the timer is added.
    EXPECT_FALSE(director()->needsNextFrame());
    counter->schedule([](float) {}, 0.0f, "everyFrame");
    EXPECT_TRUE(director()->needsNextFrame());
    director()->stepFrames(2);
    // Three frames from the animating update and two from the timer.
    EXPECT_EQ(framesDrawn(), frames + 5);
}

TEST_F(DirectorRedrawTest, ParticleSystemsAnimateWhileTheyEmitOrShowParticles) {
    // At 60 particles per second for 0.1 s about six are emitted, well below the limit of 20, so
    // the limit does not affect the timing.
    engine::ParticleSystem* burst = engine::ParticleSystem::createWithTotalParticles(20);
    ASSERT_NE(burst, nullptr);
    burst->setTexture(s.texture.get());
    burst->setEmissionRate(60.0f);
    burst->setDuration(0.1f);
    burst->setLife(0.2f);
    s.group->addChild(burst);
    // Six frames are 0.1 s, the whole emission time. Particles live for 0.2 s, so some are still
    // visible.
    director()->stepFrames(6);
    EXPECT_GT(burst->getParticleCount(), 0);
    EXPECT_TRUE(director()->needsNextFrame());

    // The system stops emitting at 0.1 s and its last particle is gone at 0.3 s.
    director()->stepFrames(16);
    // 22 frames have run, about 0.37 s, which is past the 0.3 s at which the last particle can be
    // alive. The extra step after these checks leaves room for one last draw without particles.
    ASSERT_EQ(burst->getParticleCount(), 0);
    ASSERT_FALSE(burst->isActive());
    director()->step(kFrame);
    EXPECT_FALSE(director()->needsNextFrame());
    const std::size_t frames = framesDrawn();
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames);

    // A finished system has to ask for frames again after a restart. Three frames are 0.05 s, time
    // for about three new particles.
    burst->resetSystem();
    EXPECT_TRUE(director()->needsNextFrame());
    director()->stepFrames(3);
    EXPECT_EQ(framesDrawn(), frames + 3);
    EXPECT_GT(burst->getParticleCount(), 0);
}

TEST_F(DirectorRedrawTest, TimersSayWhenTheNextFrameIsDueWithoutAskingForOne) {
    // Infinity stands for no timer at all, so a caller can take the minimum with its own waiting
    // time without a special case.
    EXPECT_EQ(director()->getTimeUntilNextTimer(), std::numeric_limits<double>::infinity());
    int ticks = 0;
    s.group->schedule([&ticks](float) { ++ticks; }, 0.5f, "clock");
    EXPECT_NEAR(director()->getTimeUntilNextTimer(), 0.5, 1e-6);
    EXPECT_FALSE(director()->needsNextFrame()) << "a timer waits; it does not animate";

    // The wake-up comes at the due time: a frame of exactly that length ticks the timer.
    director()->step(0.2f);
    // 0.5 s less the 0.2 s just stepped. The comparisons allow a small tolerance because the steps
    // are float values.
    EXPECT_NEAR(director()->getTimeUntilNextTimer(), 0.3, 1e-6);
    const std::size_t frames = framesDrawn();
    director()->step(0.3f);
    EXPECT_EQ(ticks, 1);
    // The next wait is a full interval again, since the tick came exactly when it was due.
    EXPECT_NEAR(director()->getTimeUntilNextTimer(), 0.5, 1e-6);
    EXPECT_EQ(framesDrawn(), frames) << "a tick that changes nothing draws nothing";
}

TEST_F(DirectorRedrawTest, QueuedTasksAndPendingScenesNeedAFrame) {
    // Rules out that a leftover request from SetUp makes the next expectation true.
    ASSERT_FALSE(director()->needsNextFrame());
    bool ran = false;
    // The task writes to a local variable, so it has to run before the test returns; the step
    // below takes care of that.
    director()->performInMainThread([&ran] { ran = true; });
    EXPECT_TRUE(director()->needsNextFrame());
    director()->step(kFrame);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(director()->needsNextFrame());
}

}  // namespace
