// The cell node: where the visible candy sits on its square in both alignment modes, the
// selection pulse, the eating animation with its particle burst, and opacity.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BoardPiecesTestSupport.h"
#include "board/Cell.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellAlignmentMode;

// Relative to the search paths, so it resolves only after useGeneratedAssets() has run in SetUp.
const std::string kSquare = "skins/sweetshop/backgrounds/shop_cell.png";

class CellTest : public BoardPiecesTest {
protected:
    // A cell on the shop square showing `frame`, placed at (200, 150) in the scene.
    Cell* cellOnScene(engine::SpriteFrame* frame, CellAlignmentMode mode) {
        // The empty map gives the cell no eating effect. The type 3 is arbitrary, as the placement
        // checks do not read it.
        Cell* cell = Cell::create(kSquare, frame, engine::ValueMap{}, mode, 3);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void. Callers therefore check the returned pointer again.
        EXPECT_NE(cell, nullptr);
        if (cell != nullptr) {
            cell->setPosition(200.0f, 150.0f);
            scene->addChild(cell);
        }
        return cell;
    }
    // A cell of the generated candy set with the set's eating effect, on the scene; a positive
    // `effectDuration` makes the effect emit for that long.
    Cell* candyOnScene(float effectDuration = 0.0f) {
        crumbleton::GameSkin* skin = generatedSkin();
        EXPECT_NE(skin, nullptr);
        if (skin == nullptr) {
            return nullptr;
        }
        crumbleton::GameField* f = field(skin, 0, 0, 0);
        if (effectDuration > 0.0f) {
            // The map is edited as a copy and written back before createCellNode() runs, so the
            // cell is built with the longer duration.
            engine::ValueMap effect = f->getCellsSet()->getCellRemoveEffectDictionary();
            effect["duration"] = engine::Value(effectDuration);
            f->getCellsSet()->setCellRemoveEffectDictionary(effect);
        }
        Cell* cell = f->createCellNode(0);
        EXPECT_NE(cell, nullptr);
        if (cell != nullptr) {
            cell->setPosition(200.0f, 150.0f);
            scene->addChild(cell);
        }
        return cell;
    }
    // The particle systems among the scene's children.
    std::vector<engine::ParticleSystem*> effects() const {
        // Looks at direct children of the scene only: a burst is a sibling of its cell, not a
        // child, which is what lets it outlive the cell.
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* effect = dynamic_cast<engine::ParticleSystem*>(child)) {
                found.push_back(effect);
            }
        }
        return found;
    }
};

// Checks where the visible candy lies on its square: centred, or standing with its visible
// bottom 3 points below the square's middle line.
void expectCandyPlaced(const Cell* cell, CellAlignmentMode mode) {
    // Measured in the cell's own space, so the cell's position and scale in the scene do not
    // matter and the cell need not be on a scene at all.
    const engine::Rect visible = quadIn(cell->getCandySprite(), cell);
    const engine::Size& square = cell->getContentSize();
    EXPECT_NEAR(visible.origin.x + visible.size.width / 2.0f, square.width / 2.0f, 1e-3f);
    if (mode == CellAlignmentMode::CENTER) {
        EXPECT_NEAR(visible.origin.y + visible.size.height / 2.0f, square.height / 2.0f, 1e-3f);
    } else {
        // On a square 100 points high the visible bottom has to be at 47.
        EXPECT_NEAR(visible.origin.y, square.height / 2.0f - 3.0f, 1e-3f);
    }
}

struct FrameCase {
    const char* name;
    engine::Rect rect;    ///< the trimmed part in the texture
    engine::Vec2 offset;  ///< trimmed centre minus untrimmed centre
    engine::Size original;
};

