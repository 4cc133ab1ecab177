// The board view: its geometry in both alignment modes, filling squares, taps turned into
// squares with the drag limit, interactivity, opacity fades and the hidden candies.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::IntegerPoint;

// Records the taps a grid reports.
struct Taps {
    // The two lists grow together: entry i of both belongs to the same tap.
    std::vector<IntegerPoint> squares;
    std::vector<Cell*> cells;
    void listenTo(CellsGrid* grid) {
        // The callback holds plain pointers to this object and to the grid, so the Taps must stay
        // where it is and outlive the last touch sent to the grid.
        grid->tapCallback = [this, grid](CellsGrid* sender, Cell* cell, const IntegerPoint& at) {
            EXPECT_EQ(sender, grid);
            squares.push_back(at);
            cells.push_back(cell);
        };
    }
};

// The parameter is the background's index; the two values used below cover both alignment modes.
class CellsGridGeometryTest : public CellsGridTest,
                              public ::testing::WithParamInterface<uint32_t> {};

TEST_P(CellsGridGeometryTest, LaysTheSquaresOutOnTheBackgroundsGrid) {
    CellsGrid* grid = gridOn(GetParam(), rectangleLayout(8, 6));
    ASSERT_NE(grid, nullptr);
    const engine::Vec2 step = gameField->getCellsStep();
    const bool bottom =
        gameField->getBackground()->getCellAlignmentMode() == crumbleton::CellAlignmentMode::BOTTOM;
    // With a step of zero the size and position checks below would compare zeros and prove little.
    ASSERT_GT(step.x, 0.0f);
    ASSERT_GT(step.y, 0.0f);

    EXPECT_FLOAT_EQ(grid->getContentSize().width, step.x * 8.0f);
    EXPECT_FLOAT_EQ(grid->getContentSize().height, step.y * 6.0f);
    // The unrounded position of square (0, 0). It is half a step in from the left in both modes;
    // vertically it is half a step up, or on the board's lower edge in BOTTOM mode.
    const engine::Vec2 min = grid->getMinCellPosition();
    EXPECT_FLOAT_EQ(min.x, step.x / 2.0f);
    EXPECT_FLOAT_EQ(min.y, bottom ? 0.0f : step.y / 2.0f);

    // Takes both end corners and a square between them. The sum is rounded, not the step, so
    // errors do not add up along a row: with a step of 70.3 and a minimum of 35.15, column 3 lies
    // at round(246.05) = 246, where a rounded step would give 245.
    for (const IntegerPoint at : {IntegerPoint(0, 0), IntegerPoint(3, 2), IntegerPoint(7, 5)}) {
        const engine::Vec2 position = grid->getPositionOfCell(at);
        EXPECT_FLOAT_EQ(position.x, std::round(step.x * static_cast<float>(at.x) + min.x));
        EXPECT_FLOAT_EQ(position.y, std::round(step.y * static_cast<float>(at.y) + min.y));
        ASSERT_NE(grid->getCell(at), nullptr);
        EXPECT_EQ(grid->getCell(at)->getPosition(), position);
        EXPECT_EQ(grid->getCell(at)->getLocalZOrder(), CellsGrid::kCellZOrder);
    }
    // The grid's position on its parent is the (unrounded) position of square (0, 0); the
    // square's rounded position lies within half a point of it.
    const engine::Vec2 anchor = scene->convertToNodeSpace(grid->convertToWorldSpace(min));
    EXPECT_NEAR(anchor.x, kGridX, 1e-3f);
    EXPECT_NEAR(anchor.y, kGridY, 1e-3f);
    const engine::Vec2 origin =
        scene->convertToNodeSpace(grid->convertToWorldSpace(grid->getPositionOfCell({0, 0})));
    EXPECT_NEAR(origin.x, kGridX, 0.5f);
    EXPECT_NEAR(origin.y, kGridY, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(BothModes, CellsGridGeometryTest,
                         ::testing::Values(kShopBackground, kPicnicBackground));

TEST_F(CellsGridTest, SetCellTypeReplacesTheSquaresCellAndANegativeTypeEmptiesIt) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(3, 2));
    ASSERT_NE(grid, nullptr);
    // The reference keeps the replaced cell alive after the grid lets go of it, so its parent can
    // still be asked for below.
    engine::RefPtr<Cell> before = grid->getCell({1, 1});
    ASSERT_TRUE(before);

    grid->setCellType({1, 1}, 3);
    engine::RefPtr<Cell> after = grid->getCell({1, 1});
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after.get(), before.get());
    EXPECT_EQ(after->getSkinCellType(), 3);
    EXPECT_EQ(before->getParent(), nullptr);  // taken off at once

    grid->setCellType({1, 1}, crumbleton::GameCell::EMPTY);
    EXPECT_EQ(grid->getCell({1, 1}), nullptr);
    EXPECT_EQ(after->getParent(), nullptr);
    // The board has 3 x 2 = 6 squares, and emptying one leaves 5 cells among the children. A
    // replaced cell left behind would show up in this count.
    EXPECT_EQ(cellChildren(grid).size(), 5u);

    // Columns run from 0 to 2, so 3 is the first one outside. The call must log a message and
    // leave the cells as they were.
    grid->setCellType({3, 0}, 1);  // off the board
    EXPECT_TRUE(logged("off the board"));
    EXPECT_EQ(grid->getCell({3, 0}), nullptr);
    EXPECT_EQ(cellChildren(grid).size(), 5u);
}

