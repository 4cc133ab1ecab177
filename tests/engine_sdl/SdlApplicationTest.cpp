/*
 * Takes an SDL back end through its life without a screen and checks what it leaves in the
 * Director, the platform services and SDL itself. Tests call init first and then either step
 * frames by hand or give a RecordingApplication to run or runFrames. Its hooks write lines into a
 * vector, so that their order and number can be compared as one list. Pushed events and raised
 * signals take effect while frames are run. The two tests at the end feed the frame pacer made-up
 * clock readings and need no application.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SdlApplicationTestSupport.h"
#include "engine/events/EventCustom.h"
#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/renderer/NullRenderer.h"

namespace sdlapptest {
namespace {

using engine::Director;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SdlApplicationTest : public SdlAppTest {};

// Follows one application through init, shutdown and a second init. What init puts into the
// Director and the platform services has to be gone after shutdown, or later code would reach
// objects of a back end that no longer runs.
TEST_F(SdlApplicationTest, HeadlessInitInstallsEverythingAndShutdownTakesItBack) {
    ASSERT_TRUE(app.init(config(1280, 720)));
    Director* director = Director::getInstance();
    EXPECT_TRUE(app.isInitialized());
    EXPECT_TRUE(app.isHeadless());
    // A video driver named in the environment takes precedence, so the offscreen driver is
    // expected just when the variable is not set.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    }
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(app.getRenderer()->getSdlRenderer(), &info), 0);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u) << info.name;
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), "dummy");
    EXPECT_EQ(director->getRenderer(), app.getRenderer());
    EXPECT_EQ(director->getFrameSize(), engine::Size(1280, 720));
    EXPECT_EQ(director->getWinSize(), engine::Size(1024, 768));
    // Fitting 1024 x 768 into 1280 x 720 gives the smaller scale, 720 / 768 = 0.9375, and so a
    // viewport 1024 * 0.9375 = 960 wide.
    EXPECT_EQ(director->getViewportRect().size, engine::Size(960, 720));
    EXPECT_NE(engine::Platform::getFontRasterizer(), nullptr);
    EXPECT_NE(engine::Platform::getImageCodec(), nullptr);
    EXPECT_EQ(engine::Device::getDPI(), engine::Device::kDefaultDPI);
    // The clipboard reaches SDL's: what is set there is what SDL hands out.
    ASSERT_NE(engine::Platform::getClipboard(), nullptr);
    std::string clipboardError;
    // The text has a line break in it, which must survive the way to SDL and back.
    ASSERT_TRUE(engine::Platform::getClipboard()->setText("sweet\nhttps://x.test/", clipboardError))
        << clipboardError;
    char* pasted = SDL_GetClipboardText();
    EXPECT_STREQ(pasted, "sweet\nhttps://x.test/");
    // SDL hands the clipboard text out as memory that the caller has to release with SDL_free.
    SDL_free(pasted);

    app.shutdown();
    EXPECT_FALSE(app.isInitialized());
    EXPECT_EQ(app.getWindow(), nullptr);
    // The Director falls back to its null renderer, so it has a renderer even while no back end
    // runs.
    EXPECT_EQ(director->getRenderer(), director->getNullRenderer());
    EXPECT_EQ(engine::Platform::getFontRasterizer(), nullptr);
    EXPECT_EQ(engine::Platform::getImageCodec(), nullptr);
    EXPECT_EQ(engine::Platform::getClipboard(), nullptr);
    EXPECT_FALSE(app.stepFrames(1));
    app.shutdown();  // a second time does nothing

    // It starts again after a shutdown.
    ASSERT_TRUE(app.init(config()));
    EXPECT_TRUE(app.stepFrames(1));
}

// A failed start must be undone completely: SDL's video part is down, the null renderer is in
// place and frames are refused.
TEST_F(SdlApplicationTest, InitThatCannotStartSdlLeavesNothingBehind) {
    ScopedEnvironment environment;
    // SDL finds no driver of this name, so starting its video part fails on any machine.
    environment.set("SDL_VIDEODRIVER", "no-such-driver");
    bool audioStarted = false;
    engine::SdlApplicationConfig settings = config();
    // The flag shows that the sound hook is not reached when SDL did not start. Sound started at
    // that point would have no matching shutdown.
    settings.startAudio = [&] { audioStarted = true; };
    EXPECT_FALSE(app.init(settings));
    EXPECT_TRUE(logged("SDL cannot start"));
    EXPECT_FALSE(app.isInitialized());
    EXPECT_FALSE(audioStarted);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(Director::getInstance()->getRenderer(), Director::getInstance()->getNullRenderer());
    EXPECT_FALSE(app.stepFrames(1));
}

// Both hooks must find SDL running, so sound starts after SDL and stops before SDL quits. The
// second shutdown must not call the stop hook again.
TEST_F(SdlApplicationTest, SoundStartsWhileSdlRunsAndStopsBeforeItQuits) {
    std::vector<std::string> calls;
    engine::SdlApplicationConfig settings = config();
    settings.startAudio = [&] {
        calls.push_back(
            SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetHint(SDL_HINT_AUDIODRIVER) != nullptr
                ? std::string("start (SDL up, driver ") + SDL_GetHint(SDL_HINT_AUDIODRIVER) + ")"
                : "start (SDL down)");
    };
    settings.stopAudio = [&] {
        calls.push_back(SDL_WasInit(SDL_INIT_VIDEO) != 0 ? "stop (SDL up)" : "stop (SDL down)");
    };
    ASSERT_TRUE(app.init(settings));
    app.shutdown();
    app.shutdown();
    EXPECT_THAT(calls, ElementsAre("start (SDL up, driver dummy)", "stop (SDL up)"));
}

// Covers calls in the wrong state. Before init, run and runFrames return 1 without calling a
// single hook; after it, a second init is refused and the first one keeps running.
TEST_F(SdlApplicationTest, CallsBeforeInitAndASecondInitAreRefused) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    EXPECT_EQ(app.run(application), 1);
    EXPECT_EQ(app.runFrames(application, 1), 1);
    EXPECT_FALSE(app.stepFrames(1));
    EXPECT_FALSE(app.saveScreenshot(artifactPath("never-written.png")));
    EXPECT_TRUE(logged("run before init"));
    EXPECT_TRUE(logged("no frame to save"));
    EXPECT_THAT(hooks, IsEmpty());

    ASSERT_TRUE(app.init(config()));
    EXPECT_FALSE(app.init(config()));
    EXPECT_TRUE(logged("already running"));
    EXPECT_TRUE(app.isInitialized());
}

// Stepped frames take their time from the animation interval and not from the clock, which makes
// them repeatable. The values are compared exactly, since the interval has to arrive without any
// rounding on the way.
TEST_F(SdlApplicationTest, StepFramesAdvanceByExactlyOneAnimationIntervalEach) {
    ASSERT_TRUE(app.init(config()));
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    std::vector<float> steps;
    engine::Node* clock = engine::Node::create();
    scene->addChild(clock);
    director->getScheduler()->scheduleUpdate([&steps](float dt) { steps.push_back(dt); }, clock,
                                             engine::Scheduler::PRIORITY_NORMAL, false);
    ASSERT_TRUE(app.stepFrames(3));
    // The callback holds a reference to the local `steps`, so it must be off the scheduler before
    // the vector goes away.
    director->getScheduler()->unscheduleAllForTarget(clock);
    EXPECT_THAT(steps, ElementsAre(1.0f / 30.0f, 1.0f / 30.0f, 1.0f / 30.0f));
    EXPECT_EQ(director->getTotalFrames(), 3u);
}

// The window is twice as wide as the design area, so the picture has to contain the bars as well
// as the scene.
TEST_F(SdlApplicationTest, ScreenshotOfALetterBoxedFrameReadsBackAsDrawn) {
    ASSERT_TRUE(app.init(config(2048, 768)));
    engine::Scene* scene = engine::Scene::create();
    paintQuarterScene(scene);
    Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(app.stepFrames(1));

    const std::string path = artifactPath("sdl-app-headless-letterbox.png");
    // A picture from an earlier run is removed first; otherwise it could be compared in place of
    // the new one.
    std::filesystem::remove(path);
    ASSERT_TRUE(app.saveScreenshot(path));
    expectWideQuarterPicture(path);
}

// A frame is stepped first, so that there is a picture to save and the failure comes from the path
// alone. The log line names the path.
TEST_F(SdlApplicationTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
    ASSERT_TRUE(app.init(config()));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_FALSE(app.saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(logged("cannot write \"/nonexistent-folder/shot.png\""));
}

// stepFrames returns false when the Director ends during its steps, even though five were asked
// for. The scene is released, and further steps are refused.
TEST_F(SdlApplicationTest, QuitEndsTheDirector) {
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    push(plainEvent(SDL_QUIT));
    EXPECT_FALSE(app.stepFrames(5));
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(app.stepFrames(1));
}

// The events that send the application away and bring it back.
struct LifecycleCase {
    const char* name;
    SDL_Event away;
    SDL_Event back;
};

class SdlApplicationLifecycleTest : public SdlAppTest,
                                    public ::testing::WithParamInterface<LifecycleCase> {};

// Sends the application away in the middle of a touch and brings it back. Stepping still succeeds
// in the background, but no frame counts, and the touch has to be closed without looking like a
// normal release.
TEST_P(SdlApplicationLifecycleTest, BackgroundStopsFramesAndForegroundResumesThem) {
    const LifecycleCase& c = GetParam();
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    Director* director = Director::getInstance();

    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_TRUE(app.stepFrames(1));
    const std::uint64_t framesBefore = director->getTotalFrames();
    // Sent twice on purpose: the second event finds the application already away and must not call
    // the background hook again. The same is done on the way back.
    push(c.away);
    push(c.away);
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_FALSE(director->isAnimating());
    // Stopped: no frames advance, input is dropped but for the end of the touch.
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    push(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    // This press is dropped in the background. Its release arrives after the return and must not
    // end a touch that the scene never saw begin.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300));
    ASSERT_TRUE(app.stepFrames(3));
    EXPECT_EQ(director->getTotalFrames(), framesBefore);
    // The end of the touch is noted but not delivered yet; the scene hears of it when it runs
    // again.
    EXPECT_THAT(received, ElementsAre("began 100.0,668.0"));

    push(c.back);
    push(c.back);
    push(mouseButton(SDL_MOUSEBUTTONUP, 300, 300));
    // The step handles the return and then runs a frame, so the count goes up by one; the frames
    // skipped in the background are not made up for.
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 1);
    EXPECT_THAT(hooks, ElementsAre("attrs", "background (stopped)", "foreground (animating)"));
    // The touch ends as cancelled and at its own position (100, 100), so that a button under it is
    // not triggered by a release that happened in the background.
    EXPECT_THAT(received, ElementsAre("began 100.0,668.0", "cancelled 100.0,668.0"));

    // And a new touch works.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    push(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 100.0,668.0", "cancelled 100.0,668.0",
                                      "began 10.0,758.0", "ended 10.0,758.0"));
}

// The same behaviour is expected from two sources: a desktop window being minimised and restored,
// and the system's own background and foreground events.
INSTANTIATE_TEST_SUITE_P(
    Events, SdlApplicationLifecycleTest,
    ::testing::Values(LifecycleCase{"Window", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                    windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      LifecycleCase{"System", plainEvent(SDL_APP_WILLENTERBACKGROUND),
                                    plainEvent(SDL_APP_DIDENTERFOREGROUND)}),
    [](const ::testing::TestParamInfo<LifecycleCase>& param) {
        return std::string(param.param.name);
    });

// Screens hear what happens to the window as custom events: focus lost as it happens, the
// background and foreground after the application's own hooks.
TEST_F(SdlApplicationTest, WindowChangesReachTheScreensAsCustomEventsAfterTheHooks) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (const char* name :
         {engine::kEventApplicationFocusLost, engine::kEventApplicationDidEnterBackground,
          engine::kEventApplicationWillEnterForeground}) {
        // `name` is captured by value because it changes with each turn of the loop, whereas
        // `hooks` is shared by reference so that hooks and events land in one ordered list.
        dispatcher->addCustomEventListener(
            name, [&hooks, name](engine::EventCustom*) { hooks.push_back(name); });
    }

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(app.stepFrames(1));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already away: nothing more
    ASSERT_TRUE(app.stepFrames(1));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    // The return was already reported by the restored window. The system event is another source
    // of the same change and must not report it twice.
    push(plainEvent(SDL_APP_DIDENTERFOREGROUND));  // already back: nothing more
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(hooks, ElementsAre("attrs", engine::kEventApplicationFocusLost,
                                   "background (stopped)",
                                   engine::kEventApplicationDidEnterBackground,
                                   "foreground (animating)",
                                   engine::kEventApplicationWillEnterForeground));
}

// An application that fails after its launch (its first screen could not be built once its
// artwork had loaded) sets its exit status and ends the director; the run reports it.
TEST_F(SdlApplicationTest, RunsReturnTheExitStatusTheApplicationSet) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    application.onLaunch = [&application] {
        // The delay lets the launch succeed and some frames run first, so the failure comes from
        // within the run. The scheduler serves as its own target, since there is no node here to
        // attach the callback to.
        Director::getInstance()->getScheduler()->scheduleOnce(
            [&application](float) {
                application.setExitStatus(3);
                Director::getInstance()->end();
            },
            Director::getInstance()->getScheduler(), 0.05f, "fail_later");
    };
    ASSERT_TRUE(app.init(config()));
    EXPECT_EQ(app.runFrames(application, 10), 3);
    // Fewer than ten frames shows that ending the Director stopped the run, not the frame limit.
    // The exit hook is still called, once the Director has ended.
    EXPECT_LT(Director::getInstance()->getTotalFrames(), 10u);
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (ended)"));
}

// The foreground hook pairs with an earlier background hook. Without one, both return events are
// ignored and the Director keeps animating.
TEST_F(SdlApplicationTest, RestoringAWindowThatWasNotMinimisedCallsNoHook) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(plainEvent(SDL_APP_DIDENTERFOREGROUND));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(hooks, ElementsAre("attrs"));
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

// The whole path of run: launch, frames until something ends the Director, then the exit hook and
// a status of 0.
TEST_F(SdlApplicationTest, RunLaunchesAndRunsFramesUntilTheDirectorEnds) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    Director* director = Director::getInstance();
    engine::Node* clock = nullptr;
    int frames = 0;
    application.onLaunch = [&] {
        engine::Scene* scene = engine::Scene::create();
        clock = engine::Node::create();
        scene->addChild(clock);
        director->runWithScene(scene);
        director->getScheduler()->scheduleUpdate(
            [&](float) {
                // Counting past three would show that the loop went on after the quit event. The
                // event is pushed from inside a frame, as SDL_PushEvent copies it into the queue
                // and the local may go out of scope.
                if (++frames == 3) {
                    SDL_Event quit = plainEvent(SDL_QUIT);
                    SDL_PushEvent(&quit);
                }
            },
            clock, engine::Scheduler::PRIORITY_NORMAL, false);
    };
    EXPECT_EQ(app.run(application), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (ended)"));
}

// What ends a run from inside its third frame.
struct EndCase {
    const char* name;
    // Runs inside an update, so it may ask for the end but must leave the current frame able to
    // finish.
    std::function<void()> end;
};

// GoogleTest finds this function through the namespace of EndCase and uses it to print the
// parameter. Without it, failures would show the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the same five endings through run and runFrames, which must behave alike.
class SdlApplicationEndTest : public SdlAppTest, public ::testing::WithParamInterface<EndCase> {
protected:
    // Launches a scene whose update calls `end` in the third frame (and again in any later one).
    void launchEndingInTheThirdFrame(RecordingApplication& application) {
        // This just stores the launch hook. The scene is built when run or runFrames calls it, by
        // which time init has to be done.
        application.onLaunch = [this] {
            engine::Scene* scene = engine::Scene::create();
            engine::Node* clock = engine::Node::create();
            scene->addChild(clock);
            Director* director = Director::getInstance();
            director->runWithScene(scene);
            director->getScheduler()->scheduleUpdate(
                [this](float) {
                    // Using >= instead of == asks again in a later frame, so a run that misses the
                    // first request still comes to an end and fails on the frame count instead of
                    // hanging.
                    if (++frames >= 3) {
                        GetParam().end();
                    }
                },
                clock, engine::Scheduler::PRIORITY_NORMAL, false);
        };
    }

    // Counted up by the update and read by the test after the run has returned.
    int frames = 0;
};

// Some endings queue an event or raise a signal, others end the Director directly. In each case no
// fourth frame may start, and the exit hook sees the Director already ended.
TEST_P(SdlApplicationEndTest, RunEndsAfterTheFrameAndCallsTheExitHookOnce) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    launchEndingInTheThirdFrame(application);
    EXPECT_EQ(app.run(application), 0);
    EXPECT_EQ(frames, 3) << "the frame that asked to end was the last";
    EXPECT_TRUE(Director::getInstance()->hasEnded());
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (ended)"));
}

// The limit of 100 frames is far away, so stopping at three has to come from the request.
TEST_P(SdlApplicationEndTest, RunFramesStopsEarlyAndCallsTheExitHookOnce) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    launchEndingInTheThirdFrame(application);
    EXPECT_EQ(app.runFrames(application, 100), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (ended)"));
}

// std::raise runs the handler before it returns. The two signal cases rely on the handlers that
// init has installed; with the default ones, the signal would end the test program.
INSTANTIATE_TEST_SUITE_P(
    Ends, SdlApplicationEndTest,
    ::testing::Values(EndCase{"WindowClosed",
                              [] {
                                  SDL_Event quit = plainEvent(SDL_QUIT);
                                  SDL_PushEvent(&quit);
                              }},
                      EndCase{"SystemTerminates",
                              [] {
                                  SDL_Event terminating = plainEvent(SDL_APP_TERMINATING);
                                  SDL_PushEvent(&terminating);
                              }},
                      EndCase{"DirectorEnd", [] { Director::getInstance()->end(); }},
                      EndCase{"Sigterm", [] { std::raise(SIGTERM); }},
                      EndCase{"Sigint", [] { std::raise(SIGINT); }}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

// Here nothing ends the Director: the frames simply run out. The hook is therefore called while
// the Director is still running, unlike in the tests above.
TEST_F(SdlApplicationTest, RunFramesCallsTheExitHookWhenItsFramesAreDone) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config()));
    EXPECT_EQ(app.runFrames(application, 4), 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 4u);
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (running)"));
}

// Outside init and shutdown the process keeps its own signal handling. While the back end runs, a
// signal becomes a request that the next stepFrames acts on and logs.
TEST_F(SdlApplicationTest, SignalHandlersAreOursOnlyWhileTheBackEndRuns) {
    EXPECT_FALSE(engine::TerminationSignals::isInstalled());
    ASSERT_TRUE(app.init(config()));
    // This has to stop the test when it fails, because raising SIGTERM without the handler would
    // end the whole program.
    ASSERT_TRUE(engine::TerminationSignals::isInstalled());
    std::raise(SIGTERM);  // caught: the test goes on
    EXPECT_FALSE(app.stepFrames(2));
    EXPECT_TRUE(logged("asked to terminate"));
    app.shutdown();
    EXPECT_FALSE(engine::TerminationSignals::isInstalled());
}

// A failed launch gives status 1 with no frames and no exit hook. It does not shut the back end
// down, so runFrames may try again, which is why the launch appears twice.
TEST_F(SdlApplicationTest, RunReturnsAtOnceWhenTheLaunchFails) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    application.launchResult = false;
    ASSERT_TRUE(app.init(config()));
    EXPECT_EQ(app.run(application), 1);
    EXPECT_EQ(app.runFrames(application, 5), 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_TRUE(logged("did not finish launching"));
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "launch")) << "no exit hook without a launch";
}

TEST_F(SdlApplicationTest, LanguageComesFromTheSystemBeforeTheLocaleVariables) {
    const struct {
        const char* lang;
        const char* lcAll;
        const char* expected;
    } cases[] = {
        // SDL reads LANG; the locale variables alone would say LC_ALL=C, i.e. "en".
        {"de_DE.UTF-8", "C", "de"},
        {"pt_BR", nullptr, "pt"},
        {"C.UTF-8", nullptr, "en"},
        {nullptr, nullptr, "en"},
    };
    // A new application is started for each case, after the variables are set, so that the
    // language is worked out from them. In the first case LANG decides and gives "de"; "C.UTF-8"
    // names no language, so the answer is "en", as it is with nothing set.
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        environment.set("LANG", c.lang);
        environment.set("LC_ALL", c.lcAll);
        // Cleared because a value from the machine running the test could otherwise decide the
        // language. A null value stands for a variable that is not set.
        environment.set("LC_MESSAGES", nullptr);
        environment.set("LANGUAGE", nullptr);
        ASSERT_TRUE(app.init(config()));
        EXPECT_EQ(engine::Device::getCurrentLanguageCode(), c.expected)
            << "LANG=" << (c.lang ? c.lang : "(unset)");
        // Needed before the next turn, since init refuses to start while the application is still
        // running.
        app.shutdown();
    }
}

// The delta is the time since the last reading. A jump from 10.03 to 12.0 is cut down to one
// interval, so that animations do not leap after a stall.
TEST(SdlFramePacerTest, FrameTimesFollowTheClockWithStallsCutToOneInterval) {
    constexpr double interval = 1.0 / 60.0;
    engine::SdlFramePacer pacer;
    pacer.start(10.0);
    EXPECT_NEAR(pacer.frameDelta(10.02, interval), 0.02, 1e-9);
    EXPECT_NEAR(pacer.frameDelta(10.03, interval), 0.01, 1e-9);
    EXPECT_EQ(pacer.frameDelta(12.0, interval), interval);     // a stall
    EXPECT_EQ(pacer.frameDelta(11.9, interval), 0.0);          // the clock went back
    // Measured from 11.9, not from 12.0, so a reading that went backwards still becomes the new
    // starting point. The 0.2 is passed on uncut although it is twelve intervals long.
    EXPECT_NEAR(pacer.frameDelta(12.1, interval), 0.2, 1e-9);  // slow, but no stall
}

// Due times advance by whole intervals from the start and not from the end of the last sleep, so
// small delays do not add up.
TEST(SdlFramePacerTest, SleepsKeepFrameStartsOneIntervalApart) {
    constexpr double interval = 0.01;
    engine::SdlFramePacer pacer;
    pacer.start(1.0);
    // Frames due at 1.01, 1.02, ...: the sleep is what is left after each frame's work.
    EXPECT_NEAR(pacer.sleepSeconds(1.004, interval), 0.006, 1e-9);
    // The second frame is due at 1.02, which leaves 1.02 - 1.019 = 0.001 to sleep.
    EXPECT_NEAR(pacer.sleepSeconds(1.019, interval), 0.001, 1e-9);
    // A frame that ran a little late: the next one follows at once, then the rhythm holds.
    EXPECT_NEAR(pacer.sleepSeconds(1.035, interval), 0.0, 1e-9);
    // The frame before was due at 1.03 and came 0.005 late, yet the next is due at 1.04 and not at
    // 1.045. The sleep is therefore 1.04 - 1.036 = 0.004.
    EXPECT_NEAR(pacer.sleepSeconds(1.036, interval), 0.004, 1e-9);
    // More than an interval late: start afresh from now instead of catching up.
    EXPECT_NEAR(pacer.sleepSeconds(1.5, interval), 0.0, 1e-9);
    // The frame due at 1.05 came at 1.5, so the rhythm restarts there and the next one is due at
    // 1.51. Keeping the old times would have run about 45 frames without any sleep.
    EXPECT_NEAR(pacer.sleepSeconds(1.503, interval), 0.007, 1e-9);
}

}  // namespace
}  // namespace sdlapptest