TEST_F(CellTest, PlacesTheVisibleCandyOnItsSquareInBothModes) {
    // The offsets follow from the trimming. A 100 x 80 part of a 100 x 100 picture trimmed at its
    // top spans 0 to 80, so its centre is at 40 and the offset is 40 - 50 = -10. Trimmed by 20 at
    // the left and 30 at the bottom, the centre is (60, 65) and the offset (10, 15).
    const FrameCase frames[] = {
        {"untrimmed", engine::Rect(0, 0, 64, 64), engine::Vec2(0, 0), engine::Size(64, 64)},
        {"trimmed at its top", engine::Rect(0, 0, 100, 80), engine::Vec2(0, -10),
         engine::Size(100, 100)},
        {"trimmed at its left and bottom", engine::Rect(0, 0, 80, 70), engine::Vec2(10, 15),
         engine::Size(100, 100)},
        {"trimmed all round, off centre", engine::Rect(4, 6, 30, 50), engine::Vec2(-7, 3),
         engine::Size(60, 80)},
    };
    engine::Texture2D* texture = engine::Texture2D::create("fixture", engine::Size(128, 128));
    for (const FrameCase& c : frames) {
        for (CellAlignmentMode mode : {CellAlignmentMode::CENTER, CellAlignmentMode::BOTTOM}) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == CellAlignmentMode::CENTER ? " centre" : " bottom"));
            engine::SpriteFrame* frame =
                engine::SpriteFrame::create(texture, c.rect, false, c.offset, c.original);
            Cell* cell = cellOnScene(frame, mode);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
            // The sprite stays on the square's middle in both modes, so trimming and alignment
            // must be made up for by the anchor point alone.
            EXPECT_EQ(cell->getCandySprite()->getPosition(),
                      engine::Vec2(cell->getContentSize().width / 2.0f,
                                   cell->getContentSize().height / 2.0f));
            expectCandyPlaced(cell, mode);
        }
    }
    // The frame trimmed at its top hangs from a lower anchor than the untrimmed one.
    const engine::Vec2 untrimmed =
        Cell::candyAnchorPoint(engine::SpriteFrame::create(texture, frames[0].rect, false,
                                                           frames[0].offset, frames[0].original),
                               CellAlignmentMode::CENTER);
    const engine::Vec2 topTrimmed =
        Cell::candyAnchorPoint(engine::SpriteFrame::create(texture, frames[1].rect, false,
                                                           frames[1].offset, frames[1].original),
                               CellAlignmentMode::CENTER);
    // The visible centre lies at 40 of 100 from the bottom, so the sprite has to be held at 0.4 of
    // its height instead of 0.5.
    EXPECT_LT(topTrimmed.y, untrimmed.y);
}

TEST_F(CellTest, PlacesEveryGeneratedCandyOnEveryBackgroundsSquare) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    // These flags keep the loops honest: without them the test would still pass if the skin had
    // backgrounds of a single mode and the other branch of expectCandyPlaced() went untried.
    bool sawBottom = false;
    bool sawCentre = false;
    for (uint32_t b = 0; b < skin->getBackgrounds().size(); ++b) {
        for (uint32_t s = 0; s < skin->getCellSets().size(); ++s) {
            crumbleton::GameField* f = field(skin, b, s, 0);
            for (int32_t picture = 0; picture < f->getCellsSet()->getCellsCount(); ++picture) {
                SCOPED_TRACE(f->getBackground()->getIdentifier() + " " +
                             f->getCellsSet()->getCellSpriteFrameName(picture));
                Cell* cell = f->createCellNode(picture);
                ASSERT_NE(cell, nullptr);
                const CellAlignmentMode mode = f->getBackground()->getCellAlignmentMode();
                sawBottom = sawBottom || mode == CellAlignmentMode::BOTTOM;
                sawCentre = sawCentre || mode == CellAlignmentMode::CENTER;
                expectCandyPlaced(cell, mode);
            }
        }
    }
    EXPECT_TRUE(sawBottom && sawCentre) << "the skin has backgrounds of both modes";
}

TEST_F(CellTest, RefusesAMissingSquarePictureOrCandy) {
    engine::Texture2D* texture = engine::Texture2D::create("fixture", engine::Size(8, 8));
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8));
    // The frame is valid here, so the refusal can only come from the picture. The log check stands
    // before the second create() so that it speaks for this call.
    EXPECT_EQ(Cell::create("skins/sweetshop/backgrounds/none.png", frame, {},
                           CellAlignmentMode::CENTER, 0),
              nullptr);
    EXPECT_TRUE(logged("Cell: cannot load the square picture"));
    EXPECT_EQ(Cell::create(kSquare, nullptr, {}, CellAlignmentMode::CENTER, 0), nullptr);
}

TEST_F(CellTest, PulsesToItsSelectedScaleWithAnElasticOvershoot) {
    Cell* cell = candyOnScene();
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->getSelected());
    EXPECT_TRUE(cell->getTouchable());

    struct Step {
        bool selected;
        float target;
    };
    for (const Step& step : {Step{true, 1.2f}, Step{false, 1.0f}}) {
        SCOPED_TRACE(step.selected ? "select" : "deselect");
        // Read anew for both steps, as deselecting starts from the 1.2 that selecting ended on.
        const float start = cell->getScale();
        cell->setSelected(step.selected, true);
        EXPECT_EQ(cell->getSelected(), step.selected);
        float furthest = start;
        // Stopping half a frame early keeps rounding in the summed t from adding a frame: 0.7
        // seconds are 42 frames, not 43.
        for (float t = 0.0f; t < crumbleton::kSelectAnimationDuration - kFrame / 2; t += kFrame) {
            director()->step(kFrame);
            // Tracks the peak on the way up and the lowest point on the way down. An ease without
            // overshoot would end at 1.2 or 1.0 without passing 1.22 or 0.98.
            furthest = step.selected ? std::max(furthest, cell->getScale())
                                     : std::min(furthest, cell->getScale());
        }
        EXPECT_NEAR(cell->getScale(), step.target, 1e-4f) << "at 0.7 seconds";
        if (step.selected) {
            EXPECT_GT(furthest, step.target + 0.02f) << "the elastic ease overshoots";
        } else {
            EXPECT_LT(furthest, step.target - 0.02f) << "the elastic ease overshoots";
        }
        // The extra time lets the action finish and be taken off the cell, after which the scale
        // must match the target to float precision and not just within 1e-4.
        run(0.5f);
        EXPECT_FLOAT_EQ(cell->getScale(), step.target);
        EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
    }

    // No frame is stepped between these calls and their checks, so the scale has to be set inside
    // the call.
    cell->setSelected(true, false);
    EXPECT_FLOAT_EQ(cell->getScale(), 1.2f) << "at once without animation";
    cell->setSelected(false, false);
    EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
}

