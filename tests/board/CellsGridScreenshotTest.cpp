// A dealt board drawn on the SDL software renderer on each generated background, saved for
// people to look at: every occupied square shows its candy, every hole shows the background.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "engine/math/AffineTransform.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "game/Game.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::IntegerPoint;

// The game's design resolution, one point per pixel.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The shape with holes inside and along its sides.
const std::string kRingShape = "ring";

// The background and the candy set are separate indices, both handed to field(), so a case may
// pair them freely: the last case draws background 3 with set 0.
struct ScreenshotCase {
    const char* name;
    uint32_t background;
    uint32_t cellsSet;
};

class CellsGridScreenshotTest : public BoardPiecesTest,
                                public ::testing::WithParamInterface<ScreenshotCase> {
protected:
    // The base fixture comes up first and the target is attached last; TearDown goes the other
    // way. If the target cannot be opened, the assertion leaves SetUp before attaching it, and the
    // test body does not run.
    void SetUp() override {
        BoardPiecesTest::SetUp();
        ASSERT_TRUE(target.open(kScreenWidth, kScreenHeight, "board"));
        target.attachToDirector();
    }
    void TearDown() override {
        BoardPiecesTest::TearDown();  // drops nodes and textures while the renderer lives
        target.close();
    }
    engine::Image drawFrame(engine::Node* root) {
        return sdltest::drawFrame(*target.renderer(), root);
    }

    testsupport::OffscreenSdlTarget target;
};

// Whether `point` (scene space) lies inside `rect`.
bool inside(const engine::Rect& rect, const engine::Vec2& point) {
    // The rectangle is half-open: its left and bottom edges belong to it, its right and top edges
    // do not. Of two rectangles that share an edge, just one claims a point on it.
    return point.x >= rect.origin.x && point.y >= rect.origin.y &&
           point.x < rect.origin.x + rect.size.width && point.y < rect.origin.y + rect.size.height;
}