// --- Taps ------------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    uint32_t background;
    IntegerPoint aimed;   // the square the touch ends on
    engine::Vec2 offset;  // from the aimed point, in steps
    // The start is worked back from the end, so {99, 0} is a touch that begins 99 points to the
    // left of where it is lifted.
    engine::Vec2 drag;    // from the start to the end, in points
    bool cancelled;
    // Empty when the touch must not be reported at all.
    std::optional<IntegerPoint> expected;
};

class CellsGridTapTest : public CellsGridTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CellsGridTapTest, ReportsTheSquareUnderTheEndOfATap) {
    const TapCase& c = GetParam();
    CellsGrid* grid = gridOn(c.background, rectangleLayout(8, 6));
    ASSERT_NE(grid, nullptr);
    Taps taps;
    taps.listenTo(grid);
    const engine::Vec2 step = gameField->getCellsStep();
    // The offset is scaled by the step, so 0.45 stays short of the square's edge and 0.55 crosses
    // it whatever the size of the background's squares.
    const engine::Vec2 end =
        aimAt(grid, c.aimed) + engine::Vec2(c.offset.x * step.x, c.offset.y * step.y);

    touch(grid, end - c.drag, end, c.cancelled);

    if (c.expected) {
        ASSERT_EQ(taps.squares.size(), 1u);
        EXPECT_EQ(taps.squares[0], *c.expected);
        // The callback must hand over the very cell that stands on the reported square.
        EXPECT_EQ(taps.cells[0], grid->getCell(*c.expected));
    } else {
        EXPECT_TRUE(taps.squares.empty());
    }
}

// The drag cases sit on either side of a limit of 100 points: 99 is still a tap and 101 is not.
// The limit holds for the straight distance, not for each axis: 72 across and 72 up make about
// 101.8, which is too far. The offset cases do the same for the squares' edges, where (0.55,
// -0.55) from (3, 2) lands on (4, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, CellsGridTapTest,
    ::testing::Values(
        TapCase{
            "CentreStill", kPicnicBackground, {3, 2}, {0, 0}, {0, 0}, false, IntegerPoint(3, 2)},
        TapCase{"BottomStill", kShopBackground, {3, 2}, {0, 0}, {0, 0}, false, IntegerPoint(3, 2)},
        TapCase{"CentreNearRightEdge",
                kPicnicBackground,
                {3, 2},
                {0.45f, 0.45f},
                {0, 0},
                false,
                IntegerPoint(3, 2)},
        TapCase{"CentreOverTheEdge",
                kPicnicBackground,
                {3, 2},
                {0.55f, -0.55f},
                {0, 0},
                false,
                IntegerPoint(4, 1)},
        TapCase{"BottomTopHalf",
                kShopBackground,
                {3, 2},
                {0, 0.45f},
                {0, 0},
                false,
                IntegerPoint(3, 2)},
        TapCase{"BottomBelowTheMiddleLine",
                kShopBackground,
                {3, 2},
                {0, -0.55f},
                {0, 0},
                false,
                IntegerPoint(3, 1)},
        TapCase{"Drag99CountsWhereItEnds",
                kPicnicBackground,
                {4, 2},
                {0, 0},
                {99, 0},
                false,
                IntegerPoint(4, 2)},
        TapCase{"Drag99UpCountsWhereItEnds",
                kShopBackground,
                {2, 4},
                {0, 0},
                {0, 99},
                false,
                IntegerPoint(2, 4)},
        TapCase{"Drag101IsNoTap", kPicnicBackground, {4, 2}, {0, 0}, {101, 0}, false, std::nullopt},
        TapCase{"DiagonalDrag101IsNoTap",
                kShopBackground,
                {4, 4},
                {0, 0},
                {72, 72},
                false,
                std::nullopt},
        TapCase{"CancelledCountsAsEnded",
                kPicnicBackground,
                {1, 1},
                {0, 0},
                {0, 0},
                true,
                IntegerPoint(1, 1)}),
    [](const ::testing::TestParamInfo<TapCase>& tap) { return std::string(tap.param.name); });