TEST_F(CellTest, IsEatenOverTheRemoveDurationLeavingItsBurstOnTheParent) {
    // The set's burst, made to emit longer than the eating takes.
    engine::RefPtr<Cell> cell = candyOnScene(1.0f);
    ASSERT_NE(cell.get(), nullptr);
    ASSERT_FALSE(cell->getRemoveEffectDictionary().empty());
    cell->remove(true);

    std::vector<engine::ParticleSystem*> burst = effects();
    ASSERT_EQ(burst.size(), 1u);
    // Held by reference so that its parent can still be asked for after the burst has removed
    // itself.
    engine::RefPtr<engine::ParticleSystem> effect = burst[0];
    EXPECT_EQ(effect->getPosition(), cell->getPosition());
    EXPECT_TRUE(effect->isAutoRemoveOnFinish());

    run(crumbleton::kRemoveAnimationDuration / 2.0f);
    EXPECT_EQ(cell->getParent(), scene.get()) << "still being eaten";
    // Eased out with rate 2: the first half of the time does more than half of the shrinking.
    EXPECT_LT(cell->getScale(), 0.75f);
    EXPECT_GT(cell->getScale(), 0.5f);
    // A linear fade from 255 would stand at about 128 halfway, so a lower value shows that the
    // opacity is eased out as well.
    EXPECT_LT(cell->getOpacity(), 128);
    EXPECT_GT(cell->getOpacity(), 0);
    // The candy's opacity is checked on its own because it is a separate sprite; here it need only
    // be somewhere between the two ends.
    EXPECT_GT(cell->getCandySprite()->getOpacity(), 0);
    EXPECT_LT(cell->getCandySprite()->getOpacity(), 255);
    EXPECT_GT(effect->getParticleCount(), 0);

    // Two spare frames cover rounding in the summed frame times and the step that takes the cell
    // off its parent. The cell can still be read afterwards because the test holds a reference.
    run(crumbleton::kRemoveAnimationDuration / 2.0f + 2 * kFrame);
    EXPECT_EQ(cell->getParent(), nullptr) << "gone after 0.7 seconds";
    EXPECT_EQ(cell->getCandySprite()->getOpacity(), 0);
    EXPECT_EQ(effect->getParent(), scene.get()) << "the burst outlives the cell";

    // About 0.73 seconds have passed, less than the one second of emission asked for above.
    EXPECT_TRUE(effect->isActive());

    // Long enough for the emission to end and the last particles to die, which must both happen
    // before the system leaves its parent.
    run(3.0f);
    EXPECT_EQ(effect->getParent(), nullptr) << "the finished burst removes itself";
}

TEST_F(CellTest, LeavesAtOnceWithoutAnimation) {
    engine::RefPtr<Cell> cell = candyOnScene();
    ASSERT_NE(cell.get(), nullptr);
    // Starts a pulse first, so that the check for no running actions has something to catch.
    cell->setSelected(true, true);
    cell->remove(false);
    EXPECT_EQ(cell->getParent(), nullptr);
    EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(effects().empty());
}

TEST_F(CellTest, SetsTheOpacityOfTheSquareAndTheCandyTogether) {
    Cell* cell = candyOnScene();
    ASSERT_NE(cell, nullptr);
    for (std::uint8_t opacity : {std::uint8_t{0}, std::uint8_t{90}, std::uint8_t{255}}) {
        cell->setOpacity(opacity);
        EXPECT_EQ(cell->getOpacity(), opacity);
        EXPECT_EQ(cell->getCandySprite()->getOpacity(), opacity);
        // The displayed value must equal the one set. Were the cell's opacity also multiplied into
        // the candy's, 90 would show as 90 * 90 / 255, about 32.
        EXPECT_EQ(cell->getCandySprite()->getDisplayedOpacity(), opacity);
    }
}

}  // namespace
}  // namespace boardtest
