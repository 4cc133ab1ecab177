#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Layer.h"
#include "engine/support/EngineFixture.h"
#include "framework/ui/BackButtonManager.h"
#include "framework/ui/BackButtonRegistration.h"
#include "screens/MenuOwner.h"

namespace screenstest {

// One frame of the virtual clock.
inline constexpr float kFrame = 1.0f / 60.0f;

// Runs one frame of `seconds` on the virtual clock.
inline void stepClock(float seconds) {
    engine::Director::getInstance()->step(seconds);
}

// Releases the back key once, as Escape does.
inline void pressBackKey() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
        engine::KeyCode::KEY_BACK);
}

// A tap of `finger` at `at` (design points): down and up at once.
inline void tapAt(int finger, const engine::Vec2& at) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(finger, at);
    dispatcher->dispatchTouchEnded(finger, at);
}

// A full-screen menu around an empty layer that records its hooks ("A.enter") into a shared
// log and counts live instances, so that tests see when each menu is freed. It can hold a
// back-key entry whose handler is guarded like a screen's.
class ProbeMenu : public crumbleton::MenuOwner {
public:
    static int alive;

    // A probe named `label` writing to `log` (autoreleased).
    static ProbeMenu* create(const std::string& label, std::vector<std::string>* log) {
        auto* menu = new ProbeMenu(label, log);
        menu->init(engine::Layer::create());
        menu->autorelease();
        return menu;
    }
    ~ProbeMenu() override { --alive; }

    // Registers `handler` as this menu's back key, held while the menu's input is held.
    void listenToBackKey(std::function<void()> handler) {
        backKey.add(label, guardBackKeyHandler(std::move(handler)));
    }

    void saveState() override { record("save"); }
    void restoreState() override { record("restore"); }
    void onEnter() override { record("enter"); }
    void onExit() override { record("exit"); }
    void onEnterTransitionDidFinish() override { record("enterDone"); }
    void onExitTransitionDidStart() override { record("exitStart"); }

    framework::BackButtonRegistration backKey;

private:
    ProbeMenu(std::string name, std::vector<std::string>* log) : label(std::move(name)), _log(log) {
        ++alive;
    }
    void record(const char* hook) {
        if (_log != nullptr) {
            _log->push_back(label + "." + hook);
        }
    }

    std::string label;
    std::vector<std::string>* _log;
};

inline int ProbeMenu::alive = 0;

// A reset director around each test; probe menus must all be gone at its end.
class ScreensTest : public enginetest::EngineTest {
protected:
    static constexpr float kFrame = screenstest::kFrame;

    void SetUp() override {
        EngineTest::SetUp();
        ProbeMenu::alive = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_EQ(ProbeMenu::alive, 0) << "a menu leaked";
    }
    // Runs `seconds` of the virtual clock in whole frames.
    static void run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
            director()->step(kFrame);
        }
    }
    static void pressBack() { pressBackKey(); }
};

}  // namespace screenstest
