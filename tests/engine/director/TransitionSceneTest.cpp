/*
 * Tests how the director hands over from one scene to the next through a transition, and what
 * happens when another switch, or the director's end, comes in the middle. Each scene carries a
 * probe child that writes its enter and exit hooks into a shared log, and the tests compare that
 * log with the exact order wanted. `runA` puts the first scene up, `replaceScene` asks for the
 * next, and a `step` lets the change happen. The log is cleared once the setup is done, so an
 * expected list starts at the action under test.
 */
#include "engine/director/TransitionScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scene.h"
#include "engine/support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::TransitionCrossFade;
using engine::TransitionScene;
using enginetest::ProbeNode;
using Log = std::vector<std::string>;

// A scene whose hooks (through one child) go to a shared log.
Scene* makeScene(const std::string& label, Log* log) {
    Scene* scene = Scene::create();
    // One child and no more: the switch tests read a child count of 1 as the sign that a plain
    // scene is running, not a transition.
    scene->addChild(ProbeNode::create(label, log));
    return scene;
}

// A transition that decides its own end, as one made of steps does: the first bite at once,
// then one every `kBiteInterval` seconds; the seventh bite finishes it, whatever its duration.
class BitingTransition : public TransitionScene {
public:
    // A quarter second, like its half used for the frames, has an exact binary value, so summed
    // frame times hit each bite without rounding error.
    static constexpr float kBiteInterval = 0.25f;
    static constexpr int kLastBite = 7;

    // Returns null if the base class rejects the arguments, after freeing the object. Otherwise
    // the autorelease pool owns the result, so a caller that wants it beyond the scene switch must
    // hold a reference.
    static BitingTransition* create(float duration, Scene* scene) {
        auto* transition = new BitingTransition();
        if (!transition->initWithDuration(duration, scene)) {
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }

    int bites = 0;

    // The first bite falls in the enter itself and the timer adds six more, so the seventh comes 6
    // * 0.25 = 1.5 s after the start.
    void onEnter() override {
        TransitionScene::onEnter();
        bite();
        schedule([this](float) { bite(); }, kBiteInterval, "eatTimer");
    }

protected:
    // Leaves the end to `finish()`: if the duration decided, a transition of 0.5 s would be over
    // long before the seventh bite.
    bool finishesItself() const override { return true; }

private:
    void bite() {
        if (++bites == kLastBite) {
            unschedule("eatTimer");
            finish();
        }
    }
};

class TransitionSceneTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
    }
    void TearDown() override {
        stopCapture();
        EngineTest::TearDown();
    }

    // Runs scene `a` and lets it enter.
    Scene* runA() {
        Scene* a = makeScene("a", &log);
        director()->runWithScene(a);
        director()->step(0.0f);
        log.clear();
        return a;
    }

    Log log;
};

TEST_F(TransitionSceneTest, ATransitionThatFinishesItselfHandsOverInTheFrameOfItsLastStep) {
    runA();
    Scene* b = makeScene("b", &log);
    // A duration far shorter than the bites: only the last bite may end it.
    BitingTransition* eat = BitingTransition::create(0.5f, b);
    ASSERT_NE(eat, nullptr);
    // Holds the transition past the handover, since the test still reads its count and state once
    // the director has moved on to b.
    RefPtr<BitingTransition> keep(eat);
    director()->replaceScene(eat);
    director()->step(0.0f);  // the transition starts and takes the first bite
    EXPECT_EQ(eat->bites, 1);

    const float frame = BitingTransition::kBiteInterval / 2.0f;
    // Two frames of 0.125 s per interval and six intervals after the first bite make 12 frames.
    // The loop runs 11 of them, 1.375 s, in which the timer fires five times (0.25 to 1.25 s): 6
    // bites in all. The twelfth frame reaches 1.5 s and the last bite.
    const int framesToLastBite = 2 * (BitingTransition::kLastBite - 1);
    for (int i = 0; i < framesToLastBite - 1; ++i) {
        director()->step(frame);
        ASSERT_EQ(director()->getRunningScene(), eat) << "handed over after frame " << i + 1;
    }
    EXPECT_EQ(eat->bites, BitingTransition::kLastBite - 1);
    EXPECT_FALSE(eat->isFinished());
    director()->step(frame);
    EXPECT_EQ(eat->bites, BitingTransition::kLastBite);
    EXPECT_TRUE(eat->isFinished());
    EXPECT_EQ(director()->getRunningScene(), b);
    // b enters before a exits because both are shown during the transition; a is cleaned up only
    // after b has finished entering.
    EXPECT_EQ(log, (Log{"a.exitStart", "b.enter", "a.exit", "b.enterDone", "a.cleanup"}));
    EXPECT_TRUE(director()->getEventDispatcher()->isInputEnabled());
}

