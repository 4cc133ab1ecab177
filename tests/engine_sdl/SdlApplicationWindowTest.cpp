#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SdlApplicationTestSupport.h"

extern char** environ;

// The X11 video driver brings in D-Bus (SDL's screen-saver and input-method link), which keeps
// a read buffer until the process ends. It is not the engine's; the leak checker ignores it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace sdlapptest {
namespace {

using engine::Director;
using ::testing::ElementsAre;

// The full path of `program` on PATH, or an empty string.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// A private virtual X server for one test: Xvfb picks a free display number itself and
// reports it through a pipe; it stops when this object goes.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (_pid <= 0) {
            return;
        }
        // The server can miss a SIGTERM that comes while it starts up and then sleeps for
        // minutes: give it two seconds, then kill it.
        kill(_pid, SIGTERM);
        int status = 0;
        for (int wait = 0; wait < 200; ++wait) {
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                return;
            }
            usleep(10000);
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
    }

    // Starts `xvfb`; false with `error` when it does not report a display in time.
    bool start(const std::string& xvfb, std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe";
            return false;
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb, "-displayfd",   fd,          "-screen",
                                         "0",  "2560x1600x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Its start-up chatter (fonts, extensions) is not the test's output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawn(&_pid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            _pid = -1;
            close(fds[0]);
            error = "cannot start " + xvfb;
            return false;
        }
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 4000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb reported no display number";
            return false;
        }
        _display = ":" + number;
        return true;
    }

    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

class SdlApplicationWindowTest : public SdlAppTest {
protected:
    void SetUp() override {
        SdlAppTest::SetUp();
        const std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) {
            GTEST_SKIP() << "Xvfb is not installed, so no window can open here; "
                            "scripts/setup.sh installs it (package xvfb)";
        }
        std::string error;
        ASSERT_TRUE(_display.start(xvfb, error)) << error;
        _environment.set("DISPLAY", _display.display().c_str());
        _environment.set("SDL_VIDEODRIVER", "x11");
        _environment.set("WAYLAND_DISPLAY", nullptr);
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's GL driver, the accelerated renderer on a virtual display, leaves allocations
        // of its shader compiler behind that the leak checker cannot even attribute; sanitizer
        // builds draw the window in software and present it without GL. The other builds keep
        // the GL renderer, whose screenshots take the redraw path.
        _environment.set("SDL_RENDER_DRIVER", "software");
        _environment.set("SDL_FRAMEBUFFER_ACCELERATION", "0");
#endif
    }
    void TearDown() override {
        // The window goes before its X server.
        app.shutdown();
        SdlAppTest::TearDown();
    }

    // Runs frames until the director's frame size is `size` (the X server answers a resize in
    // its own time); false when it never gets there.
    bool stepUntilFrameSize(const engine::Size& size) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (Director::getInstance()->getFrameSize() == size) {
                return true;
            }
            SDL_Delay(5);
            if (!app.stepFrames(1)) {
                return false;
            }
        }
        return Director::getInstance()->getFrameSize() == size;
    }

private:
    VirtualDisplay _display;
    ScopedEnvironment _environment;
};

TEST_F(SdlApplicationWindowTest, WindowOpensDrawsTakesClicksAndFollowsResizes) {
    ASSERT_TRUE(app.init(config(1024, 768, false)));
    EXPECT_FALSE(app.isHeadless());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    SDL_Window* window = app.getWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Crumbleton test");
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getFrameSize(), engine::Size(1024, 768));
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f) {
        EXPECT_EQ(engine::Device::getDPI(), dpi);
    } else {
        EXPECT_EQ(engine::Device::getDPI(), engine::Device::kDefaultDPI);
    }

    runRecordingScene();
    paintQuarterScene(director->getRunningScene());
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 512, 384));
    push(mouseButton(SDL_MOUSEBUTTONUP, 600, 384));
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 512.0,384.0", "ended 600.0,384.0", "back released"));

    SDL_SetWindowSize(window, 2048, 768);
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(2048, 768)));
    EXPECT_EQ(director->getWinSize(), engine::Size(1024, 768));
    received.clear();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 384));
    push(mouseButton(SDL_MOUSEBUTTONUP, 1024, 384));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 512.0,384.0", "ended 512.0,384.0"));

    const std::string path = artifactPath("sdl-app-window-letterbox.png");
    std::filesystem::remove(path);
    ASSERT_TRUE(app.saveScreenshot(path));
    expectWideQuarterPicture(path);
}

