// The content store loading the committed test skins through the file utilities.

#include <gtest/gtest.h>

#include <string>

#include "ContentTestSupport.h"
#include "content/DataProvider.h"
#include "content/GameSkin.h"

namespace crumbleton {
namespace {

using content_test::ContentFixture;
using engine::Vec2;

// Loads the content store from the committed test skins and compares the skins, backgrounds, candy
// sets and shapes it builds with values written out here. The store is a single shared instance
// that reads its files through the search paths on first use and then keeps its records. The
// fixture drops that instance before and after a test, so a test that needs other content must set
// the search paths before its first getInstance(), or destroy the instance first. Problems in the
// content show up as log lines, which the tests count by the texts they contain.
class DataProviderTest : public ContentFixture {};

// `what` is printed with a failure, since the reported line lies in this helper and would not tell
// which of the many points was wrong.
void expectPoint(const Vec2& point, float x, float y, const char* what) {
    EXPECT_FLOAT_EQ(point.x, x) << what;
    EXPECT_FLOAT_EQ(point.y, y) << what;
}

// Every field of a background of the test skin; `o` is the panel offset its file uses.
struct BackgroundCase {
    const char* id;
    const char* type;
    const char* image;
    const char* cellBackground;
    Vec2 minCell;
    Vec2 maxCell;
    float rowHeight;
    int32_t rowsCount;
    engine::Rect preview;
    CellAlignmentMode mode;
    float o;
    const char* linePrefix;
};

// Entries stand in the order in which the skin lists its backgrounds, because the test pairs them
// by index. "grass" has a zero offset, row height and row count, while "pond" has fractional and
// non-zero values, so a field that is dropped or cut to a whole number shows up there.
const BackgroundCase kBackgrounds[] = {
    {"grass",
     "plain",
     "backgrounds/grass.png",
     "backgrounds/grass_cell.png",
     {112, 96},
     {912, 624},
     0.0f,
     0,
     {100, 50, 400, 300},
     CellAlignmentMode::BOTTOM,
     0,
     "lines/grass"},
    {"pond",
     "framed",
     "backgrounds/pond.png",
     "backgrounds/pond_cell.png",
     {128.5f, 80.25f},
     {896, 600},
     64.5f,
     9,
     {0, 0, 512, 384},
     CellAlignmentMode::CENTER,
     10,
     "lines/pond"},
};

void expectBackground(const FieldBackground* b, const BackgroundCase& c) {
    // A fatal assertion in a void helper leaves just this helper: a null background is reported
    // without being dereferenced, and the caller goes on with the next one.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIdentifier(), c.id);
    EXPECT_EQ(b->getType(), c.type);
    EXPECT_EQ(b->getImageFile(), c.image);
    EXPECT_EQ(b->getCellsBackgroundImageFile(), c.cellBackground);
    expectPoint(b->getMinCellPosition(), c.minCell.x, c.minCell.y, "min-cell-position");
    expectPoint(b->getMaxCellPosition(), c.maxCell.x, c.maxCell.y, "max-cell-position");
    EXPECT_FLOAT_EQ(b->getRowHeight(), c.rowHeight);
    EXPECT_EQ(b->getRowsCount(), c.rowsCount);
    expectPoint(b->getPreviewRect().origin, c.preview.origin.x, c.preview.origin.y, "preview");
    EXPECT_FLOAT_EQ(b->getPreviewRect().size.width, c.preview.size.width);
    EXPECT_FLOAT_EQ(b->getPreviewRect().size.height, c.preview.size.height);
    EXPECT_EQ(b->getCellAlignmentMode(), c.mode);
    // From here the expected positions are derived from `o`. It is added to x for the score items,
    // taken from y for the time items and added to y for the buttons. With 10 for "pond", the
    // scores icon is expected at (50, 700), the time icon at (900, 690) and the music button at
    // (60, 70).
    expectPoint(b->getScoresIconPosition(), 40 + c.o, 700, "scores-icon-pos");
    expectPoint(b->getScoresLabelPosition(), 80 + c.o, 700, "scores-label-pos");
    expectPoint(b->getScoresLabelAnchorPoint(), 0, 0.5f, "scores-label-ap");
    expectPoint(b->getTimeIconPosition(), 900, 700 - c.o, "time-icon-pos");
    expectPoint(b->getTimeLabelPosition(), 860, 700 - c.o, "time-label-pos");
    expectPoint(b->getTimeLabelAnchorPoint(), 1, 0.5f, "time-label-ap");
    expectPoint(b->getMusicButtonPosition(), 60, 60 + c.o, "music-button-pos");
    expectPoint(b->getHintButtonPosition(), 512, 40 + c.o, "hint-button-pos");
    expectPoint(b->getMenuButtonPosition(), 964, 60 + c.o, "menu-button-pos");
    // The six line images differ just in their suffix, so "lines/pond" gives "lines/pond_h.png",
    // "lines/pond_rt.png" and so on.
    const std::string prefix = c.linePrefix;
    EXPECT_EQ(b->getLineHorizontalImageFile(), prefix + "_h.png");
    EXPECT_EQ(b->getLineVerticalImageFile(), prefix + "_v.png");
    EXPECT_EQ(b->getLineRightTopImageFile(), prefix + "_rt.png");
    EXPECT_EQ(b->getLineRightBottomImageFile(), prefix + "_rb.png");
    EXPECT_EQ(b->getLineLeftTopImageFile(), prefix + "_lt.png");
    EXPECT_EQ(b->getLineLeftBottomImageFile(), prefix + "_lb.png");
}

TEST_F(DataProviderTest, LoadsTheGoodSkinAndRefusesTheBrokenOneNamingFileAndKey) {
    // SetUp left no instance and an empty log, so this call does the loading and the lines counted
    // below come from this load alone.
    const engine::Vector<GameSkin*>& skins = DataProvider::getInstance()->getGameSkins();

    // "cracked" comes first in the list and lacks its "shapes"; "meadow" still loads.
    EXPECT_EQ(linesWith({"skins/cracked/cracked.plist", "\"shapes\"", "missing"}), 1);
    // Fatal, because skins[0] would be out of range if nothing had loaded. A size of 1 also shows
    // that the broken skin is left out entirely, not kept half filled.
    ASSERT_EQ(skins.size(), 1u);
    const GameSkin* skin = skins[0];
    EXPECT_EQ(skin->getIdentifier(), "meadow");
    EXPECT_EQ(skin->getBasePath(), "skins/meadow/");
    EXPECT_EQ(skin->getSourceFile(), "skins/meadow/meadow.plist");
    EXPECT_EQ(linesWith({"meadow"}), 0) << "the good skin loads without a content error";

    // Must hold before the loop, which indexes both the loaded backgrounds and kBackgrounds with 0
    // and 1.
    ASSERT_EQ(skin->getBackgrounds().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Adds the background's id to failures raised inside expectBackground, where both rounds
        // report the same lines.
        SCOPED_TRACE(kBackgrounds[i].id);
        expectBackground(skin->getBackgrounds()[i], kBackgrounds[i]);
    }
}

TEST_F(DataProviderTest, CandySetsHoldTheirKeysAndTheirRemoveEffects) {
    const GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    ASSERT_EQ(skin->getCellSets().size(), 2u);

    // Sets are reached by position, so "fruits" has to stay before "sweets" in the skin file.
    const CellsSet* fruits = skin->getCellSets()[0];
    EXPECT_EQ(fruits->getIdentifier(), "fruits");
    EXPECT_EQ(fruits->getCellRemoveEffectFile(), "effects/crumbs.plist");
    EXPECT_EQ(fruits->getSpriteSheetFile(), "candies/fruits.plist");
    EXPECT_EQ(fruits->getSpriteFrameFormat(), "fruit_%02d_of_%d.png");
    EXPECT_EQ(fruits->getCellType(), "sprite");
    EXPECT_EQ(fruits->getCellsCount(), 12);
    EXPECT_EQ(fruits->getCellSize(), engine::Size(64, 72));
    // The remove effect is a separate file named by the set. Finding its entries here shows that
    // the store has read that file too and not merely kept its name.
    const engine::ValueMap& crumbs = fruits->getCellRemoveEffectDictionary();
    EXPECT_EQ(crumbs.size(), 5u);
    EXPECT_EQ(crumbs.at("maxParticles").asInt(), 40);
    EXPECT_DOUBLE_EQ(crumbs.at("duration").asDouble(), 0.4);
    EXPECT_EQ(crumbs.at("textureFileName").asString(), "crumb.png");

    const CellsSet* sweets = skin->getCellSets()[1];
    EXPECT_EQ(sweets->getIdentifier(), "sweets");
    EXPECT_EQ(sweets->getCellRemoveEffectFile(), "effects/sparkles.plist");
    EXPECT_EQ(sweets->getSpriteSheetFile(), "candies/sweets.plist");
    EXPECT_EQ(sweets->getSpriteFrameFormat(), "sweet%d.png");
    EXPECT_EQ(sweets->getCellType(), "animated");
    EXPECT_EQ(sweets->getCellsCount(), 8);
    EXPECT_EQ(sweets->getCellSize(), engine::Size(56, 56));
    const engine::ValueMap& sparkles = sweets->getCellRemoveEffectDictionary();
    EXPECT_EQ(sparkles.at("maxParticles").asInt(), 25);
    EXPECT_DOUBLE_EQ(sparkles.at("gravityy").asDouble(), -120.5);
    EXPECT_EQ(sparkles.at("emitterType").asInt(), 1);

    // The format receives the index first and the set's cell count second: "fruit_%02d_of_%d.png"
    // with 5 and 12 gives "fruit_05_of_12.png". The format of "sweets" has one placeholder and so
    // shows the index alone.
    EXPECT_EQ(fruits->getCellSpriteFrameName(5), "fruit_05_of_12.png");
    EXPECT_EQ(sweets->getCellSpriteFrameName(7), "sweet7.png");
    // With a count of 8, index 7 is the last one that has a picture. Index 8 gives an empty name
    // instead of a name for a frame outside the set.
    EXPECT_EQ(sweets->getCellSpriteFrameName(8), "");
}

TEST_F(DataProviderTest, ShapesReadTheirLayoutsWhateverTheLineEndings) {
    const GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    ASSERT_EQ(skin->getShapes().size(), 3u);

    struct ShapeCase {
        const char* id;
        const char* csv;
        int32_t usedCount;
        IntegerSize size;
        uint32_t cellsCount;
        FieldShape::Layout data;
    };
    // Same order as the shapes in the skin, since the loop pairs them by index. Sizes are width,
    // then height, and the cell count covers marked squares only: "ring" is 4 by 3 with two holes,
    // so 12 - 2 = 10, and "comb" has 5 + 2 + 3 = 10.
    const ShapeCase cases[] = {
        {"stairs", "shapes/stairs.csv", 2, {3, 2}, 4, {{0, 1, 1}, {1, 1, 0}}},
        {"ring", "shapes/ring.csv", 4, {4, 3}, 10, {{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}}},
        {"comb",
         "shapes/comb.csv",
         3,
         {5, 3},
         10,
         {{1, 1, 1, 1, 1}, {1, 0, 1, 0, 0}, {1, 0, 1, 0, 1}}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ShapeCase& c = cases[i];
        const FieldShape* shape = skin->getShapes()[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(shape->getIdentifier(), c.id);
        EXPECT_EQ(shape->getCSVFilePath(), c.csv);
        EXPECT_EQ(shape->getUsedCellsCount(), c.usedCount);
        EXPECT_EQ(shape->getSize(), c.size);
        EXPECT_EQ(shape->getCellsCount(), c.cellsCount);
        EXPECT_EQ(shape->getData(), c.data);
    }
}

TEST_F(DataProviderTest, LoadsOnceUntilDestroyed) {
    // Both pointers are kept to compare identity: a second getInstance() must return the same
    // store and the same skin object, not an equal copy loaded again.
    DataProvider* first = DataProvider::getInstance();
    const GameSkin* skin = first->getGameSkins().at(0);
    EXPECT_EQ(DataProvider::getInstance(), first);
    EXPECT_EQ(DataProvider::getInstance()->getGameSkins().at(0), skin);

    // Records outlive the pool drain: the store holds counted references.
    engine::AutoreleasePool::getInstance()->clear();
    // Exactly 1 after the drain means that no temporary reference is left over, so the skin lives
    // just as long as the store holds it.
    EXPECT_EQ(skin->getReferenceCount(), 1u);

    // `first` and `skin` must not be used from here on, as the store's reference was the last one.
    DataProvider::destroyInstance();
    // The temporary folder holds no skins. An empty result therefore proves that the store was
    // loaded anew and did not hand out its earlier records.
    files->setSearchPaths({dir.path()});
    EXPECT_TRUE(DataProvider::getInstance()->getGameSkins().empty());
}

TEST_F(DataProviderTest, AMissingListOfSkinsLeavesTheStoreEmpty) {
    // Has to come before getInstance(), which would otherwise load the committed skins.
    files->setSearchPaths({dir.path()});
    EXPECT_TRUE(DataProvider::getInstance()->getGameSkins().empty());
    EXPECT_EQ(linesWith({"skins/skins.plist"}), 2) << "not found, and names no skin";
}

TEST_F(DataProviderTest, SkinsThatCannotBeReadAreLeftOutAndTheOthersLoad) {
    // The list in the temporary folder comes first in the search paths and hides the
    // committed one; "meadow" is still found in the test content.
    files_test::writeFile(dir / "skins/skins.plist",
                          "<plist><array><string>nowhere</string><integer>3</integer>"
                          "<string>garbled</string><string>meadow</string></array></plist>");
    // The text stops after a key, with its dict and plist still open, so the file is found but
    // cannot be parsed. "nowhere" covers the other case, a listed skin that has no file at all.
    files_test::writeFile(dir / "skins/garbled/garbled.plist", "<plist><dict><key>id</key>");
    files->setSearchPaths({dir.path(), content_test::testDataFolder()});

    const engine::Vector<GameSkin*>& skins = DataProvider::getInstance()->getGameSkins();
    // Of the four list entries, three are unusable, and a bad one must not stop the entries after
    // it: "meadow" is the last in the list.
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0]->getIdentifier(), "meadow");
    EXPECT_EQ(linesWith({"skin \"nowhere\"", "skins/nowhere/nowhere.plist", "refused"}), 1);
    EXPECT_EQ(linesWith({"skin \"garbled\"", "refused"}), 1);
    // Entries are counted from zero: "nowhere" is entry 0 and the integer 3 is entry 1. The number
    // is refused as an entry and not turned into a skin called "3".
    EXPECT_EQ(linesWith({"skins/skins.plist", "entry 1", "not a skin name"}), 1);
}

}  // namespace
}  // namespace crumbleton
