#pragma once

#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace screenstest {

// The centre of `node` in world space (design points), where a tap on it lands.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

// A popup test drawn on the SDL software renderer of a hidden 1024 × 768 window, with the
// game's font and the shared service fakes, for screenshots people look at.
class PopupScreenshotTest : public PopupTest {
protected:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // `title` names the hidden window in failure messages.
    explicit PopupScreenshotTest(const char* title) : _title(title) {}

    void SetUp() override {
        ASSERT_TRUE(target.open(kScreenWidth, kScreenHeight, _title));
        PopupTest::SetUp();
        target.attachToDirector();
        engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
        useServiceFakes();
    }
    void TearDown() override {
        PopupTest::TearDown();
        engine::Platform::setFontRasterizer(nullptr);
        target.close();
    }

    testsupport::OffscreenSdlTarget target;

private:
    const char* _title;
};

}  // namespace screenstest