TEST_F(SdlApplicationWindowTest, FullScreenKeysToggleKeepTheLetterBoxAndReportTheState) {
    ASSERT_TRUE(app.init(config(1024, 768, false)));
    std::vector<engine::SdlWindowState> reported;
    app.setWindowStateCallback(
        [&](const engine::SdlWindowState& state) { reported.push_back(state); });
    runRecordingScene();
    Director* director = Director::getInstance();
    ASSERT_FALSE(app.isFullscreen());

    push(key(SDL_KEYDOWN, SDLK_F11));
    push(key(SDL_KEYUP, SDLK_F11));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_TRUE(app.isFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(app.getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // The virtual screen is 2560 x 1600: the design area fills its height, bars left and right.
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(2560, 1600)));
    EXPECT_EQ(director->getWinSize(), engine::Size(1024, 768));
    const engine::Rect viewport = director->getViewportRect();
    EXPECT_NEAR(viewport.origin.x, (2560.0f - 1024.0f * 1600.0f / 768.0f) / 2.0f, 1.0f);
    EXPECT_NEAR(viewport.origin.y, 0.0f, 0.5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(reported.back().fullscreen);
    EXPECT_EQ(reported.back().width, 1024) << "the windowed size is kept while in full screen";
    EXPECT_EQ(reported.back().height, 768);

    // A size asked for meanwhile is the one the window returns to.
    ASSERT_TRUE(app.setWindowedSize(800, 600));
    received.clear();
    SDL_Event altDown = key(SDL_KEYDOWN, SDLK_RETURN);
    altDown.key.keysym.mod = KMOD_LALT;
    SDL_Event altUp = key(SDL_KEYUP, SDLK_RETURN);
    altUp.key.keysym.mod = KMOD_LALT;
    push(altDown);
    push(altUp);
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_FALSE(app.isFullscreen());
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(800, 600)));
    EXPECT_FALSE(reported.back().fullscreen);
    EXPECT_EQ(reported.back().width, 800);
    EXPECT_EQ(reported.back().height, 600);
    EXPECT_TRUE(received.empty()) << "the full-screen keys are not the game's";
}

TEST_F(SdlApplicationWindowTest, AWindowOpensInFullScreenAndReportsUserResizes) {
    engine::SdlApplicationConfig settings = config(900, 700, false);
    settings.fullscreen = true;
    ASSERT_TRUE(app.init(settings));
    EXPECT_TRUE(app.isFullscreen());
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(2560, 1600)));
    EXPECT_EQ(app.getWindowState().width, 900);
    EXPECT_EQ(app.getWindowState().height, 700);

    std::vector<engine::SdlWindowState> reported;
    app.setWindowStateCallback(
        [&](const engine::SdlWindowState& state) { reported.push_back(state); });
    ASSERT_TRUE(app.setFullscreen(false));
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(900, 700)));
    // A resize from outside (as the user dragging the border) is reported with its size.
    SDL_SetWindowSize(app.getWindow(), 1200, 640);
    ASSERT_TRUE(stepUntilFrameSize(engine::Size(1200, 640)));
    ASSERT_FALSE(reported.empty());
    EXPECT_FALSE(reported.back().fullscreen);
    EXPECT_EQ(reported.back().width, 1200);
    EXPECT_EQ(reported.back().height, 640);
}

