#pragma once

#include <string>

#include "../PopupTestSupport.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "screens/widgets/WidgetFrames.h"

namespace widgetstest {

// The generated assets on the search paths and a running scene to put widgets on.
class WidgetsTest : public screenstest::PopupTest {
protected:
    // A frame of "game_ui.plist", failing the test when it is missing.
    static engine::SpriteFrame* uiFrame(const std::string& name) {
        return frameOf(crumbleton::kGameUiSheet, name);
    }
    // A frame of "menus.plist", failing the test when it is missing.
    static engine::SpriteFrame* menusFrame(const std::string& name) {
        return frameOf(crumbleton::kMenusSheet, name);
    }
    // Puts `node` on the running scene at `at` and lets a frame pass.
    void place(engine::Node* node, const engine::Vec2& at) {
        node->setPosition(at);
        scene->addChild(node);
        director()->step(kFrame);
    }
    // Whether the scene is idle: a frame was drawn and nothing asks for another.
    static bool idleAfterAFrame() {
        director()->step(kFrame);
        return !director()->needsNextFrame();
    }

private:
    static engine::SpriteFrame* frameOf(const char* sheet, const std::string& name) {
        engine::SpriteFrame* frame = crumbleton::widgetFrame(sheet, name);
        EXPECT_NE(frame, nullptr) << name << " of " << sheet;
        return frame;
    }
};

}  // namespace widgetstest
