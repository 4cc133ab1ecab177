#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/sdl/SdlApplication.h"
#include "support/LogCapture.h"

namespace sdlapptest {

// An application object that writes its hooks into a log; with the animation state seen at
// the time of the background and foreground hooks.
class RecordingApplication : public engine::Application {
public:
    explicit RecordingApplication(std::vector<std::string>& log) : _log(log) {}

    bool launchResult = true;
    std::function<void()> onLaunch;

    void initGLContextAttrs() override { _log.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        _log.push_back("launch");
        if (onLaunch) {
            onLaunch();
        }
        return launchResult;
    }
    void applicationDidEnterBackground() override { _log.push_back("background" + state()); }
    void applicationWillEnterForeground() override { _log.push_back("foreground" + state()); }

private:
    static std::string state() {
        return engine::Director::getInstance()->isAnimating() ? " (animating)" : " (stopped)";
    }
    std::vector<std::string>& _log;
};

inline std::string describe(const char* phase, const engine::Vec2& location) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.1f,%.1f", phase, static_cast<double>(location.x),
                  static_cast<double>(location.y));
    return text;
}

// SDL events as the platform reports them, for `SDL_PushEvent`.
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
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
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return event;
}

inline SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

inline SDL_Event plainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Resets the director and the device around each test, shuts the back end down afterwards
// and records what reaches a scene's touch and key listeners.
class SdlAppTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        engine::Director::getInstance()->reset();
        engine::Device::setDPI(0.0f);
        engine::Device::setCurrentLanguageCode("");
    }
    void TearDown() override {
        app.shutdown();
        engine::Director::getInstance()->reset();
        engine::Device::setDPI(0.0f);
        engine::Device::setCurrentLanguageCode("");
        LogCapture::TearDown();
    }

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
            received.push_back(code == engine::KeyCode::KEY_BACK ? "back pressed" : "other pressed");
        };
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            received.push_back(code == engine::KeyCode::KEY_BACK ? "back released"
                                                                 : "other released");
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, target);
        director->runWithScene(scene);
        ASSERT_TRUE(app.stepFrames(1));
    }

    // Pushes `event` into SDL's queue, addressed to the window.
    void push(SDL_Event event) {
        const Uint32 window = SDL_GetWindowID(app.getWindow());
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
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    engine::SdlApplication app;
    std::vector<std::string> received;
};

}  // namespace sdlapptest