TEST_F(SdlApplicationWindowTest, RunSleepsWhileNothingMovesAndWakesForTimers) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config(1024, 768, false)));
    Director* director = Director::getInstance();
    int frames = 0;
    int ticks = 0;
    double timeAtLastTick = 0.0;
    application.onLaunch = [&] {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* watcher = engine::Node::create();
        scene->addChild(watcher);
        director->runWithScene(scene);
        // Counts the frames that run; it only watches, so it keeps no frames coming.
        director->getScheduler()->scheduleUpdate([&](float) { ++frames; }, watcher,
                                                 engine::Scheduler::PRIORITY_NORMAL, false);
        director->getScheduler()->setUpdateAnimates(watcher, false);
        director->getScheduler()->schedule(
            [&](float) {
                timeAtLastTick = director->getTotalTime();
                if (++ticks == 3) {
                    SDL_Event quit = plainEvent(SDL_QUIT);
                    SDL_PushEvent(&quit);
                }
            },
            watcher, 0.2f, false, "tick");
    };
    EXPECT_EQ(app.run(application), 0);
    EXPECT_EQ(ticks, 3);
    // The timer's time passed in full, though the loop slept through it.
    EXPECT_GE(timeAtLastTick, 0.6 - 1e-4);
    // A paced loop would have run 36 frames by the third tick; the sleeping one runs a frame
    // at each wake-up (and its catch-up) and at the window's own events.
    EXPECT_LT(frames, 30);
}

TEST_F(SdlApplicationWindowTest, InputThatEndsAnIdleSleepStartsAfterTheTimeSlept) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config(1024, 768, false)));
    Director* director = Director::getInstance();
    float deltaAtTouch = -1.0f;
    double totalAtTouch = 0.0;
    application.onLaunch = [&] {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* target = engine::Node::create();
        scene->addChild(target);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
            deltaAtTouch = director->getDeltaTime();
            totalAtTouch = director->getTotalTime();
            SDL_Event quit = plainEvent(SDL_QUIT);
            SDL_PushEvent(&quit);
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, target);
        director->runWithScene(scene);
    };
    // A press from another thread, while the loop sleeps with nothing to do.
    const Uint32 window = SDL_GetWindowID(app.getWindow());
    std::thread presser([window] {
        SDL_Delay(400);
        SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, 512, 384);
        press.button.windowID = window;
        SDL_PushEvent(&press);
    });
    EXPECT_EQ(app.run(application), 0);
    presser.join();
    ASSERT_GE(deltaAtTouch, 0.0f) << "the press never arrived";
    // The sleep passed in a frame of its own; the frame that delivered the press is short, so
    // whatever the press starts does not jump ahead by the time slept.
    EXPECT_GE(totalAtTouch, 0.3);
    EXPECT_LT(deltaAtTouch, 0.15f);
}

TEST_F(SdlApplicationWindowTest, RunPacesFramesOnTheRealClockUntilTheWindowCloses) {
    std::vector<std::string> hooks;
    RecordingApplication application(hooks);
    ASSERT_TRUE(app.init(config(1024, 768, false)));
    Director* director = Director::getInstance();
    std::vector<float> steps;
    application.onLaunch = [&] {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* clock = engine::Node::create();
        scene->addChild(clock);
        director->runWithScene(scene);
        director->getScheduler()->scheduleUpdate(
            [&](float dt) {
                steps.push_back(dt);
                if (steps.size() == 6) {
                    SDL_Event quit = plainEvent(SDL_QUIT);
                    SDL_PushEvent(&quit);
                }
            },
            clock, engine::Scheduler::PRIORITY_NORMAL, false);
    };
    EXPECT_EQ(app.run(application), 0);
    EXPECT_THAT(hooks, ElementsAre("attrs", "launch", "terminate (ended)"));
    ASSERT_EQ(steps.size(), 6u);
    // Each frame advanced by real time: more than nothing, never more than a stall allows.
    for (float dt : steps) {
        EXPECT_GT(dt, 0.0f);
        EXPECT_LE(dt, engine::SdlFramePacer::kStallSeconds);
    }
    EXPECT_TRUE(director->hasEnded());
}


