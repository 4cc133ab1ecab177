// Full screen on the headless back end: ignored, keys and all. The window cases run on a
// virtual X server (SdlApplicationWindowTest.cpp).
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlApplicationTestSupport.h"

namespace sdlapptest {
namespace {

using ::testing::IsEmpty;

class SdlFullscreenHeadlessTest : public SdlAppTest {};

// Full screen is asked for in three ways, by the config flag, the F11 key and setFullscreen. After
// each one isFullscreen must still be false, and the direct call must also return false.
TEST_F(SdlFullscreenHeadlessTest, HeadlessIgnoresFullScreenFromConfigKeysAndCalls) {
    engine::SdlApplicationConfig settings = config(800, 600);
    settings.fullscreen = true;
    ASSERT_TRUE(app.init(settings));
    std::vector<engine::SdlWindowState> reported;
    // Set after init, so `reported` could only hold changes made from here on.
    app.setWindowStateCallback(
        [&](const engine::SdlWindowState& state) { reported.push_back(state); });
    runRecordingScene();
    EXPECT_FALSE(app.isFullscreen());

    // Both halves of the key press are pushed, so that either one reaching the scene would show up
    // in `received`.
    push(key(SDL_KEYDOWN, SDLK_F11));
    push(key(SDL_KEYUP, SDLK_F11));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_FALSE(app.setFullscreen(true));
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_THAT(received, IsEmpty()) << "the full-screen key is not the game's";
    EXPECT_TRUE(reported.empty());
    const engine::SdlWindowState state = app.getWindowState();
    EXPECT_EQ(state.width, 800);
    EXPECT_EQ(state.height, 600);
    EXPECT_FALSE(state.fullscreen);
    EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(800, 600));
}

// Before init both setters return false. After it a width of 0 or a height of -1 is refused as a
// whole: the state keeps 1024 x 768, so the valid half of the pair is not taken over either.
TEST_F(SdlFullscreenHeadlessTest, CallsBeforeInitAndBadSizesAreRefused) {
    EXPECT_FALSE(app.setFullscreen(true));
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_FALSE(app.setWindowedSize(800, 600));
    ASSERT_TRUE(app.init(config()));
    EXPECT_FALSE(app.setWindowedSize(0, 600));
    EXPECT_FALSE(app.setWindowedSize(800, -1));
    EXPECT_EQ(app.getWindowState().width, 1024);
    EXPECT_EQ(app.getWindowState().height, 768);
}

}  // namespace
}  // namespace sdlapptest
