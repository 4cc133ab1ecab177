// The keyboard cursor on a small board with a hole, driven through the event dispatcher on the
// virtual clock: moves clamped at the edges, select, hint and pause reports, a touch hiding it,
// and a still cursor costing no frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "board/BoardCursor.h"
#include "board/CursorFramePicture.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/NullRenderer.h"

namespace crumbleton {
namespace {

using boardtest::kFrame;
using boardtest::kPicnicBackground;
using engine::KeyCode;

// Sends key presses through the director's event dispatcher to a BoardCursor that is a child of
// the grid, and checks its square, visibility and callbacks. A hidden cursor uses the first arrow
// only to appear; later arrows move it. Enter and space report the square only while it is shown,
// while the hint and pause keys work either way. A touch hides the cursor without moving it. The
// last test checks the frame picture by itself, pixel by pixel.
class BoardCursorTest : public boardtest::CellsGridTest {
protected:
    // A 3 x 2 board whose square (1, 0) is a hole, with a cursor on it.
    void SetUp() override {
        CellsGridTest::SetUp();
        // Squares are parted by semicolons and rows by a carriage return, which gives two rows of
        // three.
        grid = gridOn(kPicnicBackground, "1;0;1\r1;1;1");
        ASSERT_NE(grid, nullptr);
        cursor = BoardCursor::create(grid);
        ASSERT_NE(cursor, nullptr);
        // One step lets the scene enter; a cursor that is not on the stage hears no keys.
        director()->step(kFrame);
    }
    static void press(KeyCode key) { director()->getEventDispatcher()->dispatchKeyPressed(key); }

