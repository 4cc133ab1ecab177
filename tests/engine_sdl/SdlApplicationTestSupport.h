/*
 * Gives tests of the SDL application a fixture, builders for synthetic SDL events and pixel checks
 * on saved pictures. A test initialises `app`, lets `runRecordingScene` put up listeners, hands
 * events to `push` and steps frames; what the listeners saw then stands in `received` as short
 * strings to compare. Pushed events only wait in SDL's queue, so nothing is recorded before the
 * next step. The director and the device are shared by the whole process, which is why the fixture
 * resets them on both sides of a test.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/math/Color.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "support/LogCapture.h"

namespace sdlapptest {

// An application object that writes its hooks into a log; with the animation state seen at
// the time of the background and foreground hooks, and whether the director has ended at the
// time of the exit hook.
class RecordingApplication : public engine::Application {
public:
    // Keeps a reference, not a copy: the vector has to outlive this object, and the test reads the
    // hooks straight from it.
    explicit RecordingApplication(std::vector<std::string>& log) : _log(log) {}

    // Read after `onLaunch` has run, so the callback may still change the answer.
    bool launchResult = true;
    std::function<void()> onLaunch;

    void initGLContextAttrs() override { _log.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        // Logged before the callback, so whatever `onLaunch` adds to the same log comes after
        // "launch".
        _log.push_back("launch");
        if (onLaunch) {
            onLaunch();
        }
        return launchResult;
    }
    void applicationDidEnterBackground() override { _log.push_back("background" + state()); }
    void applicationWillEnterForeground() override { _log.push_back("foreground" + state()); }
    void applicationWillTerminate() override {
        _log.push_back(std::string("terminate") +
                       (engine::Director::getInstance()->hasEnded() ? " (ended)" : " (running)"));
    }

private:
    static std::string state() {
        return engine::Director::getInstance()->isAnimating() ? " (animating)" : " (stopped)";
    }
    std::vector<std::string>& _log;
};

// One decimal keeps expected strings short and hides tiny float errors: "began" at (512, 384)
// becomes "began 512.0,384.0". A text longer than the buffer is cut, not overrun.
inline std::string describe(const char* phase, const engine::Vec2& location) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.1f,%.1f", phase, static_cast<double>(location.x),
                  static_cast<double>(location.y));
    return text;
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        // A variable that did not exist before is removed again, because an empty value is not the
        // same as an unset one.
        for (const auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first change of a name saves its old value. A second `set` of the same name
        // would otherwise store the test's own value and restore that.
        if (_saved.find(name) == _saved.end()) {
            const char* old = std::getenv(name.c_str());
            // The text is copied at once, since the pointer from `getenv` may go stale when the
            // variable is changed below.
            _saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null `value` means the variable is to be absent during the test, as with
        // WAYLAND_DISPLAY in the window tests.
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// The RGBA colour of pixel (x, y) of a picture SDL loaded.
inline engine::Color4B pixelAt(SDL_Surface* picture, int x, int y) {
    // The converted copy has its bytes in the order R, G, B, A on any machine, whatever format the
    // file was loaded in. The caller keeps ownership of `picture`.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are stepped by `pitch`, which counts bytes and may include padding, so width times 4
    // would not do. Within the row a pixel takes 4 bytes: x = 100 starts at byte 400.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    const std::uint8_t* p = row + x * 4;
    engine::Color4B color(p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return color;
}

inline std::string artifactPath(const std::string& name) {
    // Does nothing when the folder is already there, so each caller can ask for a path without
    // preparing it.
    std::filesystem::create_directories(CRUMBLETON_TEST_ARTIFACTS_DIR);
    return std::string(CRUMBLETON_TEST_ARTIFACTS_DIR) + "/" + name;
}

// Clears frames to red and covers the bottom-left quarter of the design area with a green
// layer in `scene`.
inline void paintQuarterScene(engine::Scene* scene) {
    engine::Director::getInstance()->getRenderer()->setClearColor(
        engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f));
    // Half of 1024 by half of 768, which is a quarter of the design area.
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 512, 384));
}

// Checks the PNG at `path` shows `paintQuarterScene` in a 2048 x 768 window: black bars left
// and right, red above, the green quarter below left.
inline void expectWideQuarterPicture(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    // A failed assertion leaves only this helper; the calling test carries on with its next
    // statement.
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 2048);
    EXPECT_EQ(picture->h, 768);
    // At height 768 the 1024 x 768 design is drawn at scale 1, leaving (2048 - 1024) / 2 = 512
    // pixels of bar on each side. The design spans x 512 to 1535 and the green layer x 512 to
    // 1023. Picture rows count from the top, so green fills y 384 to 767: (700, 600) is green,
    // while (1100, 600) lies to its right and (1400, 100) above it.
    EXPECT_EQ(pixelAt(picture, 100, 384), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(picture, 1900, 384), engine::Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelAt(picture, 1400, 100), engine::Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(picture, 700, 600), engine::Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAt(picture, 1100, 600), engine::Color4B(255, 0, 0, 255));
    SDL_FreeSurface(picture);
}

// SDL events as the platform reports them, for `SDL_PushEvent`.
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
    // Zeroes the fields not set below, among them the window id, which `push` fills in later.
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    // Follows from the type, so the two cannot disagree; a type other than SDL_MOUSEBUTTONDOWN
    // gives a release.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    // The left button is marked as held, so the motion reads as a drag and not as hovering.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

inline SDL_Event mouseWheel(int x, int y, int pointerX, int pointerY,
                            Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.x = x;
    event.wheel.y = y;
    // SDL reports the wheel both as whole steps and as floats; both are filled alike, so the
    // result does not depend on which pair is read.
    event.wheel.preciseX = static_cast<float>(x);
    event.wheel.preciseY = static_cast<float>(y);
    // Only the flag is stored. The amounts are not negated for SDL_MOUSEWHEEL_FLIPPED; the caller
    // passes them as SDL would report them.
    event.wheel.direction = direction;
    event.wheel.mouseX = pointerX;
    event.wheel.mouseY = pointerY;
    return event;
}

// SDL gives finger positions as fractions of the window, unlike the pixels of the mouse builders:
// 0.5, 0.5 is the middle.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // All fingers share one touch device, so `id` alone tells them apart, and the down, motion and
    // up of one finger must use the same `id`.
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

inline SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    // Looked up in the current keyboard layout, so key code and scancode match. Modifiers stay
    // zero; a test that needs Alt sets `keysym.mod` on the returned event.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return event;
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// For events whose type says everything, such as SDL_QUIT.
inline SDL_Event plainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// "back" for the back key, else "key N" with the code's number.
inline std::string keyName(engine::KeyCode code) {
    return code == engine::KeyCode::KEY_BACK ? "back"
                                             : "key " + std::to_string(static_cast<int>(code));
}

// Resets the director and the device around each test, shuts the back end down afterwards
// and records what reaches a scene's touch and key listeners.
class SdlAppTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        // Starts the test from a fresh director, whatever ran earlier in this process.
        engine::Director::getInstance()->reset();
        engine::Device::setDPI(0.0f);
        engine::Device::setCurrentLanguageCode("");
    }
    void TearDown() override {
        // Comes before the director's reset. It also runs when a test never initialised `app` or
        // was skipped in set-up, and a second time when a derived fixture has already shut it
        // down, so `shutdown` has to accept both.
        app.shutdown();
        engine::Director::getInstance()->reset();
        engine::Device::setDPI(0.0f);
        engine::Device::setCurrentLanguageCode("");
        LogCapture::TearDown();
    }

    // Headless unless asked otherwise; the window tests pass false to get a real window.
    engine::SdlApplicationConfig config(int width = 1024, int height = 768,
                                        bool headless = true) const {
        engine::SdlApplicationConfig settings;
        settings.title = "Crumbleton test";
        settings.width = width;
        settings.height = height;
        settings.headless = headless;
        return settings;
    }

    // Runs a scene with a touch listener (claiming every touch) and a key listener that record
    // into `received`, and lets it enter.
    void runRecordingScene() {
        // Call this after `app.init`, since the last step here runs a frame through `app`.
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        engine::Node* target = engine::Node::create();
        scene->addChild(target);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            received.push_back(describe("began", touch->getLocation()));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            received.push_back(describe("moved", touch->getLocation()));
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            received.push_back(describe("ended", touch->getLocation()));
        };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
            received.push_back(describe("cancelled", touch->getLocation()));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, target);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode code, engine::Event*) {
            received.push_back(keyName(code) + " pressed");
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            received.push_back(keyName(code) + " released");
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, target);
        auto* mouse = engine::EventListenerMouse::create();
        mouse->onMouseScroll = [this](engine::EventMouse* event) {
            // Appended to the position, with scroll amounts rounded to whole numbers: amounts 0
            // and 1 at (512, 384) give "scroll 512.0,384.0 by 0,1".
            char text[32];
            std::snprintf(text, sizeof text, " by %.0f,%.0f",
                          static_cast<double>(event->getScrollX()),
                          static_cast<double>(event->getScrollY()));
            received.push_back(describe("scroll", event->getLocation()) + text);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, target);
        director->runWithScene(scene);
        ASSERT_TRUE(app.stepFrames(1));
    }

    // Pushes `event` into SDL's queue, addressed to the window.
    void push(SDL_Event event) {
        // `app` must have its window by now. The event arrives by value, so the caller's copy
        // stays unaddressed and can be pushed again.
        const Uint32 window = SDL_GetWindowID(app.getWindow());
        // SDL_Event is a union in which each kind keeps its window id in its own member, so the
        // type decides which one to write.
        switch (event.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                event.button.windowID = window;
                break;
            case SDL_MOUSEMOTION:
                event.motion.windowID = window;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                event.tfinger.windowID = window;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                event.key.windowID = window;
                break;
            case SDL_WINDOWEVENT:
                event.window.windowID = window;
                break;
            default:
                break;
        }
        // SDL returns 1 only when the event was queued; 0 means a filter dropped it, which fails
        // the test just as an error does.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    engine::SdlApplication app;
    // Grows over the whole test, so a test with several phases clears it between them. The
    // listeners reach it through `this`; tear-down shuts `app` down and resets the director while
    // it still exists.
    std::vector<std::string> received;
};

}  // namespace sdlapptest
