/*
 * Pushes hand-made SDL events into an application and compares what reaches the running scene,
 * written as lines of text in `received`. A test first starts the application with a window size,
 * then runs the recording scene, queues its events and steps frames; the events are handled in the
 * step, not when they are pushed. Expected positions follow from fitting a 1024 x 768 design area
 * into the window with bars on the longer axis, and from turning SDL's downward y into an upward
 * one. The test at the end calls the pixel conversion directly and needs no application.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlApplicationTestSupport.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/platform/sdl/SdlInput.h"

namespace sdlapptest {
namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SdlApplicationInputTest : public SdlAppTest {};

// A press and release at one window point of a letter-boxed window.
struct MappingCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    // Given in window coordinates as SDL reports them, with y counted down from the top edge,
    // whereas `design` counts y up from the bottom.
    int x;
    int y;
    bool inside;
    Vec2 design;  // where the touch lands when inside
};

// Starts a new application for each case, because the window size is part of the case and is
// passed to init.
class SdlApplicationMappingTest : public SdlAppTest,
                                  public ::testing::WithParamInterface<MappingCase> {};

// Press and release go into the same frame, so a point inside gives exactly two lines with the
// same position. A point in a bar must give none, not even the release.
TEST_P(SdlApplicationMappingTest, MousePressLandsInDesignCoordinatesOrNotAtAll) {
    const MappingCase& c = GetParam();
    ASSERT_TRUE(app.init(config(c.windowWidth, c.windowHeight)));
    // The scene has to be running before the frame is stepped, or nothing would be there to write
    // into `received`.
    runRecordingScene();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    push(mouseButton(SDL_MOUSEBUTTONUP, c.x, c.y));
    ASSERT_TRUE(app.stepFrames(1));
    if (c.inside) {
        EXPECT_THAT(received,
                    ElementsAre(describe("began", c.design), describe("ended", c.design)));
    } else {
        EXPECT_THAT(received, IsEmpty());
    }
}

// In the 2048 x 768 window the scale is 1 and the bars are (2048 - 1024) / 2 = 512 wide. Both
// edges count as inside: x 512 maps to 0 and x 1536 to 1024, while 511 and 1537 fall into the
// bars. The 1024 x 1536 window does the same vertically with bars of 384. At 800 x 300 the scale
// is 300 / 768, the picture is 400 wide and starts at x 200, so x 400 maps to 200 * 768 / 300 =
// 512 and x 190 is in the bar.
INSTANTIATE_TEST_SUITE_P(
    LetterBoxes, SdlApplicationMappingTest,
    ::testing::Values(MappingCase{"SameSizeTopLeft", 1024, 768, 0, 0, true, Vec2(0, 768)},
                      MappingCase{"SameSizeBottomRight", 1024, 768, 1024, 768, true, Vec2(1024, 0)},
                      MappingCase{"WideCentre", 2048, 768, 1024, 384, true, Vec2(512, 384)},
                      MappingCase{"WideLeftEdge", 2048, 768, 512, 0, true, Vec2(0, 768)},
                      MappingCase{"WideRightEdge", 2048, 768, 1536, 768, true, Vec2(1024, 0)},
                      MappingCase{"WideLeftBar", 2048, 768, 511, 384, false, Vec2()},
                      MappingCase{"WideRightBar", 2048, 768, 1537, 100, false, Vec2()},
                      MappingCase{"TallCentre", 1024, 1536, 512, 768, true, Vec2(512, 384)},
                      MappingCase{"TallTopEdge", 1024, 1536, 512, 384, true, Vec2(512, 768)},
                      MappingCase{"TallBottomLeft", 1024, 1536, 0, 1152, true, Vec2(0, 0)},
                      MappingCase{"TallTopBar", 1024, 1536, 512, 383, false, Vec2()},
                      MappingCase{"TallBottomBar", 1024, 1536, 512, 1153, false, Vec2()},
                      MappingCase{"DoubleSize", 2048, 1536, 1024, 768, true, Vec2(512, 384)},
                      MappingCase{"DoubleSizeCorner", 2048, 1536, 2048, 0, true, Vec2(1024, 768)},
                      MappingCase{"SmallWide", 800, 300, 400, 150, true, Vec2(512, 384)},
                      MappingCase{"SmallWideBar", 800, 300, 190, 150, false, Vec2()}),
    [](const ::testing::TestParamInfo<MappingCase>& param) {
        return std::string(param.param.name);
    });

// SDL gives finger positions as fractions of the whole window, bars included. On 2048 x 768 the
// point (0.5, 0.5) is window (1024, 384) and so design (512, 384); (0.75, 0.25) is window (1536,
// 192) and so design (1024, 576).
TEST_F(SdlApplicationInputTest, FingersMapLikeTheMouseAcrossTheWholeWindow) {
    ASSERT_TRUE(app.init(config(2048, 768)));
    runRecordingScene();
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    push(finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f));
    push(finger(SDL_FINGERUP, 7, 0.75f, 0.25f));
    // Starts in the left bar: ignored, and so is the rest of that finger.
    push(finger(SDL_FINGERDOWN, 8, 0.1f, 0.5f));
    // The finger went down at x 0.1 * 2048 = 204.8, left of the picture's edge at 512. Its release
    // must not arrive as the end of a touch that never began.
    push(finger(SDL_FINGERUP, 8, 0.1f, 0.5f));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received,
                ElementsAre("began 512.0,384.0", "moved 1024.0,576.0", "ended 1024.0,576.0"));
}

// Whether a point is inside matters just for the press. Later positions may leave the design area
// and go negative: x 100 - 512 = -412 and y 768 - 900 = -132. Clamping them would make a drag stop
// at the edge of the picture.
TEST_F(SdlApplicationInputTest, TouchThatBeganInsideFollowsThePointerIntoTheBarsUnclamped) {
    ASSERT_TRUE(app.init(config(2048, 768)));
    runRecordingScene();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 600, 384));
    push(mouseMotion(100, 384));
    push(mouseButton(SDL_MOUSEBUTTONUP, 100, 900));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received,
                ElementsAre("began 88.0,384.0", "moved -412.0,384.0", "ended -412.0,-132.0"));
}

// Moves are merged per frame and the last position wins: 110 is never seen, 120 arrives. The
// position of the next frame must then come through as a move of its own.
TEST_F(SdlApplicationInputTest, MovesWithinOneFrameArriveAsOneAndEachFrameGetsItsOwn) {
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    push(mouseMotion(110, 100));
    push(mouseMotion(120, 100));
    ASSERT_TRUE(app.stepFrames(1));
    // Pushed after the first step, so it belongs to the second frame and cannot be merged with the
    // two moves before it.
    push(mouseMotion(130, 100));
    ASSERT_TRUE(app.stepFrames(1));
    push(mouseButton(SDL_MOUSEBUTTONUP, 130, 100));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 100.0,668.0", "moved 120.0,668.0", "moved 130.0,668.0",
                                      "ended 130.0,668.0"));
}

// Whatever starts a touch owns it until its own release, and input from other sources in between
// is dropped rather than saved for later. Both halves run in a single frame, so the rule has to
// hold from event to event and not just from frame to frame.
TEST_F(SdlApplicationInputTest, OnlyOneTouchAtATime) {
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    // Mouse first: fingers and other buttons meanwhile are ignored.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    // This finger goes down and up while the left button is held. Neither event may start a touch
    // or end the mouse's one.
    push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_BUTTON_RIGHT));
    push(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    push(mouseButton(SDL_MOUSEBUTTONUP, 200, 200, SDL_BUTTON_RIGHT));
    push(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    // Then a finger: a second finger and the mouse events SDL makes from fingers are ignored.
    push(finger(SDL_FINGERDOWN, 4, 0.25f, 0.25f));
    // SDL marks mouse events that it makes from touches with SDL_TOUCH_MOUSEID. This one repeats
    // finger 4 at 0.25 * 1024 = 256 and 0.25 * 768 = 192; accepting it would report the same touch
    // twice.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 256, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    push(finger(SDL_FINGERDOWN, 5, 0.75f, 0.75f));
    push(finger(SDL_FINGERMOTION, 5, 0.8f, 0.8f));
    push(finger(SDL_FINGERUP, 5, 0.8f, 0.8f));
    push(mouseButton(SDL_MOUSEBUTTONUP, 256, 192, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // A real mouse press while finger 4 is down is dropped. Its release comes after the finger has
    // lifted, when no touch is active, and must not produce an end either.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    push(finger(SDL_FINGERUP, 4, 0.25f, 0.25f));
    push(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 100.0,668.0", "ended 100.0,668.0", "began 256.0,576.0",
                                      "ended 256.0,576.0"));
}

// A resize changes the frame size and the viewport, while scenes go on seeing 1024 x 768. The same
// mapping must then be used for input.
TEST_F(SdlApplicationInputTest, WindowResizeMovesTheMappingAndKeepsTheDesignResolution) {
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    engine::Director* director = engine::Director::getInstance();
    SDL_SetWindowSize(app.getWindow(), 2048, 768);
    // The step lets the application handle the resize before the Director is asked and before the
    // press is pushed.
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_EQ(director->getFrameSize(), engine::Size(2048, 768));
    EXPECT_EQ(director->getWinSize(), engine::Size(1024, 768));
    EXPECT_EQ(director->getViewportRect().origin, Vec2(512, 0));
    // The middle of the new window, x 1024 - 512 = 512, must be the middle of the design area.
    // With the old mapping it would lie on the right edge.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 384));
    push(mouseButton(SDL_MOUSEBUTTONUP, 1024, 384));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("began 512.0,384.0", "ended 512.0,384.0"));
}

// Five turns are pushed and four arrive. Positions map like touches, so window (600, 0) becomes
// design (88, 768), and the sideways turn comes through in the first of the two amounts.
TEST_F(SdlApplicationInputTest, WheelTurnsArriveAsScrollsAwayFromTheUserPositive) {
    ASSERT_TRUE(app.init(config(2048, 768)));
    runRecordingScene();
    push(mouseWheel(0, 1, 1024, 384));
    push(mouseWheel(0, -2, 600, 0));
    push(mouseWheel(1, 0, 1024, 384));
    // With "natural scrolling" SDL reports the turn reversed and flags it.
    push(mouseWheel(0, -1, 1024, 384, SDL_MOUSEWHEEL_FLIPPED));
    // Turns SDL makes from touches are not the wheel.
    push(mouseWheel(0, 1, 1024, 384, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    ASSERT_TRUE(app.stepFrames(1));
    EXPECT_THAT(received, ElementsAre("scroll 512.0,384.0 by 0,1", "scroll 88.0,768.0 by 0,-2",
                                      "scroll 512.0,384.0 by 1,0", "scroll 512.0,384.0 by 0,1"));
}

// One key pressed, held (a repeat) and released, with the code it arrives as (KEY_NONE: not
// delivered at all).
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    engine::KeyCode delivered;
    // Applied to all three events of the case; the cases that leave it out test the bare key.
    Uint16 modifiers = KMOD_NONE;
};

class SdlApplicationKeyTest : public SdlAppTest, public ::testing::WithParamInterface<KeyCase> {};

// Three events go in, but a delivered key gives one press and one release. The repeat in the
// middle must add no line, or a held key would look like many presses.
TEST_P(SdlApplicationKeyTest, KeysArriveOnceAsTheirEngineCodesOrNotAtAll) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    SDL_Event down = key(SDL_KEYDOWN, c.key);
    // The last argument marks this as a repeat, which SDL also sends as a key-down event.
    SDL_Event held = key(SDL_KEYDOWN, c.key, 1);
    SDL_Event up = key(SDL_KEYUP, c.key);
    // Return with Alt differs from plain Return just in the modifier field of the event, so the
    // field is set on the release as well as on the presses.
    down.key.keysym.mod = held.key.keysym.mod = up.key.keysym.mod = c.modifiers;
    push(down);
    push(held);
    push(up);
    ASSERT_TRUE(app.stepFrames(1));
    if (c.delivered != engine::KeyCode::KEY_NONE) {
        EXPECT_THAT(received, ElementsAre(keyName(c.delivered) + " pressed",
                                          keyName(c.delivered) + " released"));
    } else {
        EXPECT_THAT(received, IsEmpty());
    }
}

using engine::KeyCode;
// Several keys may share a code: Escape, Backspace and the system's back key all arrive as
// KEY_BACK, and both Enter keys as KEY_ENTER. Either Alt key takes Enter away from the scene,
// whereas Ctrl leaves it as it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlApplicationKeyTest,
    ::testing::Values(
        KeyCase{"Escape", SDLK_ESCAPE, KeyCode::KEY_BACK},
        KeyCase{"Backspace", SDLK_BACKSPACE, KeyCode::KEY_BACK},
        KeyCase{"SystemBack", SDLK_AC_BACK, KeyCode::KEY_BACK},
        KeyCase{"LetterA", SDLK_a, KeyCode::KEY_A}, KeyCase{"LetterH", SDLK_h, KeyCode::KEY_H},
        KeyCase{"LetterP", SDLK_p, KeyCode::KEY_P}, KeyCase{"LetterZ", SDLK_z, KeyCode::KEY_Z},
        KeyCase{"Digit0", SDLK_0, KeyCode::KEY_0}, KeyCase{"Digit9", SDLK_9, KeyCode::KEY_9},
        KeyCase{"Return", SDLK_RETURN, KeyCode::KEY_ENTER},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, KeyCode::KEY_ENTER},
        KeyCase{"Space", SDLK_SPACE, KeyCode::KEY_SPACE},
        KeyCase{"Tab", SDLK_TAB, KeyCode::KEY_TAB},
        KeyCase{"Left", SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
        KeyCase{"Right", SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
        KeyCase{"Up", SDLK_UP, KeyCode::KEY_UP_ARROW},
        KeyCase{"Down", SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
        KeyCase{"Unmapped", SDLK_F5, KeyCode::KEY_NONE},
        // The full-screen keys belong to the window, headless too.
        KeyCase{"F11", SDLK_F11, KeyCode::KEY_NONE},
        KeyCase{"AltReturn", SDLK_RETURN, KeyCode::KEY_NONE, KMOD_LALT},
        KeyCase{"AltKeypadEnter", SDLK_KP_ENTER, KeyCode::KEY_NONE, KMOD_RALT},
        KeyCase{"CtrlReturn", SDLK_RETURN, KeyCode::KEY_ENTER, KMOD_LCTRL}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// Fixes the order inside one frame. Because tasks run before input and input before updates, an
// update already sees the state that this frame's input has left.
TEST_F(SdlApplicationInputTest, InputArrivesAfterQueuedTasksAndBeforeTheScheduler) {
    ASSERT_TRUE(app.init(config()));
    runRecordingScene();
    engine::Director* director = engine::Director::getInstance();
    // The node does nothing itself; it is the target under which the update is scheduled and later
    // removed.
    engine::Node* clock = engine::Node::create();
    director->getRunningScene()->addChild(clock);
    director->getScheduler()->scheduleUpdate([this](float) { received.push_back("update"); }, clock,
                                             engine::Scheduler::PRIORITY_NORMAL, false);
    director->performInMainThread([this] { received.push_back("task"); });
    // A release alone is enough to mark the place of input in the order, and it adds a single
    // line.
    push(key(SDL_KEYUP, SDLK_ESCAPE));
    ASSERT_TRUE(app.stepFrames(1));
    // The callback writes into the test through `this`, so it is taken off the scheduler before
    // the test ends.
    director->getScheduler()->unscheduleAllForTarget(clock);
    EXPECT_THAT(received, ElementsAre("task", "back released", "update"));
}

// Window points to pixels on screens whose pixels are not the window's coordinates.
struct PixelCase {
    Vec2 point;
    engine::Size window;
    // The drawable size in pixels, which on a high-density screen is larger than the window size.
    engine::Size pixels;
    Vec2 expected;
};

// Each axis has its own ratio: for an 800 x 600 window with 1200 x 1200 pixels, x is 100 * 1.5 =
// 150 and y is 50 * 2 = 100. A window of size zero has no ratio, so the point comes back unchanged
// instead of being divided by zero.
TEST(SdlInputPixelsTest, WindowPointsScaleByThePixelRatioPerAxis) {
    const PixelCase cases[] = {
        {Vec2(512, 384), {1024, 768}, {1024, 768}, Vec2(512, 384)},
        {Vec2(512, 384), {1024, 768}, {2048, 1536}, Vec2(1024, 768)},
        {Vec2(100, 50), {800, 600}, {1200, 1200}, Vec2(150, 100)},
        {Vec2(30, 40), {0, 0}, {2048, 1536}, Vec2(30, 40)},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(engine::SdlInput::windowPointToPixels(c.point, c.window, c.pixels), c.expected)
            << "window " << c.window.width << "x" << c.window.height << ", pixels "
            << c.pixels.width << "x" << c.pixels.height;
    }
}

}  // namespace
}  // namespace sdlapptest
