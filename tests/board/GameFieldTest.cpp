// The game field: grid spacing, the candy picture mapping, refusal of content that cannot be
// laid out or mapped, and the background and candy nodes made from the generated skin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "BoardPiecesTestSupport.h"
#include "board/Background.h"
#include "board/Cell.h"
#include "board/GameField.h"
#include "game/types/GameCell.h"

namespace boardtest {
namespace {

using crumbleton::GameField;

// Each test builds a field with field(skin, background, cell set, shape), edits the skin's records
// before or after, and checks the step, candy pictures or nodes the field gives back. The field
// caches its step and its candy map, so the order of record edits, index setters and reads is part
// of what is tested. Background 0 has fixed rows, while background 1 derives its row step from the
// cell positions.
class GameFieldTest : public BoardPiecesTest {};

struct StepCase {
    const char* name;
    int width;
    int height;
    int32_t rowsCount;
    float rowHeight;
    float stepX;
    float stepY;
};

// The minimum and maximum positions are square centres, so n squares span n - 1 steps: 5 columns
// from 100 to 500 give 400 / 4 = 100, and 9 rows from 200 to 600 give 400 / 8 = 50. A nonzero rows
// count replaces the vertical division with the row height, which is why one row still gets a step
// of 40.
TEST_F(GameFieldTest, StretchesTheBoardBetweenTheFirstAndLastSquare) {
    const StepCase cases[] = {
        {"both steps from the positions", 5, 9, 0, 0.0f, 100.0f, 50.0f},
        {"fixed rows keep their height", 5, 9, 12, 40.0f, 100.0f, 40.0f},
        {"one row on a fixed-rows background", 3, 1, 12, 40.0f, 200.0f, 40.0f},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureSkin* skin = fixtureSkin();
        ASSERT_NE(skin, nullptr);
        const uint32_t shape = skin->addShape("s", rectangleLayout(c.width, c.height), 2);
        crumbleton::FieldBackground* background = skin->getBackgrounds().at(1);
        background->setMinCellPosition(engine::Vec2(100.0f, 200.0f));
        background->setMaxCellPosition(engine::Vec2(500.0f, 600.0f));
        // Zero here selects the step derived from positions; the row height is then ignored, as
        // the first case shows with 0.0f.
        background->setRowsCount(c.rowsCount);
        background->setRowHeight(c.rowHeight);
        GameField* f = field(skin, 1, 0, shape);
        const engine::Vec2 step = f->getCellsStep();
        EXPECT_FLOAT_EQ(step.x, c.stepX);
        EXPECT_FLOAT_EQ(step.y, c.stepY);
    }
}

// The step is read after each edit to tell a cached value from a fresh one. Editing the background
// record does not reach the field by itself; setting the shape or background index does, even when
// the index is the one already in use.
TEST_F(GameFieldTest, RecomputesTheStepOnlyAfterABackgroundOrShapeChange) {
    FixtureSkin* skin = fixtureSkin();
    ASSERT_NE(skin, nullptr);
    const uint32_t narrow = skin->addShape("narrow", rectangleLayout(5, 9), 2);
    const uint32_t wide = skin->addShape("wide", rectangleLayout(9, 9), 2);
    crumbleton::FieldBackground* background = skin->getBackgrounds().at(1);
    ASSERT_EQ(background->getRowsCount(), 0);
    background->setMinCellPosition(engine::Vec2(100.0f, 200.0f));
    background->setMaxCellPosition(engine::Vec2(500.0f, 600.0f));
    GameField* f = field(skin, 1, 0, narrow);
    EXPECT_FLOAT_EQ(f->getCellsStep().x, 100.0f);

    // From here a fresh computation would give (900 - 100) / 4 = 200, so a result of 100 proves
    // that the cached step was used.
    background->setMaxCellPosition(engine::Vec2(900.0f, 600.0f));
    f->setCellsSetIndex(1);
    EXPECT_FLOAT_EQ(f->getCellsStep().x, 100.0f) << "a candy set change keeps the cached step";
    // The index is unchanged, yet the setter still drops the cached step. Code that edits a record
    // in place can therefore refresh the field by setting the same index again.
    f->setShapeIndex(narrow);
    EXPECT_FLOAT_EQ(f->getCellsStep().x, 200.0f);
    // Nine columns divide the 800 points into 8 steps of 100.
    f->setShapeIndex(wide);
    EXPECT_FLOAT_EQ(f->getCellsStep().x, 100.0f);
    background->setMaxCellPosition(engine::Vec2(500.0f, 600.0f));
    // The narrower span of 400 over the same 8 steps gives 50.
    f->setBackgroundIndex(1);
    EXPECT_FLOAT_EQ(f->getCellsStep().x, 50.0f);
}

// Ten pictures for six types leave spare ones, so a mapping that picked pictures independently
// could repeat one. Several seeds are tried because a single lucky draw could hide a repeat.
TEST_F(GameFieldTest, MapsEachTypeToADifferentPictureOnceForTheFieldsLife) {
    for (long seed : {1L, 7L, 12345L}) {
        srand48(seed);
        FixtureSkin* skin = fixtureSkin();
        ASSERT_NE(skin, nullptr);
        skin->getCellSets().at(0)->setCellsCount(10);
        const uint32_t shape = skin->addShape("six", rectangleLayout(4, 3), 6);
        GameField* f = field(skin, 0, 0, shape);
        std::set<int32_t> pictures;
        for (int32_t t = 0; t < 6; ++t) {
            const int32_t picture = f->gameCellTypeToSkinCellType(t);
            EXPECT_GE(picture, 0);
            EXPECT_LT(picture, 10);
            pictures.insert(picture);
        }
        // The set drops duplicates, so six entries mean that no two types share a picture.
        EXPECT_EQ(pictures.size(), 6u) << "seed " << seed;
        // An empty square has no candy to map, so its marker passes through unchanged.
        EXPECT_EQ(f->gameCellTypeToSkinCellType(crumbleton::GameCell::EMPTY),
                  crumbleton::GameCell::EMPTY);
        // Valid types are 0 to 5, which makes 6 the first one out of range.
        EXPECT_EQ(f->gameCellTypeToSkinCellType(6), GameField::NO_PICTURE) << "beyond the types";

        const int32_t first = f->gameCellTypeToSkinCellType(0);
        // Both setters run after the map has been built. Rebuilding it here could change the
        // candies' look in the middle of a game, so the earlier answer must hold.
        f->setCellsSetIndex(1);
        f->setShapeIndex(shape);
        EXPECT_EQ(f->gameCellTypeToSkinCellType(0), first) << "the map stays";
    }
}

// This is the limit at which no picture is spare. As many distinct integers as there are pictures,
// with 0 the smallest and count - 1 the largest, can only be the whole range, so the three checks
// together prove that each picture is used once.
TEST_F(GameFieldTest, UsesEveryPictureWhenTheShapeDealsAsManyTypesAsTheSetHas) {
    FixtureSkin* skin = fixtureSkin();
    ASSERT_NE(skin, nullptr);
    const int32_t count = skin->getCellSets().at(0)->getCellsCount();
    const uint32_t shape = skin->addShape("all", rectangleLayout(6, 4), count);
    GameField* f = field(skin, 0, 0, shape);
    EXPECT_TRUE(f->isPlayable());
    std::set<int32_t> pictures;
    for (int32_t t = 0; t < count; ++t) {
        pictures.insert(f->gameCellTypeToSkinCellType(t));
    }
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(*pictures.begin(), 0);
    EXPECT_EQ(*pictures.rbegin(), count - 1);
}

// The two refusals are independent: a layout without a usable step can still have a candy map, and
// the reverse. The log text is a fragment expected from whichever call refuses.
struct MalformedCase {
    const char* name;
    std::string layout;
    int32_t usedCount;
    int32_t pictureCount;  ///< 0 keeps the set's own count
    bool stepRefused;
    bool mapRefused;
    const char* logText;
};

// A single column or row leaves zero steps to divide the span by, and 13 types cannot have
// different pictures out of 12. Each case is checked first through isPlayable and then through the
// calls that do the work, since those must also cope when nobody asked isPlayable.
TEST_F(GameFieldTest, RefusesContentThatCannotBeLaidOutOrMapped) {
    const MalformedCase cases[] = {
        {"one column", rectangleLayout(1, 6), 2, 0, true, false, "too small to lay out"},
        {"one row", rectangleLayout(6, 1), 2, 0, true, false, "too small to lay out"},
        {"more types than pictures", rectangleLayout(6, 4), 13, 12, false, true,
         "deals 13 candy types but the candy set"},
        {"a set without pictures", rectangleLayout(6, 4), 2, -1, false, true, "has 0 pictures"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines left by the previous case could satisfy this one's log check, as the first two
        // cases share their text.
        files_test::LogCapture::lines().clear();
        FixtureSkin* skin = fixtureSkin();
        ASSERT_NE(skin, nullptr);
        if (c.pictureCount != 0) {
            // The table uses -1 for a set with no pictures, because 0 already means no change; the
            // clamp turns it into 0.
            skin->getCellSets().at(0)->setCellsCount(std::max(c.pictureCount, 0));
        }
        const uint32_t shape = skin->addShape("bad", c.layout, c.usedCount);
        // The picnic background takes its rows from the cell positions.
        GameField* f = field(skin, 1, 0, shape);

        EXPECT_FALSE(f->isPlayable());
        EXPECT_TRUE(logged(c.logText));
        // Cleared again so that the message must come from the later calls and not from
        // isPlayable.
        files_test::LogCapture::lines().clear();

        const engine::Vec2 step = f->getCellsStep();
        if (c.stepRefused) {
            // Both parts are zero even when just one direction cannot be divided, so a caller
            // never gets half a step.
            EXPECT_EQ(step.x, 0.0f);
            EXPECT_EQ(step.y, 0.0f);
            EXPECT_TRUE(logged(c.logText));
        } else {
            EXPECT_GT(step.x, 0.0f);
            EXPECT_GT(step.y, 0.0f);
        }
        // The map is built (or refused) and the call returns.
        const int32_t picture = f->gameCellTypeToSkinCellType(0);
        if (c.mapRefused) {
            EXPECT_EQ(picture, GameField::NO_PICTURE);
            EXPECT_TRUE(logged(c.logText));
            // The refused value can be passed straight on: it yields no node.
            EXPECT_EQ(f->createCellNode(picture), nullptr);
        } else {
            EXPECT_GE(picture, 0);
        }
    }
}

// The counterpart of the refused one-row case: the same 6 by 1 layout is accepted here because the
// row step comes from the row height and is not divided out of a span.
TEST_F(GameFieldTest, OneRowIsPlayableOnABackgroundDrawnForFixedRows) {
    FixtureSkin* skin = fixtureSkin();
    ASSERT_NE(skin, nullptr);
    const uint32_t shape = skin->addShape("row", rectangleLayout(6, 1), 3);
    GameField* f = field(skin, 0, 0, shape);
    // Guards the premise; with a rows count of 0 the layout would be refused.
    ASSERT_NE(f->getBackground()->getRowsCount(), 0);
    EXPECT_TRUE(f->isPlayable());
    EXPECT_FLOAT_EQ(f->getCellsStep().y, f->getBackground()->getRowHeight());
}

TEST_F(GameFieldTest, GivesNothingForAnIndexBeyondItsListAndHoldsItsSkin) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    GameField* empty = GameField::create();
    EXPECT_EQ(empty->getCellsSet(), nullptr);
    EXPECT_EQ(empty->getCellsStep(), engine::Vec2::ZERO);

    // Objects still waiting in the pool could release the skin later and upset the counts compared
    // below.
    drainPool();
    const unsigned int before = skin->getReferenceCount();
    {
        engine::RefPtr<GameField> f = field(skin, 0, 0, 0);
        EXPECT_EQ(skin->getReferenceCount(), before + 1);
        EXPECT_EQ(f->getBackground(), skin->getBackgrounds().at(0));
        // A list's size is the first index past its end.
        f->setBackgroundIndex(static_cast<uint32_t>(skin->getBackgrounds().size()));
        f->setCellsSetIndex(static_cast<uint32_t>(skin->getCellSets().size()));
        f->setShapeIndex(static_cast<uint32_t>(skin->getShapes().size()));
        EXPECT_EQ(f->getBackground(), nullptr);
        EXPECT_EQ(f->getCellsSet(), nullptr);
        EXPECT_EQ(f->getShape(), nullptr);
        EXPECT_EQ(f->createBackgroundNode(false), nullptr);
        EXPECT_EQ(f->createCellNode(0), nullptr);
        f->setSkin(nullptr);
        EXPECT_EQ(skin->getReferenceCount(), before);
        // The skin is taken again so that the field's own destruction has a reference to give
        // back.
        f->setSkin(skin);
        // Draining inside the block leaves the smart pointer as the field's last holder, so
        // leaving the block destroys it.
        drainPool();
    }
    EXPECT_EQ(skin->getReferenceCount(), before);
}

// Both nodes share one texture and differ in the part they show. With a picture 100 high and a cut
// starting at 10 with height 30, the texture rectangle would start at 100 - 10 - 30 = 60 from the
// top.
TEST_F(GameFieldTest, MakesTheWholeBackgroundOrItsPreviewCut) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    for (uint32_t b = 0; b < skin->getBackgrounds().size(); ++b) {
        const crumbleton::FieldBackground* record = skin->getBackgrounds().at(b);
        SCOPED_TRACE(record->getIdentifier());
        GameField* f = field(skin, b, 0, 0);
        crumbleton::Background* whole = f->createBackgroundNode(false);
        ASSERT_NE(whole, nullptr);
        const engine::Size picture = whole->getTexture()->getContentSize();
        EXPECT_EQ(whole->getTextureRect(), engine::Rect(engine::Vec2::ZERO, picture));
        EXPECT_EQ(whole->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);

        crumbleton::Background* preview = f->createBackgroundNode(true);
        ASSERT_NE(preview, nullptr);
        const engine::Rect& cut = record->getPreviewRect();
        EXPECT_EQ(preview->getTexture(), whole->getTexture());
        // The content rectangle counts from the bottom, the texture rectangle from the top.
        EXPECT_EQ(preview->getTextureRect(),
                  engine::Rect(cut.origin.x, picture.height - cut.origin.y - cut.size.height,
                               cut.size.width, cut.size.height));
        EXPECT_EQ(preview->getContentSize(), cut.size);
        EXPECT_EQ(preview->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
    }
}

TEST_F(GameFieldTest, MakesNoBackgroundOfAnotherKindOrAMissingPicture) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    crumbleton::FieldBackground* record = skin->getBackgrounds().at(0);
    GameField* f = field(skin, 0, 0, 0);
    record->setType("animated");
    EXPECT_EQ(f->createBackgroundNode(false), nullptr);
    // The type is put back so that the next refusal can come from the missing picture alone.
    record->setType("static");
    record->setImageFile("backgrounds/missing.png");
    EXPECT_EQ(f->createBackgroundNode(true), nullptr);
    EXPECT_TRUE(logged("backgrounds/missing.png"));
}

// Every set is paired with every background, since a candy node draws on both: the candy's frame
// comes from the set, its square and alignment from the background.
TEST_F(GameFieldTest, MakesCandyNodesFromTheSetsSheetOnTheBackgroundsSquare) {
    crumbleton::GameSkin* skin = generatedSkin();
    ASSERT_NE(skin, nullptr);
    for (uint32_t s = 0; s < skin->getCellSets().size(); ++s) {
        const crumbleton::CellsSet* set = skin->getCellSets().at(s);
        SCOPED_TRACE(set->getIdentifier());
        for (uint32_t b = 0; b < skin->getBackgrounds().size(); ++b) {
            const crumbleton::FieldBackground* background = skin->getBackgrounds().at(b);
            GameField* f = field(skin, b, s, 0);
            // The last picture is the upper limit; the count itself is tried further down and must
            // give no node.
            const int32_t last = set->getCellsCount() - 1;
            crumbleton::Cell* cell = f->createCellNode(last);
            ASSERT_NE(cell, nullptr) << background->getIdentifier();
            EXPECT_EQ(cell->getSkinCellType(), last);
            EXPECT_EQ(cell->getAlignmentMode(), background->getCellAlignmentMode());
            EXPECT_EQ(cell->getRemoveEffectDictionary().size(),
                      set->getCellRemoveEffectDictionary().size());
            // This lookup runs after the node is made, so the set's sheet must already be loaded;
            // a miss would leave the log line checked at the end.
            EXPECT_EQ(cell->getCandySprite()->getSpriteFrame(),
                      engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                          set->getCellSpriteFrameName(last)));
            EXPECT_EQ(
                cell->getTexture(),
                engine::TextureCache::getInstance()->addImage(
                    skin->bundlePathFromRelativePath(background->getCellsBackgroundImageFile())));
        }
        GameField* f = field(skin, 0, s, 0);
        EXPECT_EQ(f->createCellNode(set->getCellsCount()), nullptr) << "no such picture";
    }
    EXPECT_FALSE(logged("SpriteFrameCache: no sprite frame")) << "the sheet loads on demand";
    // Kept for last, because the changed type stops the set from giving any more nodes.
    skin->getCellSets().at(0)->setCellType("animated");
    EXPECT_EQ(field(skin, 0, 0, 0)->createCellNode(0), nullptr);
}

}  // namespace
}  // namespace boardtest