    CellsGrid* grid = nullptr;
    BoardCursor* cursor = nullptr;
};

TEST_F(BoardCursorTest, StartsHiddenOnTheFirstSquareAboveTheCandies) {
    EXPECT_FALSE(cursor->isShown());
    EXPECT_EQ(cursor->getSquare(), IntegerPoint(0, 0));
    EXPECT_EQ(cursor->getParent(), grid);
    EXPECT_GT(cursor->getLocalZOrder(), CellsGrid::kCellZOrder);
    // There is no cursor without a grid, and the result is null rather than a cursor with no
    // board.
    EXPECT_EQ(BoardCursor::create(nullptr), nullptr);
}

// From a square, the arrows pressed after the first (which only shows the cursor) and where
// the cursor ends.
struct MoveCase {
    const char* name;
    IntegerPoint start;
    std::vector<KeyCode> moves;
    IntegerPoint end;
};

class BoardCursorMoveTest : public BoardCursorTest,
                            public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BoardCursorMoveTest, ArrowsMoveOneSquareClampedAtTheEdges) {
    const MoveCase& c = GetParam();
    cursor->setSquare(c.start);
    // The down arrow would move a shown cursor from the upper row, so the starts at y = 1 prove
    // that this press is used up by showing it.
    press(KeyCode::KEY_DOWN_ARROW);
    ASSERT_TRUE(cursor->isShown());
    EXPECT_EQ(cursor->getSquare(), c.start) << "the first arrow only shows the cursor";
    for (KeyCode move : c.moves) {
        press(move);
    }
    EXPECT_EQ(cursor->getSquare(), c.end);
    // On the picnic background a candy's position is its square's middle, the cursor's too.
    EXPECT_EQ(cursor->getPosition(), grid->getPositionOfCell(c.end));
}

constexpr KeyCode kLeft = KeyCode::KEY_LEFT_ARROW;
constexpr KeyCode kRight = KeyCode::KEY_RIGHT_ARROW;
constexpr KeyCode kUp = KeyCode::KEY_UP_ARROW;
constexpr KeyCode kDown = KeyCode::KEY_DOWN_ARROW;

// Covers the four corners, with moves that push against both edges and moves that leave them. For
// the far corner, three rights from (0, 0) give x = 1, 2 and again 2, and two ups give y = 1 and
// again 1, so it ends on (2, 1). Holes do not stop the cursor: one right from (0, 0) rests on (1,
// 0).
INSTANTIATE_TEST_SUITE_P(
    Corners, BoardCursorMoveTest,
    ::testing::Values(MoveCase{"BottomLeftStaysAtLeftAndBottom", {0, 0}, {kLeft, kDown}, {0, 0}},
                      MoveCase{"BottomLeftRightRestsOnTheHole", {0, 0}, {kRight}, {1, 0}},
                      MoveCase{"BottomLeftUp", {0, 0}, {kUp}, {0, 1}},
                      MoveCase{"BottomLeftAcrossToTheFarCorner",
                               {0, 0},
                               {kRight, kRight, kRight, kUp, kUp},
                               {2, 1}},
                      MoveCase{"TopRightStaysAtRightAndTop", {2, 1}, {kRight, kUp}, {2, 1}},
                      MoveCase{"TopRightLeftAndDown", {2, 1}, {kLeft, kDown}, {1, 0}},
                      MoveCase{"TopLeftStaysAtLeftAndTop", {0, 1}, {kLeft, kUp}, {0, 1}},
                      MoveCase{"TopLeftDown", {0, 1}, {kDown}, {0, 0}},
                      MoveCase{"BottomRightStaysAtRightAndBottom", {2, 0}, {kRight, kDown}, {2, 0}},
                      MoveCase{"BottomRightThereAndBack", {2, 0}, {kLeft, kLeft, kRight}, {1, 0}}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

TEST_F(BoardCursorTest, SetSquareClampsToTheBoard) {
    // Each axis is clamped by itself to 0..2 across and 0..1 up, so 7 becomes 2 while -3 becomes
    // 0.
    cursor->setSquare(IntegerPoint(7, -3));
    EXPECT_EQ(cursor->getSquare(), IntegerPoint(2, 0));
    cursor->setSquare(IntegerPoint(-1, 9));
    EXPECT_EQ(cursor->getSquare(), IntegerPoint(0, 1));
}

TEST_F(BoardCursorTest, EnterAndSpaceSelectTheSquareOnlyWhileShown) {
    std::vector<IntegerPoint> selected;
    cursor->selectCallback = [&](const IntegerPoint& square) { selected.push_back(square); };
    press(KeyCode::KEY_ENTER);
    press(KeyCode::KEY_SPACE);
    EXPECT_TRUE(selected.empty()) << "a hidden cursor selects nothing";

    press(kUp);  // shows it on (0, 0)
    press(KeyCode::KEY_ENTER);
    press(kRight);
    press(kUp);
    press(KeyCode::KEY_SPACE);
    // The first up only showed the cursor, so enter reports (0, 0). Right and up then lead over
    // the hole at (1, 0) to (1, 1), which space reports.
    EXPECT_EQ(selected, (std::vector<IntegerPoint>{{0, 0}, {1, 1}}));
}

TEST_F(BoardCursorTest, HintAndPauseKeysReportWhetherShownOrNot) {
    std::vector<std::string> calls;
    cursor->hintCallback = [&] { calls.push_back("hint"); };
    cursor->pauseCallback = [&] { calls.push_back("pause"); };
    press(KeyCode::KEY_H);
    press(KeyCode::KEY_P);
    press(kUp);
    press(KeyCode::KEY_P);
    press(KeyCode::KEY_A);  // not the cursor's
    // The first pause came while the cursor was hidden and the second after the up arrow had shown
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"hint", "pause", "pause"}));
    // The result tells whether the cursor used the key. False for the back key leaves it to
    // whoever else handles it.
    EXPECT_FALSE(cursor->handleKeyPressed(KeyCode::KEY_A));
    EXPECT_FALSE(cursor->handleKeyPressed(KeyCode::KEY_BACK));
}

TEST_F(BoardCursorTest, ATouchHidesTheCursorAndStillReachesTheBoard) {
    std::vector<IntegerPoint> taps;
    grid->tapCallback = [&](CellsGrid*, Cell*, const IntegerPoint& square) {
        taps.push_back(square);
    };
    press(kUp);
    press(kRight);
    ASSERT_TRUE(cursor->isShown());
    // Beginning and ending on the same square makes this a tap. It lands on (2, 1), away from the
    // cursor on (1, 0), so the test can tell a hidden cursor from one that followed the finger.
    touch(grid, aimAt(grid, square(2, 1)), aimAt(grid, square(2, 1)));
    EXPECT_FALSE(cursor->isShown());
    EXPECT_EQ(taps, (std::vector<IntegerPoint>{{2, 1}}));
    EXPECT_EQ(cursor->getSquare(), IntegerPoint(1, 0)) << "the square stays for the keys";

    press(kUp);
    EXPECT_TRUE(cursor->isShown());
    // A press that also moved would have ended on (1, 1).
    EXPECT_EQ(cursor->getSquare(), IntegerPoint(1, 0)) << "the next arrow shows it where it was";
}

