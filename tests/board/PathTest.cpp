// The connection line: which pieces a straight, L or U line is made of, where each piece
// begins and ends, the corner pictures, the fades and the refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardPiecesTestSupport.h"
#include "board/Cell.h"
#include "board/Path.h"
#include "content/FieldBackground.h"

namespace boardtest {
namespace {

using crumbleton::FieldBackground;
using crumbleton::IntegerPoint;
using crumbleton::Path;
using crumbleton::RemoveCellPath;

using PictureGetter = const std::string& (FieldBackground::*)() const;

// The spacing of the fixture board's squares.
constexpr float kStepX = 80.0f;
// The two steps differ so that swapped axes would show. Both exceed 60, twice the half corner, so
// a one-square segment between two turns still has room for a straight piece.
constexpr float kStepY = 70.0f;
// Half the corner picture: where straight pieces stop short of a corner square's centre.
constexpr float kHalfCorner = 30.0f;
// How far each straight piece overlaps what it joins.
constexpr float kOverlap = 0.2f;

// Prepares a 6 by 6 board with known spacing, from which the tests work out where each piece of a
// line must lie. Tests may edit the background record or the field's shape, since SetUp builds
// both afresh through the fixture skin.
class PathTest : public BoardPiecesTest {
protected:
    void SetUp() override {
        BoardPiecesTest::SetUp();
        skin = fixtureSkin();
        ASSERT_NE(skin.get(), nullptr);
        const uint32_t shape = skin->addShape("board", rectangleLayout(6, 6), 2);
        background = skin->getBackgrounds().at(1);
        // With fixed rows the vertical step would ignore the positions set below.
        ASSERT_EQ(background->getRowsCount(), 0);
        background->setMinCellPosition(engine::Vec2(100.0f, 50.0f));
        // Six squares span five steps: (500 - 100) / 5 = 80 across and (400 - 50) / 5 = 70 up.
        background->setMaxCellPosition(engine::Vec2(100.0f + 5 * kStepX, 50.0f + 5 * kStepY));
        gameField = field(skin, 1, 0, shape);
        // The expected positions in the tests rest on these constants, so a mismatch stops the
        // test here and not in dozens of piece checks.
        ASSERT_EQ(gameField->getCellsStep(), engine::Vec2(kStepX, kStepY));
    }

    // The texture of one of the background's line pictures.
    engine::Texture2D* picture(PictureGetter getter) const {
        // The texture cache returns the same object for the same path, so tests can compare
        // textures by pointer.
        return engine::TextureCache::getInstance()->addImage(
            skin->bundlePathFromRelativePath((background.get()->*getter)()));
    }

