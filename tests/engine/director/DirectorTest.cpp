/*
 * Checks how the director's frame loop switches scenes, runs transitions, timers and queued tasks,
 * releases objects, and maps a design resolution onto the window. Requests such as runWithScene(),
 * replaceScene() and end() take effect in the following step(), so the tests make a request, step
 * with a chosen time, and then look. Probe nodes write their lifecycle events to a log shared by
 * the test and count the living instances, which shows both the order of the hooks and whether a
 * scene was really released. A step of 0 seconds lets a pending scene enter without moving the
 * clock.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::Director;
using engine::NullRenderer;
using engine::ResolutionPolicy;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using enginetest::ProbeNode;

// A scene whose hooks and those of one child go to a shared log.
Scene* makeScene(const std::string& label, std::vector<std::string>* log) {
    // The entries come from the probe and read "label.event", for example "a.enter". The caller
    // receives a scene it does not own and has to pass it on or hold it before the frame ends.
    Scene* scene = Scene::create();
    auto* probe = ProbeNode::create(label, log);
    scene->addChild(probe);
    return scene;
}

class DirectorTest : public enginetest::EngineTest {
protected:
    // Probes keep writing through a pointer to this vector, so it has to outlive their scenes.
    // Tests clear it to see only the events from a certain point on.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceSceneExitsAndCleansTheOldSceneBeforeTheNewOneEnters) {
    director()->runWithScene(makeScene("a", &log));
    // Nothing has entered yet: the request waits for the next step.
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "the switch happens in the next frame";
    director()->step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.enterDone"}));
    log.clear();

    Scene* second = makeScene("b", &log);
    director()->replaceScene(second);
    director()->step(0.1f);
    // The old scene is finished completely, cleanup included, before the new one enters, so the
    // two never run side by side. A transition orders this differently.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a.exit", "a.cleanup", "b.enter",
                                             "b.enterDone"}));
    EXPECT_EQ(director()->getRunningScene(), second);
    // The count covers all living probes, so 1 means that b's probe is there and a's is gone.
    EXPECT_EQ(ProbeNode::alive, 1) << "the old scene was released";
}

TEST_F(DirectorTest, CrossFadeRunsBothScenesThenHandsOverWithAnExactEndState) {
    Scene* first = makeScene("a", &log);
    first->addChild(
        engine::Sprite::createWithTexture(engine::Texture2D::create("a.png", Size(8, 8))));
    director()->runWithScene(first);
    director()->step(0.1f);
    log.clear();
    // Without this reference the first scene would be destroyed at the hand-over, and the later
    // checks on it would read freed memory.
    engine::RefPtr<Scene> keepFirst(first);  // to inspect it after the hand-over

    Scene* second = makeScene("b", &log);
    second->addChild(
        engine::Sprite::createWithTexture(engine::Texture2D::create("b.png", Size(8, 8))));
    auto* fade = engine::TransitionCrossFade::create(0.5f, second);
    ASSERT_NE(fade, nullptr);
    // The outgoing scene is not passed in: the transition takes the one that is running when it is
    // created.
    EXPECT_EQ(fade->getOutScene(), first);
    director()->replaceScene(fade);
    director()->step(0.1f);
    // In the starting frame the old scene has only begun to exit and the new one has entered
    // without finishing. "a.exit" and "b.enterDone" are held back until the fade ends, so both
    // scenes run meanwhile.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "b.enter"}));
    EXPECT_TRUE(first->isRunning());

    const NullRenderer* renderer = director()->getNullRenderer();
    // The 0.1 s of the starting frame do not count towards the fade, so this is 0.25 of 0.5 s.
    // Half of 255 is 127.5; the outgoing sprite gets 127 and the incoming one 128, which together
    // make 255 again. The outgoing scene is drawn first, below the other.
    director()->step(0.25f);  // halfway
    ASSERT_EQ(renderer->getDraws().size(), 2u);
    EXPECT_EQ(renderer->getDraws()[0].textureName, "a.png");
    EXPECT_EQ(renderer->getDraws()[0].opacity, 127);
    EXPECT_EQ(renderer->getDraws()[1].textureName, "b.png");
    EXPECT_EQ(renderer->getDraws()[1].opacity, 128);
    EXPECT_FALSE(director()->getEventDispatcher()->isInputEnabled()) << "no input while fading";

    director()->step(0.25f);  // exactly the duration
    // Unlike in a plain replacement, the old scene is cleaned up last, after the new one has fully
    // entered.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "b.enter", "a.exit", "b.enterDone",
                                             "a.cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), second);
    // The frame that completes the fade already draws the new scene alone and at full opacity,
    // with no extra frame showing the end of the transition.
    ASSERT_EQ(renderer->getDraws().size(), 1u);
    EXPECT_EQ(renderer->getDraws()[0].textureName, "b.png");
    EXPECT_EQ(renderer->getDraws()[0].opacity, 255);
    // The fade lowered the opacity of the incoming scene, so both its own value and the displayed
    // one have to be back at exactly 255.
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(second->getDisplayedOpacity(), 255);
    EXPECT_TRUE(director()->getEventDispatcher()->isInputEnabled());
    EXPECT_FALSE(first->isRunning());
    // The one reference left is keepFirst. A higher count would mean that the director or the
    // transition still holds the old scene.
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the transition was released";
    keepFirst.reset();
    EXPECT_EQ(ProbeNode::alive, 1) << "only the incoming scene's probe is left";
}

// In each case `dt` times `steps` is the duration, apart from rounding.
struct FadeStepCase {
    const char* name;
    float duration;
    float dt;
    int steps;  // frames after the one that starts the fade
};

class CrossFadeStepTest : public DirectorTest,
                          public ::testing::WithParamInterface<FadeStepCase> {};

// Runs the fade up to one frame before its end, checks that it is still going on, and then takes
// the last step. This catches a hand-over that comes a frame early as well as one that comes late.
TEST_P(CrossFadeStepTest, HandsOverInExactlyTheFrameThatReachesTheDuration) {
    const FadeStepCase& c = GetParam();
    director()->runWithScene(Scene::create());
    director()->step(0.0f);
    Scene* incoming = Scene::create();
    incoming->addChild(
        engine::Sprite::createWithTexture(engine::Texture2D::create("in.png", Size(8, 8))));
    auto* fade = engine::TransitionCrossFade::create(c.duration, incoming);
    director()->replaceScene(fade);
    // This frame replaces the scene and adds nothing to the progress, which is why `steps` does
    // not count it.
    director()->step(c.dt);  // the fade starts
    // One step fewer than the case needs: with 0.5 s and 0.25 s per frame it runs once, leaving
    // the fade half done.
    for (int i = 0; i < c.steps - 1; ++i) {
        director()->step(c.dt);
    }
    ASSERT_NE(director()->getRunningScene(), incoming) << "not one frame early";
    // The fade may be read only up to here. Once the next step hands over, nothing in this test
    // keeps the transition alive.
    EXPECT_LT(fade->getProgress(), 1.0f);
    director()->step(c.dt);
    ASSERT_EQ(director()->getRunningScene(), incoming);
    const auto& draws = director()->getNullRenderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].opacity, 255);
}

// Values such as 0.1f and 1.0f / 60.0f are not exact in binary, so their sum can end slightly
// below or above the duration. The first case adds up exactly; the others need the transition to
// tolerate that rounding, or it would finish one frame late.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossFadeStepTest,
    ::testing::Values(FadeStepCase{"QuarterSeconds", 0.5f, 0.25f, 2},
                      FadeStepCase{"SixtiethsOfASecond", 0.5f, 1.0f / 60.0f, 30},
                      FadeStepCase{"TenthsThatDoNotAddUpExactly", 0.7f, 0.1f, 7},
                      FadeStepCase{"ThirdsOfASecond", 1.0f, 1.0f / 3.0f, 3}),
    [](const ::testing::TestParamInfo<FadeStepCase>& param) { return param.param.name; });

// The base transition must keep the same timing and hook order as the cross fade.
TEST_F(DirectorTest, PlainTransitionFinishesAfterItsDurationOnSixtiethSteps) {
    director()->runWithScene(makeScene("a", &log));
    director()->step(0.0f);
    log.clear();
    Scene* second = makeScene("b", &log);
    director()->replaceScene(engine::TransitionScene::create(0.5f, second));
    // The first frame starts the transition. The following 29 reach about 0.483 s, and the 30th
    // reaches 0.5 s and hands over.
    director()->stepFrames(1);
    director()->stepFrames(29);
    EXPECT_NE(director()->getRunningScene(), second);
    director()->stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "b.enter", "a.exit", "b.enterDone",
                                             "a.cleanup"}));
}

TEST_F(DirectorTest, TransitionToARunningSceneIsRefused) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    director()->step(0.0f);
    // Creation returns null when the incoming scene is the running one or is missing, so callers
    // have to check the result before using it.
    EXPECT_EQ(engine::TransitionCrossFade::create(1.0f, scene), nullptr);
    EXPECT_EQ(engine::TransitionCrossFade::create(1.0f, nullptr), nullptr);
    // A null scene leaves the running one in place instead of ending up with none.
    director()->replaceScene(nullptr);
    director()->step(0.0f);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessHeld) {
    director()->runWithScene(Scene::create());
    director()->step(0.0f);
    // Nothing but the autorelease pool holds this node, so the end of the next frame destroys it.
    ProbeNode::create("loose");
    auto* attached = ProbeNode::create("attached");
    director()->getRunningScene()->addChild(attached);
    EXPECT_EQ(ProbeNode::alive, 2);
    director()->step(0.0f);
    EXPECT_EQ(ProbeNode::alive, 1) << "the loose node went with the pool";
    // The pool's reference is gone and the parent's is the one left.
    EXPECT_EQ(attached->getReferenceCount(), 1u);
    // Removing the node destroys it at once, without waiting for a frame, so `attached` must not
    // be used afterwards.
    attached->removeFromParent();
    EXPECT_EQ(ProbeNode::alive, 0) << "the parent held the last reference";

    // A node created and attached inside a timer survives the frame's drain.
    ProbeNode* madeInTimer = nullptr;
    // With a delay of 0 the timer fires in the next step. The node is created and attached within
    // that frame, and the pool is emptied only after the timers have run.
    director()->getRunningScene()->scheduleOnce(
        [&](float) {
            madeInTimer = ProbeNode::create("timer");
            director()->getRunningScene()->addChild(madeInTimer);
        },
        0.0f, "make");
    director()->step(0.1f);
    ASSERT_NE(madeInTimer, nullptr);
    // The parent's reference alone remains, and the pool is empty after the frame.
    EXPECT_EQ(madeInTimer->getReferenceCount(), 1u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunOnTheNextFrameInOrder) {
    // The vector needs no lock although four threads are involved: they only queue tasks, and the
    // tasks themselves append to it on the main thread during step().
    std::vector<int> order;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([worker, &order] {
            for (int i = 0; i < 100; ++i) {
                // The worker and index are captured by value because both change or end before the
                // task runs. Task 57 of worker 2, for example, appends 2057, from which both
                // numbers can be recovered.
                Director::getInstance()->performInMainThread(
                    [worker, i, &order] { order.push_back(worker * 1000 + i); });
            }
        });
    }
    for (auto& thread : workers) {
        // Once all workers have ended, their 400 tasks are surely in the queue before the frame
        // starts.
        thread.join();
    }
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame";
    // A task queued by a running task waits for the following frame. Otherwise the list would
    // already have 401 entries after the first step, and a task that queues itself again would
    // never let a frame end.
    director()->performInMainThread([&] {
        director()->performInMainThread([&] { order.push_back(-1); });  // next frame
    });
    director()->step(0.0f);
    ASSERT_EQ(order.size(), 400u);
    // Per worker the queue keeps the order in which the tasks were queued.
    std::vector<int> next(4, 0);
    // The workers may interleave in any way, so the order is checked for each one separately:
    // next[worker] is the index expected from it next, and it moves on by one with each match.
    for (int value : order) {
        const int worker = value / 1000;
        EXPECT_EQ(value % 1000, next[worker]++);
    }
    director()->step(0.0f);
    EXPECT_EQ(order.back(), -1);
}

TEST_F(DirectorTest, StoppedAnimationHoldsTimeAndEndReleasesTheScene) {
    director()->runWithScene(makeScene("a", &log));
    director()->step(0.0f);
    int ticks = 0;
    // With an interval of 0 the timer ticks once in each frame that runs, so `ticks` counts those
    // frames.
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    director()->stopAnimation();
    // While the animation is stopped, a step runs no timers and counts neither as a frame nor as
    // time, however long it is.
    director()->step(1.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    director()->startAnimation();
    director()->stepFrames(3);
    EXPECT_EQ(ticks, 3);
    // One frame before the stop and three after it. The first had a length of 0 and the stopped
    // step does not count, so the total time is three sixtieths.
    EXPECT_EQ(director()->getTotalFrames(), 4u);
    EXPECT_NEAR(director()->getTotalTime(), 3.0 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60.0f);

    log.clear();
    // Ending is put off to the next step, so a handler that calls it during a frame does not lose
    // the scene it is running in.
    director()->end();
    EXPECT_FALSE(director()->hasEnded()) << "end takes effect in the next frame";
    director()->step(0.1f);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // The scene leaves through the same hooks as in a replacement, with nothing entering after it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitStart", "a.exit", "a.cleanup"}));
    EXPECT_EQ(ProbeNode::alive, 0);
}

TEST_F(DirectorTest, InputHandlerRunsBeforeTimersEachFrame) {
    std::vector<std::string> order;
    director()->setInputHandler([&] { order.push_back("input"); });
    director()->runWithScene(Scene::create());
    director()->step(0.0f);
    director()->getRunningScene()->schedule([&](float) { order.push_back("timer"); }, 0.0f, "t");
    // Drops the entry that the handler made in the frame that entered the scene.
    order.clear();
    director()->step(0.1f);
    // Input comes first, so timers already see its effect in the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer"}));
}

TEST_F(DirectorTest, ResetDropsScenesTimersAndSettings) {
    director()->runWithScene(makeScene("a", &log));
    director()->step(0.0f);
    director()->setContentScaleFactor(2.0f);
    director()->setAnimationInterval(0.5f);
    director()->setDesignResolutionSize(100, 100, ResolutionPolicy::EXACT_FIT);
    int ticks = 0;
    director()->getRunningScene()->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // Unlike end(), a reset works at once: the checks below find the scene and its probe gone
    // without a step in between.
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(ProbeNode::alive, 0);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    // The default design size is back in place of 100 x 100.
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    director()->step(0.1f);
    // The timer went with its scene, so a frame after the reset does not reach it.
    EXPECT_EQ(ticks, 0);
    // The action manager keeps running after a reset.
    EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(director()->getActionManager()));
}

// One window and design size with a policy, followed by the results expected from them. Window
// sizes and the viewport are in window pixels; the window and visible sizes that the director
// reports are in design units.
struct ResolutionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size winSize;
    Size visibleSize;
    Vec2 visibleOrigin;
    engine::Rect viewport;
};

class ResolutionTest : public DirectorTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, DesignResolutionMapsOntoTheWindow) {
    const ResolutionCase& c = GetParam();
    director()->setFrameSize(c.frame);
    director()->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_EQ(director()->getWinSize(), c.winSize);
    EXPECT_EQ(director()->getVisibleSize(), c.visibleSize);
    EXPECT_EQ(director()->getVisibleOrigin(), c.visibleOrigin);
    EXPECT_EQ(director()->getViewportRect(), c.viewport);
    // The window's bottom-left corner of the viewport is the design origin, and back.
    const Vec2 corner(c.viewport.getMinX(), c.frame.height - c.viewport.getMinY());
    EXPECT_TRUE(director()->convertToGL(corner).fuzzyEquals(Vec2::ZERO, 1e-3f));
    EXPECT_TRUE(director()->convertToUI(Vec2::ZERO).fuzzyEquals(corner, 1e-3f));
    // A new scene takes the design size in force when it is created.
    EXPECT_EQ(Scene::create()->getContentSize(), c.winSize);
}

// SHOW_ALL uses the smaller of the two scales: for 1200 x 768 that is 1, leaving (1200 - 1024) / 2
// = 88 pixels on either side. NO_BORDER uses the larger one: for 1024 x 600 that is also 1, so
// (768 - 600) / 2 = 84 units are cut off at the top and at the bottom. FIXED_HEIGHT keeps the
// scale of the height and widens the design to 1366. EXACT_FIT scales each axis by itself, here by
// 2 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, ResolutionTest,
                         ::testing::Values(ResolutionCase{"ShowAllDoubleSize",
                                                          {2048, 1536},
                                                          {1024, 768},
                                                          ResolutionPolicy::SHOW_ALL,
                                                          {1024, 768},
                                                          {1024, 768},
                                                          {0, 0},
                                                          {0, 0, 2048, 1536}},
                                           ResolutionCase{"ShowAllLetterBoxesAWideWindow",
                                                          {1200, 768},
                                                          {1024, 768},
                                                          ResolutionPolicy::SHOW_ALL,
                                                          {1024, 768},
                                                          {1024, 768},
                                                          {0, 0},
                                                          {88, 0, 1024, 768}},
                                           ResolutionCase{"NoBorderCropsAShortWindow",
                                                          {1024, 600},
                                                          {1024, 768},
                                                          ResolutionPolicy::NO_BORDER,
                                                          {1024, 768},
                                                          {1024, 600},
                                                          {0, 84},
                                                          {0, -84, 1024, 768}},
                                           ResolutionCase{"FixedHeightWidensTheDesign",
                                                          {1366, 768},
                                                          {1024, 768},
                                                          ResolutionPolicy::FIXED_HEIGHT,
                                                          {1366, 768},
                                                          {1366, 768},
                                                          {0, 0},
                                                          {0, 0, 1366, 768}},
                                           ResolutionCase{"ExactFitStretches",
                                                          {2048, 768},
                                                          {1024, 768},
                                                          ResolutionPolicy::EXACT_FIT,
                                                          {1024, 768},
                                                          {1024, 768},
                                                          {0, 0},
                                                          {0, 0, 2048, 768}}),
                         [](const ::testing::TestParamInfo<ResolutionCase>& param) {
                             return param.param.name;
                         });

// A rejected value leaves the previous setting untouched, which here is the default. One bad
// dimension is enough to refuse a whole size.
TEST_F(DirectorTest, BadSettingsAreIgnored) {
    director()->setFrameSize(Size(0, 100));
    director()->setDesignResolutionSize(-1, 100, ResolutionPolicy::SHOW_ALL);
    director()->setContentScaleFactor(0.0f);
    director()->setAnimationInterval(-1.0f);
    EXPECT_EQ(director()->getFrameSize(), Size(1024, 768));
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    // A negative step counts as no time, so the clock never runs backwards.
    director()->step(-5.0f);
    EXPECT_EQ(director()->getTotalTime(), 0.0);
}

}  // namespace