// Every refused touch goes to the same recorder, which must still be empty before the one good
// touch at the end.
TEST_F(CellsGridTest, IgnoresTouchesOffTheBoardAndOnEmptyOrUntouchableSquares) {
    // Row 0 is "1;0;1": square (1, 0) is a hole.
    CellsGrid* grid = gridOn(kPicnicBackground, "1;0;1\r1;1;1");
    ASSERT_NE(grid, nullptr);
    Taps taps;
    taps.listenTo(grid);
    const engine::Size content = grid->getContentSize();

    // Below-left of the board, beyond its right edge, and on the hole.
    touch(grid, {-2.0f, -2.0f}, {-2.0f, -2.0f});
    touch(grid, {content.width + 2.0f, content.height / 2.0f},
          {content.width + 2.0f, content.height / 2.0f});
    touch(grid, aimAt(grid, {1, 0}), aimAt(grid, {1, 0}));
    // Started on the board, ended beyond it (the end's square lies off the board).
    touch(grid, {content.width - 1.0f, 1.0f}, {content.width + 60.0f, 1.0f});
    // The cell stays on its square and is just marked untouchable, so this differs from the hole
    // tried above.
    grid->getCell({2, 1})->setTouchable(false);
    touch(grid, aimAt(grid, {2, 1}), aimAt(grid, {2, 1}));
    EXPECT_TRUE(taps.squares.empty());

    // Shows that the silence so far came from the touches themselves and not from a grid that
    // hears nothing.
    touch(grid, aimAt(grid, {0, 1}), aimAt(grid, {0, 1}));
    ASSERT_EQ(taps.squares.size(), 1u);
    EXPECT_EQ(taps.squares[0], IntegerPoint(0, 1));
}

TEST_F(CellsGridTest, SwallowsOnlyTheTouchesItAccepts) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(3, 2));
    ASSERT_NE(grid, nullptr);
    int behind = 0;
    // Stands behind the grid and counts what reaches it, so a touch swallowed by the grid leaves
    // the counter unchanged.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    touch(grid, aimAt(grid, {1, 1}), aimAt(grid, {1, 1}));
    EXPECT_EQ(behind, 0);
    touch(grid, {-5.0f, -5.0f}, {-5.0f, -5.0f});
    EXPECT_EQ(behind, 1);
    // The listener refers to a local counter and must go before the test returns. The checks above
    // are EXPECTs, which do not leave the function, so this line is reached even when they fail.
    director()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(CellsGridTest, ReceivesTouchesOnlyWhenInteractiveAndOnTheRunningScene) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(3, 2));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->getIsInteractive());
    Taps taps;
    taps.listenTo(grid);
    const engine::Vec2 aim = aimAt(grid, {2, 0});

    grid->setIsInteractive(false);
    touch(grid, aim, aim);
    EXPECT_TRUE(taps.squares.empty());
    grid->setIsInteractive(true);
    grid->setIsInteractive(true);  // a second call must not register twice
    touch(grid, aim, aim);
    EXPECT_EQ(taps.squares.size(), 1u);

    // Off the scene the grid hears nothing; back on it, it listens again.
    engine::RefPtr<CellsGrid> held = grid;
    // The extra reference taken just above keeps the grid alive while it has no parent.
    grid->removeFromParent();
    touch(grid, aim, aim);
    EXPECT_EQ(taps.squares.size(), 1u);
    // Switching interactivity off and on without a scene must not register the grid for touches;
    // it may listen again after it is back on the scene.
    grid->setIsInteractive(false);
    grid->setIsInteractive(true);
    touch(grid, aim, aim);
    EXPECT_EQ(taps.squares.size(), 1u);
    scene->addChild(grid);
    touch(grid, aim, aim);
    // Exactly one more tap: a grid registered twice by the calls above could report this touch
    // twice.
    EXPECT_EQ(taps.squares.size(), 2u);
}