// A scene switch asked for while a cross-fade from a to b is under way.
struct SwitchCase {
    // Also used as the test's name by the generator below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    // Seconds of the one-second fade already shown when the switch is asked for; the frames
    // that follow are a quarter of a second each.
    float fadeShown;
    std::function<void(Scene* a, Scene* b, Scene* c)> request;
    const char* endsOn;
    Log hooks;            // from the request on
    const char* logLine;  // expected in the engine's log, or null
};

// Names the case in failure messages.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class TransitionSwitchTest : public TransitionSceneTest,
                             public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TransitionSwitchTest, TheRunningTransitionCompletesAtOnceAndTheNewestRequestDecides) {
    const SwitchCase& c = GetParam();
    Scene* a = runA();
    Scene* b = makeScene("b", &log);
    Scene* third = makeScene("c", &log);
    // Cases that never switch to the third scene leave it without an owner, so this reference
    // keeps it valid until the request has been made.
    RefPtr<Scene> keepThird(third);
    director()->replaceScene(TransitionCrossFade::create(1.0f, b));
    director()->step(0.0f);  // the fade starts
    // For a `fadeShown` of 0.5 this makes two steps, for 0.75 three; in the latter case the next
    // frame is the one that ends the fade.
    for (float shown = 0.0f; shown < c.fadeShown; shown += 0.25f) {
        director()->step(0.25f);
    }
    ASSERT_NE(dynamic_cast<TransitionCrossFade*>(director()->getRunningScene()), nullptr);
    log.clear();
    c.request(a, b, third);
    // Let go before the frames run: a third scene that nobody took must be gone by the count of
    // living probes below. From here on the pointer is only compared.
    keepThird.reset();

    // Long past the end of both the first fade and any second one.
    for (int i = 0; i < 12; ++i) {
        director()->step(0.25f);
    }
    Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u) << "a transition is still running";
    const std::string endedOn = running == a       ? "a"
                                : running == b     ? "b"
                                : running == third ? "c"
                                                   : "?";
    EXPECT_EQ(endedOn, c.endsOn);
    EXPECT_EQ(log, c.hooks);
    EXPECT_TRUE(director()->getEventDispatcher()->isInputEnabled());
    EXPECT_EQ(ProbeNode::alive, 1) << "only the scene shown is left";
    if (c.logLine != nullptr) {
        EXPECT_TRUE(logged(c.logLine));
    }
}

void fadeTo(Scene* scene) {
    TransitionScene* fade = TransitionCrossFade::create(1.0f, scene);
    ASSERT_NE(fade, nullptr);
    Director::getInstance()->replaceScene(fade);
}

// The first fade is completed at once in every case: a leaves, b finishes entering.
const Log kFirstFadeCompleted = {"a.exit", "b.enterDone", "a.cleanup"};

// "a.exitStart" and "b.enter" are missing from the common start because they were logged when the
// fade began and cleared before the request. For a rest of {"b.exitStart"} the result is a.exit,
// b.enterDone, a.cleanup, b.exitStart.
Log completedThen(const Log& rest) {
    Log hooks = kFirstFadeCompleted;
    hooks.insert(hooks.end(), rest.begin(), rest.end());
    return hooks;
}