// Whether a GL library or the software rasteriser's compiler is mapped into this process.
bool mapsGraphicsLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* library : {"libGL.so", "libGLX", "libEGL", "libLLVM", "_dri.so"}) {
            if (line.find(library) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

class SdlApplicationDrawingTest
    : public SdlApplicationWindowTest,
      public ::testing::WithParamInterface<engine::SdlRendererPreference> {};

TEST_P(SdlApplicationDrawingTest, TheChosenDrawingShowsTheLetterBoxedFrame) {
    const bool software = GetParam() == engine::SdlRendererPreference::Software;
#if defined(__SANITIZE_ADDRESS__)
    if (!software) {
        GTEST_SKIP() << "sanitizer builds draw windows in software only (see SetUp)";
    }
#endif
    ASSERT_FALSE(mapsGraphicsLibraries()) << "GL was loaded before the window opened";
    engine::SdlApplicationConfig settings = config(2048, 768, false);
    settings.renderer = GetParam();
    ASSERT_TRUE(app.init(settings));
    SDL_Renderer* renderer = SDL_GetRenderer(app.getWindow());
    if (software) {
        EXPECT_TRUE(isSoftwareRenderer(renderer));
        // The window's surface is shown through X directly: no GL anywhere.
        EXPECT_FALSE(mapsGraphicsLibraries());
    } else if (isSoftwareRenderer(renderer)) {
        // A machine without any GL: the fallback drew, and said so.
        EXPECT_TRUE(logged("no accelerated renderer"));
    }

    runRecordingScene();
    paintQuarterScene(Director::getInstance()->getRunningScene());
    ASSERT_TRUE(app.stepFrames(2));
    const std::string path = artifactPath(std::string("sdl-app-window-") +
                                          (software ? "software" : "accelerated") + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(app.saveScreenshot(path));
    expectWideQuarterPicture(path);
    if (software) {
        EXPECT_FALSE(mapsGraphicsLibraries()) << "drawing and the screenshot loaded GL";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SdlApplicationDrawingTest,
                         ::testing::Values(engine::SdlRendererPreference::Software,
                                           engine::SdlRendererPreference::Accelerated),
                         [](const auto& param) {
                             return std::string(param.param ==
                                                        engine::SdlRendererPreference::Software
                                                    ? "Software"
                                                    : "Accelerated");
                         });

TEST_F(SdlApplicationWindowTest, ABrokenGlDriverFallsBackToSoftwareDrawing) {
    // SDL finds no GL or EGL library to load: neither GL renderer can start.
    ScopedEnvironment brokenGl;
    brokenGl.set("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1");
    brokenGl.set("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1");
    // The preference decides, also in sanitizer builds (no GL library loads, so none leaks).
    brokenGl.set("SDL_RENDER_DRIVER", nullptr);
    engine::SdlApplicationConfig settings = config(2048, 768, false);
    settings.renderer = engine::SdlRendererPreference::Accelerated;
    ASSERT_TRUE(app.init(settings));
    EXPECT_TRUE(isSoftwareRenderer(SDL_GetRenderer(app.getWindow())));
    EXPECT_TRUE(logged("no accelerated renderer"));

    runRecordingScene();
    paintQuarterScene(Director::getInstance()->getRunningScene());
    ASSERT_TRUE(app.stepFrames(2));
    const std::string path = artifactPath("sdl-app-window-fallback.png");
    std::filesystem::remove(path);
    ASSERT_TRUE(app.saveScreenshot(path));
    expectWideQuarterPicture(path);
}

}  // namespace
}  // namespace sdlapptest