TEST_F(CellsGridTest, ABoardWithoutSpacingHasAFiniteAnchorAndTakesNoTaps) {
    // One column cannot be stretched between the background's first and last squares.
    CellsGrid* grid = gridOn(kPicnicBackground, "1\r1\r1", 1);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(logged("GameField"));
    // The content size is the step times the columns and rows, so a step of zero gives a size of
    // zero, and an anchor worked out as a share of it would not be finite. The grid must fall back
    // to (0, 0).
    EXPECT_EQ(grid->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    Taps taps;
    taps.listenTo(grid);
    touch(grid, {0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(taps.squares.empty());
}

// --- Opacity ---------------------------------------------------------------------------------

// Every cell and its candy at `opacity`.
void expectCellsAt(const std::vector<Cell*>& cells, std::uint8_t opacity) {
    // The candy is a sprite of its own, so its opacity is checked apart from the cell's.
    for (const Cell* cell : cells) {
        EXPECT_EQ(cell->getOpacity(), opacity);
        EXPECT_EQ(cell->getCandySprite()->getOpacity(), opacity);
    }
}

TEST_F(CellsGridTest, HidingAndShowingFadeEveryCellInAThirdOfASecond) {
    CellsGrid* grid = gridOn(kShopBackground, rectangleLayout(4, 3));
    ASSERT_NE(grid, nullptr);
    const std::vector<Cell*> cells = cellChildren(grid);
    ASSERT_EQ(cells.size(), 12u);
    // The grid keeps the exact value, while the cells take whole numbers with the fraction cut
    // off: 200.6 becomes 200, not 201.
    grid->setCellsOpacity(200.6f, false);
    EXPECT_FLOAT_EQ(grid->getCellsOpacity(), 200.6f);
    expectCellsAt(cells, 200);

    grid->setCellsHidden(true, true);
    EXPECT_TRUE(grid->getCellsHidden());
    // About halfway through the fade, so each cell must be strictly between its old opacity and 0.
    // A change made at once would fail here.
    run(0.15f);
    for (const Cell* cell : cells) {
        EXPECT_GT(cell->getOpacity(), 0);
        EXPECT_LT(cell->getOpacity(), 200);
    }
    // Brings the total to 0.35 s, just past the third of a second the fade takes.
    run(0.2f);
    expectCellsAt(cells, 0);

    // A candy put on a square while hidden comes hidden.
    grid->setCellType({0, 0}, 2);
    EXPECT_EQ(grid->getCell({0, 0})->getOpacity(), 0);

    // Showing must return to the opacity set earlier, 200, and not to full, so hiding may not
    // overwrite that value. The cells are collected anew afterwards because the one on (0, 0) has
    // been replaced and its old pointer may no longer be valid.
    grid->setCellsHidden(false, true);
    run(0.35f);
    expectCellsAt(cellChildren(grid), 200);
}

TEST_F(CellsGridTest, UpdatesOpacityOnlyOnChangeAndAnImmediateChangeStopsARunningFade) {
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(3, 2));
    ASSERT_NE(grid, nullptr);
    Cell* marked = grid->getCell({0, 0});
    // Set on the cell directly, without the grid knowing. Had either of the two calls below
    // written to the cells, this 10 would have become 255.
    marked->setOpacity(10);
    grid->setCellsHidden(false, false);  // unchanged: nothing is touched
    grid->setCellsOpacity(255.0f, false);
    EXPECT_EQ(marked->getOpacity(), 10);

    grid->setCellsOpacity(100.0f, true);
    run(0.1f);
    // Comes 0.1 s into a fade that would otherwise go on towards 100, and must take effect without
    // waiting for a frame.
    grid->setCellsHidden(true, false);
    expectCellsAt(cellChildren(grid), 0);
    // Runs past the moment the earlier fade would have ended. If it were still active, it would
    // bring the hidden cells back into view.
    run(0.4f);
    expectCellsAt(cellChildren(grid), 0);
}

}  // namespace
}  // namespace boardtest