bool differs(const engine::Color4B& a, const engine::Color4B& b) {
    // Sums the differences of the three colour channels and leaves alpha out. Up to 24 counts as
    // the same colour: 8 on each channel still matches, while 9, 8 and 8 make 25 and differ.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

TEST_P(CellsGridScreenshotTest, EveryOccupiedSquareShowsACandyAndEveryHoleNone) {
    const ScreenshotCase& c = GetParam();
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    uint32_t shapeIndex = 0;
    // If no shape has the identifier, the index stops at the number of shapes and the assertion
    // after the loop ends the test before the index is used.
    while (shapeIndex < skin->getShapes().size() &&
           skin->getShapes().at(shapeIndex)->getIdentifier() != kRingShape) {
        ++shapeIndex;
    }
    ASSERT_LT(shapeIndex, skin->getShapes().size());
    crumbleton::GameField* gameField = field(skin, c.background, c.cellsSet, shapeIndex);
    crumbleton::FieldBackground* background = gameField->getBackground();
    ASSERT_NE(background, nullptr);

    // Deal the board as the game screen does.
    srand48(11);
    engine::RefPtr<crumbleton::Game> game = crumbleton::Game::create();
    game->reset(gameField->getShape());
    const auto size = game->getSize();
    CellsGrid* grid = CellsGrid::create(gameField);
    ASSERT_NE(grid, nullptr);
    // Copies the deal square by square, turning each of the game's types into the skin's type.
    // Holes go through the same call and must come out empty, which the loop over the squares
    // checks further down.
    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            const auto at = IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
            grid->setCellType(at,
                              gameField->gameCellTypeToSkinCellType(game->getCellType(at.x, at.y)));
        }
    }
    // On the background's first square, the rows centred among the background's rows.
    const engine::Vec2 step = gameField->getCellsStep();
    engine::Vec2 position = background->getMinCellPosition();
    // The shift is a whole number of rows, so the squares stay on the background's grid: 6 rows on
    // a background of 8 move up by 1, and 5 rows by round(1.5) = 2. Both counts become floats
    // before the subtraction because an unsigned difference would wrap for a board taller than the
    // background. A row count of 0 leaves the board on the first square.
    if (background->getRowsCount() != 0) {
        position.y += std::round((static_cast<float>(background->getRowsCount()) -
                                  static_cast<float>(size.height)) *
                                 0.5f) *
                      step.y;
    }
    grid->setPosition(position);

    engine::Node* root = engine::Node::create();
    engine::Node* backdrop = gameField->createBackgroundNode(false);
    ASSERT_NE(backdrop, nullptr);
    root->addChild(backdrop);
    // Must be drawn before the grid joins the root, as this image is the reference for what a hole
    // should show.
    const engine::Image alone = drawFrame(root);
    root->addChild(grid, 10);
    const engine::Image board = drawFrame(root);
    // Saved before the checks, so the picture is there to look at even when they fail.
    sdltest::saveArtifact(board, std::string("board_") + background->getIdentifier());
    // The same board with the squares' pictures only, to tell a candy from its square.
    for (Cell* cell : cellsOf(grid)) {
        cell->getCandySprite()->setVisible(false);
    }
    // The candies stay hidden from here on. The checks below compare the three images already
    // drawn and take just positions and rectangles from the nodes.
    const engine::Image squares = drawFrame(root);

    // Everything the grid draws, in the root's space.
    std::vector<engine::Rect> drawn;
    // A picture may reach beyond its own square into a neighbouring hole, so the hole check needs
    // the rectangles of all the cells and candies, not just those nearby.
    for (const Cell* cell : cellsOf(grid)) {
        drawn.push_back(quadIn(cell, root));
        drawn.push_back(quadIn(cell->getCandySprite(), root));
    }

    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            const auto at = IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
            const Cell* cell = grid->getCell(at);
            SCOPED_TRACE(at.toString());
            if (game->getCellType(at.x, at.y) < 0) {
                // A hole: what no node of the grid covers is the background as drawn alone.
                ASSERT_EQ(cell, nullptr);
                const engine::Vec2 centre = root->convertToNodeSpace(
                    grid->convertToWorldSpace(grid->getPositionOfCell(at)));
                int checked = 0;
                int changed = 0;
                // Steps one point at a time over an area one cell step wide and high, starting
                // half a point in to aim at the middle of pixels. A step of 80 would give offsets
                // from -39.5 to 39.5, 80 samples.
                for (float dy = -step.y / 2.0f + 0.5f; dy < step.y / 2.0f; dy += 1.0f) {
                    for (float dx = -step.x / 2.0f + 0.5f; dx < step.x / 2.0f; dx += 1.0f) {
                        const engine::Vec2 point(centre.x + dx, centre.y + dy);
                        bool covered = false;
                        for (const engine::Rect& rect : drawn) {
                            covered = covered || inside(rect, point);
                        }
                        if (!covered) {
                            ++checked;
                            changed += differs(sdltest::pixelUnder(board, point),
                                               sdltest::pixelUnder(alone, point))
                                           ? 1
                                           : 0;
                        }
                    }
                }
                // Guards the next check against passing for lack of samples: more than a quarter
                // of the square must be uncovered, so over 1600 points if the step were 80 by 80.
                EXPECT_GT(checked, static_cast<int>(step.x * step.y / 4.0f));
                EXPECT_EQ(changed, 0);
                continue;
            }
            // An occupied square: its candy covers a good part of its visible frame.
            ASSERT_NE(cell, nullptr);
            const engine::Rect candy = quadIn(cell->getCandySprite(), root);
            int total = 0;
            int changed = 0;
            int candyPixels = 0;
            for (float py = candy.origin.y + 0.5f; py < candy.origin.y + candy.size.height;
                 py += 1.0f) {
                for (float px = candy.origin.x + 0.5f; px < candy.origin.x + candy.size.width;
                     px += 1.0f) {
                    const engine::Vec2 point(px, py);
                    ++total;
                    const engine::Color4B shown = sdltest::pixelUnder(board, point);
                    // Compares each pixel with two references. A difference from the bare
                    // background may come from the square's own picture; a difference from the
                    // board without candies can come from the candy alone.
                    changed += differs(shown, sdltest::pixelUnder(alone, point)) ? 1 : 0;
                    candyPixels += differs(shown, sdltest::pixelUnder(squares, point)) ? 1 : 0;
                }
            }
            // An empty or tiny rectangle would make the two shares below meaningless, so it fails
            // here.
            ASSERT_GT(total, 100);
            // The divisions are whole-number ones: of 1000 pixels, at least 334 must differ from
            // the background and at least 251 from the candyless board.
            EXPECT_GT(changed, total / 3) << "of " << total << " pixels";
            EXPECT_GT(candyPixels, total / 4) << "of " << total << " pixels";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachBackground, CellsGridScreenshotTest,
                         ::testing::Values(ScreenshotCase{"shop", 0, 0},
                                           ScreenshotCase{"picnic", 1, 1},
                                           ScreenshotCase{"kitchen", 2, 2},
                                           ScreenshotCase{"night", 3, 0}),
                         sdltest::CaseName());

}  // namespace
}  // namespace boardtest