// With a second transition the new scene enters before b exits, as both are shown together; with a
// plain replace b is exited and cleaned up first. A switch to b itself adds no hooks, since b
// already runs once the first fade is completed; for a fade to b a log line is expected as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionSwitchTest,
    ::testing::Values(
        SwitchCase{"CrossFadeToAThirdScene", 0.5f, [](Scene*, Scene*, Scene* c) { fadeTo(c); }, "c",
                   completedThen({"b.exitStart", "c.enter", "b.exit", "c.enterDone", "b.cleanup"}),
                   nullptr},
        SwitchCase{"PlainTransitionToAThirdScene", 0.5f,
                   [](Scene*, Scene*, Scene* c) {
                       Director::getInstance()->replaceScene(TransitionScene::create(1.0f, c));
                   },
                   "c",
                   completedThen({"b.exitStart", "c.enter", "b.exit", "c.enterDone", "b.cleanup"}),
                   nullptr},
        SwitchCase{"ReplaceWithoutATransition", 0.5f,
                   [](Scene*, Scene*, Scene* c) { Director::getInstance()->replaceScene(c); }, "c",
                   completedThen({"b.exitStart", "b.exit", "b.cleanup", "c.enter", "c.enterDone"}),
                   nullptr},
        // Asked for before the fade's own end in the same frame: the fade may not undo it.
        SwitchCase{"ReplaceInTheFrameTheFadeEnds", 0.75f,
                   [](Scene*, Scene*, Scene* c) { Director::getInstance()->replaceScene(c); }, "c",
                   completedThen({"b.exitStart", "b.exit", "b.cleanup", "c.enter", "c.enterDone"}),
                   nullptr},
        SwitchCase{"CrossFadeBackToTheOutgoingScene", 0.5f,
                   [](Scene* a, Scene*, Scene*) { fadeTo(a); }, "a",
                   completedThen({"b.exitStart", "a.enter", "b.exit", "a.enterDone", "b.cleanup"}),
                   nullptr},
        SwitchCase{"CrossFadeToTheIncomingScene", 0.5f, [](Scene*, Scene* b, Scene*) { fadeTo(b); },
                   "b", kFirstFadeCompleted, "the transition leads to the scene that runs already"},
        SwitchCase{"ReplaceWithTheIncomingScene", 0.5f,
                   [](Scene*, Scene* b, Scene*) { Director::getInstance()->replaceScene(b); }, "b",
                   kFirstFadeCompleted, nullptr}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return param.param.name; });

TEST_F(TransitionSceneTest, EndingTheDirectorDuringATransitionLetsBothScenesExit) {
    runA();
    director()->replaceScene(TransitionCrossFade::create(1.0f, makeScene("b", &log)));
    director()->step(0.0f);
    log.clear();
    // Ending completes the fade as a switch does, then b exits too with no scene to follow it; no
    // probe may survive.
    director()->end();
    director()->step(0.25f);
    EXPECT_EQ(log, completedThen({"b.exitStart", "b.exit", "b.cleanup"}));
    EXPECT_EQ(ProbeNode::alive, 0);
}

TEST_F(TransitionSceneTest, DuringATransitionCustomEventsArriveWhileTapsAndKeysAreHeldBack) {
    Scene* a = runA();
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    Log received;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        received.push_back("began");
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { received.push_back("ended"); };
    touches->onTouchCancelled = [&](engine::Touch*, engine::Event*) {
        received.push_back("cancelled");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, a->getChildren().at(0));
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { received.push_back("key"); };
    // Tied to no node, so it still hears keys at the end of the test, when a is no longer shown.
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addCustomEventListener("notif_ss_updated", [&](engine::EventCustom* event) {
        received.push_back(std::string("custom ") + static_cast<const char*>(event->getUserData()));
    });

    // Listeners tied to nodes of either scene hear custom events while both are shown.
    Scene* b = makeScene("b", &log);
    for (auto [scene, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        dispatcher->addEventListenerWithSceneGraphPriority(
            engine::EventListenerCustom::create(
                "notif_ss_updated",
                [&received, name = std::string(name)](engine::EventCustom*) {
                    received.push_back("custom on " + name);
                }),
            scene->getChildren().at(0));
    }

    dispatcher->dispatchTouchBegan(0, engine::Vec2(10.0f, 10.0f));  // held through the start
    fadeTo(b);
    director()->step(0.0f);
    EXPECT_EQ(received, (Log{"began", "cancelled"}));
    received.clear();

    // The lift of the cancelled finger, a new tap and a key are all dropped while the fade runs;
    // only the custom event gets through.
    dispatcher->dispatchTouchEnded(0, engine::Vec2(10.0f, 10.0f));
    dispatcher->dispatchTouchBegan(1, engine::Vec2(10.0f, 10.0f));
    dispatcher->dispatchTouchEnded(1, engine::Vec2(10.0f, 10.0f));
    dispatcher->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    char success[] = "success";
    dispatcher->dispatchCustomEvent("notif_ss_updated", success);
    // Listeners tied to nodes come first, that of b before that of a, and the one added by name
    // alone comes last.
    EXPECT_EQ(received, (Log{"custom on b", "custom on a", "custom success"}));

    director()->step(1.0f);  // the fade ends
    received.clear();
    dispatcher->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(received, (Log{"key"}));
}

}  // namespace