    // Retained here so that the objects outlive any pool drain while a test runs frames.
    engine::RefPtr<FixtureSkin> skin;
    engine::RefPtr<FieldBackground> background;
    engine::RefPtr<crumbleton::GameField> gameField;
};

// The corners list must hold one entry per inner point, that is path.count - 2, or the piece count
// check fails.
struct PathCase {
    const char* name;
    RemoveCellPath path;
    std::vector<PictureGetter> corners;  ///< the corner pictures in the line's order
};

// A corner picture is chosen by the two sides on which the line leaves the turning square,
// whichever way the line runs. From (0, 0) over (0, 3) to (2, 3) the turn has neighbours below and
// to the right, so it takes the right-bottom picture. Points at -1 lie outside the board and are
// drawn like the others.
TEST_F(PathTest, BuildsOneCornerPerTurnAndOneStraightPiecePerSegment) {
    const PathCase cases[] = {
        {"straight across", line({{1, 2}, {4, 2}}), {}},
        {"straight up", line({{3, 0}, {3, 5}}), {}},
        {"straight between neighbours", line({{2, 2}, {2, 1}}), {}},
        {"L up then right",
         line({{0, 0}, {0, 3}, {2, 3}}),
         {&FieldBackground::getLineRightBottomImageFile}},
        {"L up then left",
         line({{2, 0}, {2, 3}, {0, 3}}),
         {&FieldBackground::getLineLeftBottomImageFile}},
        {"L down then right",
         line({{0, 3}, {0, 0}, {2, 0}}),
         {&FieldBackground::getLineRightTopImageFile}},
        {"L left then down",
         line({{2, 0}, {0, 0}, {0, 3}}),
         {&FieldBackground::getLineRightTopImageFile}},
        {"L down then left",
         line({{2, 3}, {2, 0}, {0, 0}}),
         {&FieldBackground::getLineLeftTopImageFile}},
        {"U round the left outside",
         line({{0, 0}, {-1, 0}, {-1, 3}, {0, 3}}),
         {&FieldBackground::getLineRightTopImageFile,
          &FieldBackground::getLineRightBottomImageFile}},
        {"U below the board",
         line({{1, 0}, {1, -1}, {4, -1}, {4, 0}}),
         {&FieldBackground::getLineRightTopImageFile, &FieldBackground::getLineLeftTopImageFile}},
        {"Z",
         line({{0, 0}, {2, 0}, {2, 4}, {5, 4}}),
         {&FieldBackground::getLineLeftTopImageFile,
          &FieldBackground::getLineRightBottomImageFile}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        Path* node = Path::create(c.path, gameField);
        ASSERT_NE(node, nullptr);
        const int32_t count = c.path.count;
        int32_t minX = c.path.points[0].x, maxX = minX, minY = c.path.points[0].y, maxY = minY;
        // Stops at count, because the points behind it are filler and would stretch the rectangle.
        for (int32_t i = 0; i < count; ++i) {
            minX = std::min(minX, c.path.points[i].x);
            maxX = std::max(maxX, c.path.points[i].x);
            minY = std::min(minY, c.path.points[i].y);
            maxY = std::max(maxY, c.path.points[i].y);
        }
        // Centres are measured from the bottom-left of the line's own rectangle, not from the
        // board. For the U round the left, minX is -1, so (0, 0) lies at (1.5 * 80, 0.5 * 70) =
        // (120, 35).
        const auto centre = [&](const IntegerPoint& p) {
            return engine::Vec2((p.x - minX + 0.5f) * kStepX, (p.y - minY + 0.5f) * kStepY);
        };
        // Whole squares count on both ends: that same U covers columns -1 to 0 and rows 0 to 3,
        // which makes 160 by 280.
        EXPECT_EQ(node->getContentSize(),
                  engine::Size((maxX - minX + 1) * kStepX, (maxY - minY + 1) * kStepY));
        // Placed at the first square's board position, every piece lands on its square.
        EXPECT_NEAR(node->getAnchorPointInPoints().x, centre(c.path.points[0]).x, 1e-3f);
        EXPECT_NEAR(node->getAnchorPointInPoints().y, centre(c.path.points[0]).y, 1e-3f);

        const auto& pieces = node->getPieces();
        // The corners come first in the list and the straight pieces follow in the line's order;
        // the index arithmetic below depends on it.
        ASSERT_EQ(pieces.size(), c.corners.size() + static_cast<std::size_t>(count - 1));
        for (std::size_t k = 0; k < c.corners.size(); ++k) {
            SCOPED_TRACE("corner " + std::to_string(k));
            const engine::Sprite* corner = pieces.at(k);
            EXPECT_EQ(corner->getTexture(), picture(c.corners[k]));
            // The first point is never a turn, so corner k belongs to point k + 1.
            EXPECT_EQ(corner->getPosition(), centre(c.path.points[k + 1]));
            EXPECT_EQ(corner->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        }
        for (int32_t i = 0; i + 1 < count; ++i) {
            SCOPED_TRACE("segment " + std::to_string(i));
            const engine::Sprite* piece = pieces.at(c.corners.size() + static_cast<std::size_t>(i));
            EXPECT_EQ(piece->getOpacity(), 255) << "visible at once";
            const IntegerPoint a = c.path.points[i];
            const IntegerPoint b = c.path.points[i + 1];
            // Where the line must start and stop on each end square: its centre at an end of
            // the line, the edge of the corner picture at a turn.
            const auto stop = [&](int32_t index, float towards) {
                // Just the inner points are turns. The sign in towards points from the square into
                // the segment, so the piece's end moves away from the corner picture.
                const bool turn = index != 0 && index != count - 1;
                return turn ? kHalfCorner * towards : 0.0f;
            };
            const engine::Size& size = piece->getContentSize();
            if (a.y == b.y) {
                const bool rightwards = b.x > a.x;
                // For the L up then right, the second segment starts at 40 + 30 = 70 and stops at
                // the last centre, 200. With the overlap the piece runs from 69.8 to 200.2.
                const float from = centre(a).x + stop(i, rightwards ? 1.0f : -1.0f);
                const float to = centre(b).x + stop(i + 1, rightwards ? -1.0f : 1.0f);
                EXPECT_EQ(piece->getTexture(),
                          picture(&FieldBackground::getLineHorizontalImageFile));
                // The anchor lies on the left end, so the position is the lower end whichever way
                // the line runs; hence the min and max below.
                EXPECT_EQ(piece->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
                EXPECT_NEAR(piece->getPositionX(), std::min(from, to) - kOverlap, 1e-3f);
                EXPECT_NEAR(piece->getPositionX() + size.width, std::max(from, to) + kOverlap,
                            1e-3f);
                EXPECT_FLOAT_EQ(piece->getPositionY(), centre(a).y);
                // The thickness stays that of the picture; the piece grows along the line alone.
                EXPECT_FLOAT_EQ(size.height, piece->getTexture()->getContentSize().height);
            } else {
                const bool upwards = b.y > a.y;
                // In the same L the first segment runs from 35 to 245 - 30 = 215, so the piece
                // covers 34.8 to 215.2.
                const float from = centre(a).y + stop(i, upwards ? 1.0f : -1.0f);
                const float to = centre(b).y + stop(i + 1, upwards ? -1.0f : 1.0f);
                EXPECT_EQ(piece->getTexture(), picture(&FieldBackground::getLineVerticalImageFile));
                EXPECT_EQ(piece->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
                EXPECT_NEAR(piece->getPositionY(), std::min(from, to) - kOverlap, 1e-3f);
                EXPECT_NEAR(piece->getPositionY() + size.height, std::max(from, to) + kOverlap,
                            1e-3f);
                EXPECT_FLOAT_EQ(piece->getPositionX(), centre(a).x);
                EXPECT_FLOAT_EQ(size.width, piece->getTexture()->getContentSize().width);
            }
        }
    }
}

TEST_F(PathTest, SquaresCloserThanACornerLeaveNothingBetweenNeighbouringTurns) {
    struct CloseStepCase {
        const char* name;
        engine::Vec2 step;
        RemoveCellPath path;
        std::size_t straightPieces;  ///< the segments that still have room for a piece
    };
    const CloseStepCase cases[] = {
        {"rows 50 apart, up between turns",
         {80.0f, 50.0f},
         line({{0, 0}, {-1, 0}, {-1, 1}, {0, 1}}),
         2},
        {"rows 56 apart, down between turns",
         {80.0f, 56.0f},
         line({{3, 1}, {4, 1}, {4, 0}, {3, 0}}),
         2},
        {"rows 59.6 apart: the corners just meet",
         {80.0f, 59.6f},
         line({{0, 0}, {-1, 0}, {-1, 1}, {0, 1}}),
         2},
        {"columns 50 apart, across between turns",
         {50.0f, 70.0f},
         line({{0, 0}, {0, -1}, {1, -1}, {1, 0}}),
         2},
        {"both 40 apart, a Z", {40.0f, 40.0f}, line({{0, 0}, {1, 0}, {1, 1}, {2, 1}}), 2},
        {"rows 59.8 apart: a sliver remains",
         {80.0f, 59.8f},
         line({{0, 0}, {-1, 0}, {-1, 1}, {0, 1}}),
         3},
    };
    for (const CloseStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the last square so that five steps of the wanted size fit, as in SetUp.
        background->setMaxCellPosition(engine::Vec2(100.0f + 5 * c.step.x, 50.0f + 5 * c.step.y));
        // A new field is made because the fixture's field has already cached its step.
        engine::RefPtr<crumbleton::GameField> close = field(skin, 1, 0, gameField->getShapeIndex());
        // Compared with a tolerance, since multiplying by five and dividing again can round a
        // value such as 59.6.
        ASSERT_NEAR(close->getCellsStep().x, c.step.x, 1e-4f);
        ASSERT_NEAR(close->getCellsStep().y, c.step.y, 1e-4f);
        Path* node = Path::create(c.path, close);
        ASSERT_NE(node, nullptr);
        const std::size_t corners = static_cast<std::size_t>(c.path.count - 2);
        EXPECT_EQ(node->getPieces().size(), corners + c.straightPieces);
        // Starts behind the corners. A negative length must lead to no piece at all, not to one
        // with a negative size.
        for (std::size_t k = corners; k < node->getPieces().size(); ++k) {
            const engine::Size& size = node->getPieces().at(k)->getContentSize();
            EXPECT_GT(size.width, 0.0f) << "piece " << k;
            EXPECT_GT(size.height, 0.0f) << "piece " << k;
        }
    }
}

// Follows the opacity at the middle and the end of each fade. The wide range of 64 to 192 around
// the half value 128 leaves room for time advancing in whole frames.
TEST_F(PathTest, FadesInFromWhereItIsAndFadesOutThenLeaves) {
    // The test keeps its own reference, because the pieces are still read after the node has left
    // the scene.
    engine::RefPtr<Path> node = Path::create(line({{0, 0}, {0, 3}, {2, 3}}), gameField);
    ASSERT_NE(node.get(), nullptr);
    scene->addChild(node);
    // New pieces are fully visible, so they are hidden first; otherwise the fade in would have
    // nothing to show.
    for (engine::Sprite* piece : node->getPieces()) {
        piece->setOpacity(0);
    }
    node->animatePresentation();
    run(crumbleton::kRemoveAnimationDuration / 2.0f);
    for (engine::Sprite* piece : node->getPieces()) {
        EXPECT_GT(piece->getOpacity(), 64);
        EXPECT_LT(piece->getOpacity(), 192);
    }
    // The extra frame makes sure the fade's end is reached despite rounding to frames.
    run(crumbleton::kRemoveAnimationDuration / 2.0f + kFrame);
    for (engine::Sprite* piece : node->getPieces()) {
        EXPECT_EQ(piece->getOpacity(), 255);
    }

    // Both values of the flag must give the same fade; the node does not vanish at once when it is
    // false.
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        // The first pass uses the node already shown. It has left the scene by the second pass,
        // which needs a new one.
        if (node->getParent() == nullptr) {
            node = Path::create(line({{0, 0}, {0, 3}, {2, 3}}), gameField);
            scene->addChild(node);
        }
        node->remove(animated);
        run(crumbleton::kRemoveAnimationDuration / 2.0f);
        EXPECT_EQ(node->getParent(), scene.get()) << "still fading";
        for (engine::Sprite* piece : node->getPieces()) {
            EXPECT_GT(piece->getOpacity(), 64);
            EXPECT_LT(piece->getOpacity(), 192);
        }
        run(crumbleton::kRemoveAnimationDuration / 2.0f + 2 * kFrame);
        EXPECT_EQ(node->getParent(), nullptr) << "gone about 0.7 seconds after remove";
        // The node leaves when the first piece has faded, stopping the others' last frame.
        for (engine::Sprite* piece : node->getPieces()) {
            EXPECT_LT(piece->getOpacity(), 16);
        }
        // Piece 0 is the one whose finished fade removes the node, so it alone is sure to have
        // reached exactly 0.
        EXPECT_EQ(node->getPieces().at(0)->getOpacity(), 0);
    }
}

// A line needs at least two points, a field with a background, the pictures it uses and a nonzero
// step. The log text is checked along with the null result, so that a refusal for another reason
// does not pass.
TEST_F(PathTest, RefusesALineItCannotDraw) {
    struct RefusalCase {
        const char* name;
        RemoveCellPath path;
        bool withField;
        const char* logText;
    };
    const RefusalCase cases[] = {
        {"no points", RemoveCellPath{}, true, "a line of 0 points"},
        {"one point", line({{1, 1}}), true, "a line of 1 points"},
        {"no field", line({{1, 1}, {1, 3}}), false, "needs a field with a background"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        files_test::LogCapture::lines().clear();
        EXPECT_EQ(Path::create(c.path, c.withField ? gameField.get() : nullptr), nullptr);
        EXPECT_TRUE(logged(c.logText));
    }

    files_test::LogCapture::lines().clear();
    // The L below turns with neighbours to the right and below, so it needs this very picture.
    background->setLineRightBottomImageFile("lines/missing.png");
    EXPECT_EQ(Path::create(line({{0, 0}, {0, 3}, {2, 3}}), gameField), nullptr);
    EXPECT_TRUE(logged("lines/missing.png"));
    // Pictures are looked up as the line needs them, so a straight line still works with the
    // corner file missing.
    EXPECT_NE(Path::create(line({{0, 0}, {0, 3}}), gameField), nullptr) << "needs no corner";

    files_test::LogCapture::lines().clear();
    const uint32_t thin = skin->addShape("thin", rectangleLayout(1, 6), 2);
    // One column leaves the field without a step, and setting the shape drops the one cached in
    // SetUp. The line tried next has no corner, so the missing corner file cannot be what refuses
    // it.
    gameField->setShapeIndex(thin);
    EXPECT_EQ(Path::create(line({{0, 0}, {0, 3}}), gameField), nullptr);
    EXPECT_TRUE(logged("no spacing"));
}

}  // namespace
}  // namespace boardtest