TEST_F(BoardCursorTest, AStillCursorDrawsNoFrames) {
    // Lets whatever the new board still has running come to rest, so that any later need for a
    // frame comes from the cursor.
    run(1.0f);
    ASSERT_FALSE(director()->needsNextFrame());
    press(kUp);
    EXPECT_TRUE(director()->needsNextFrame()) << "showing it draws and pulses";
    // Two frames past the pulse's length leave room for its last step and for the drawing that
    // follows it.
    run(BoardCursor::kPulseDuration + 2 * kFrame);
    EXPECT_FALSE(director()->needsNextFrame()) << "the pulse is over";
    EXPECT_FLOAT_EQ(cursor->getScale(), 1.0f);
    // Taken once the cursor is at rest: two more seconds must not add a frame to it, and the next
    // move must.
    const std::size_t frames = director()->getNullRenderer()->getFrameCount();
    run(2.0f);
    EXPECT_EQ(director()->getNullRenderer()->getFrameCount(), frames);

    press(kRight);
    run(kFrame);
    EXPECT_GT(director()->getNullRenderer()->getFrameCount(), frames) << "a move draws";
}

TEST_F(BoardCursorTest, ACursorOffTheStageHearsNoKeys) {
    int hints = 0;
    cursor->hintCallback = [&] { ++hints; };
    // Without this reference, taking the grid off the scene would free it together with its
    // cursor, and it could not be added back.
    const engine::RefPtr<CellsGrid> held(grid);  // the scene held the only reference
    grid->removeFromParent(false);
    press(KeyCode::KEY_H);
    EXPECT_EQ(hints, 0);
    scene->addChild(grid);
    // The same cursor has to hear keys again once its grid is back, without being created anew.
    press(KeyCode::KEY_H);
    EXPECT_EQ(hints, 1);
}

// The frame picture: clear in the middle (the candy shows through), solid on the stroke near
// the square's edge, a glow fading outwards, clear beyond the rounded corners.
TEST(CursorFramePictureTest, ARoundedGlowingFrameAroundAClearMiddle) {
    const int glow = 6;
    const engine::Image picture = makeCursorFramePicture(80, 60, glow);
    ASSERT_TRUE(picture.isValid());
    // The glow adds its width on both sides: 80 + 2 * 6 = 92 across and 60 + 2 * 6 = 72 up.
    EXPECT_EQ(picture.width, 92);
    EXPECT_EQ(picture.height, 72);
    // Alpha is the fourth byte of a pixel, hence the 3 added to the pixel's offset.
    const auto alpha = [&](int x, int y) { return picture.pixels[picture.offsetOf(x, y) + 3]; };
    const int middleY = picture.height / 2;
    EXPECT_EQ(alpha(picture.width / 2, middleY), 0);
    const int strokeX = glow + 1;  // just inside the square's left edge, on the stroke
    EXPECT_EQ(alpha(strokeX, middleY), 255);
    // Column 5 is the first one outside the square, whose left edge is at column 6. Its glow must
    // be weaker than the solid stroke at column 7 and no weaker than column 1, further out.
    EXPECT_GT(alpha(glow - 1, middleY), 0) << "the glow spreads beyond the square";
    EXPECT_LT(alpha(glow - 1, middleY), alpha(strokeX, middleY));
    EXPECT_GE(alpha(glow - 1, middleY), alpha(1, middleY));
    EXPECT_EQ(alpha(0, 0), 0) << "the corners are rounded off";
    // Pixel (6, 6) is the square's own corner, which the rounding cuts away from the stroke.
    EXPECT_LT(alpha(glow, glow), alpha(strokeX, middleY)) << "no solid stroke in the corner";
    // A square with no width gives an invalid picture instead of one made of glow alone.
    EXPECT_FALSE(makeCursorFramePicture(0, 60, glow).isValid());
}

}  // namespace
}  // namespace crumbleton
