// Content records built from dictionaries: refused records, skin lookups and candy frame names.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/CellsSet.h"
#include "content/FieldBackground.h"
#include "content/FieldShape.h"
#include "content/GameSkin.h"
#include "engine/base/RefPtr.h"

namespace crumbleton {
namespace {

using content_test::ContentFixture;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Given as the origin of every dictionary and expected back in the log lines. The dictionaries
// themselves are built in memory.
constexpr const char* kSource = "skins/test/test.plist";

Value point(float x, float y) {
    return Value(ValueMap{{"x", Value(x)}, {"y", Value(y)}});
}

// A complete background entry; tests take a copy and spoil one key. With "rows-count" 0 the board
// needs a positive extent both ways, which 10 to 300 and 20 to 400 provide, so changing either
// corner can make the entry refused.
ValueMap backgroundEntry(const std::string& id) {
    ValueMap panel;
    // Every position of the panel is required, but its value is not checked here, so all share one
    // point.
    for (const char* key : {"scores-icon-pos", "scores-label-pos", "scores-label-ap",
                            "time-icon-pos", "time-label-pos", "time-label-ap", "music-button-pos",
                            "hint-button-pos", "menu-button-pos"}) {
        panel[key] = point(1, 2);
    }
    ValueMap line;
    // These keys have to match the loader's letter for letter, "right-botom-image" included,
    // because a record lacking one of them is refused.
    for (const char* key : {"horizontal-image", "vertical-image", "right-top-image",
                            "right-botom-image", "left-top-image", "left-bottom-image"}) {
        line[key] = Value(std::string(key) + ".png");
    }
    return {{"id", Value(id)},
            {"type", Value("plain")},
            {"image", Value("bg.png")},
            {"cell-background", Value("cell.png")},
            {"min-cell-position", point(10, 20)},
            {"max-cell-position", point(300, 400)},
            {"row-height", Value(32.0)},
            {"rows-count", Value(0)},
            {"preview-rect",
             Value(ValueMap{{"x", Value(1)}, {"y", Value(2)}, {"w", Value(3)}, {"h", Value(4)}})},
            {"cell-alignment-mode", Value("bottom")},
            {"panel-layout", Value(panel)},
            {"line", Value(line)}};
}

// The frame format takes the picture's index and then the count, so a count of 12 asks for
// candy_0_of_12.png up to candy_11_of_12.png. The sheet in the meadow folder has to hold all of
// them, or the set is refused.
ValueMap cellsEntry(const std::string& id) {
    return {{"id", Value(id)},
            {"remove-effect-file", Value("effects/crumbs.plist")},
            {"spritesheet-file", Value("candies.plist")},
            {"sprite-frame-format", Value("candy_%d_of_%d.png")},
            {"type", Value("sprite")},
            {"count", Value(12)},
            {"cell-size", Value(ValueMap{{"w", Value(64)}, {"h", Value(64)}})}};
}

// A "used-count" of 2 is well within the 12 pictures of the candy sets above, so a skin keeps this
// shape unless a test raises the number.
ValueMap shapeEntry(const std::string& id) {
    return {{"id", Value(id)}, {"csv", Value("shapes/stairs.csv")}, {"used-count", Value(2)}};
}

// The committed good skin's folder, which holds the effect and layout files named above.
std::string meadowFolder() {
    // The closing slash matters, because paths are formed by plain joining of folder and relative
    // name.
    return content_test::testDataFolder() + "skins/meadow/";
}

// Tests rely on the order and the identifiers: the background "a" stands at positions 0 and 2, the
// two candy sets differ only in the case of a letter, and the shapes are stairs, ring and comb at
// 0, 1 and 2.
ValueMap skinDictionary() {
    return {
        {"id", Value("test")},
        {"backgrounds", Value(ValueVector{Value(backgroundEntry("a")), Value(backgroundEntry("b")),
                                          Value(backgroundEntry("a"))})},
        {"cells", Value(ValueVector{Value(cellsEntry("fruits")), Value(cellsEntry("Fruits"))})},
        {"shapes", Value(ValueVector{Value(shapeEntry("stairs")), Value(shapeEntry("ring")),
                                     Value(shapeEntry("comb"))})}};
}

// Removes the entry at `path` ("a/b/c": key c of dictionary b of dictionary a).
void eraseKey(ValueMap& dictionary, const std::string& path) {
    std::vector<std::string> keys;
    std::stringstream stream(path);
    for (std::string key; std::getline(stream, key, '/');) {
        keys.push_back(key);
    }
    // The walk stops at the dictionary that holds the last key. For "preview-rect/w" it takes one
    // step, into "preview-rect", and "w" is erased there. It goes by pointer so that the caller's
    // dictionary is changed and not a copy.
    ValueMap* current = &dictionary;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        current = &current->at(keys[i]).asValueMap();
    }
    // A path that names nothing would leave the entry complete and the test without meaning. A
    // fatal assertion leaves only this helper, so the calling test still runs on, but it is marked
    // as failed.
    ASSERT_EQ(current->erase(keys.back()), 1u) << path;
}

// The kind selects both the entry and the factory and is expected in the log line; the path has
// the form eraseKey() takes.
struct MissingKeyCase {
    const char* kind;
    const char* path;
};

// Creates a record of `kind` from `entry` as the skin loader does; null when refused.
engine::Ref* createRecord(const std::string& kind, const ValueMap& entry) {
    // The names compared here must stay the same as in entryOf(), or an entry of one kind would go
    // to the factory of another.
    if (kind == "FieldBackground") {
        return FieldBackground::createWithDictionary(entry, kSource);
    }
    if (kind == "CellsSet") {
        return CellsSet::createWithDictionary(entry, meadowFolder(), kSource);
    }
    if (kind == "FieldShape") {
        return FieldShape::createWithDictionary(entry, meadowFolder(), kSource);
    }
    // Every other name ends up here, so a mistyped kind in a case table is built as a skin.
    return GameSkin::createWithDictionary(entry, meadowFolder(), kSource);
}

// Returns a new dictionary on each call, so a test can spoil its copy without affecting the next
// one.
ValueMap entryOf(const std::string& kind) {
    if (kind == "FieldBackground") {
        return backgroundEntry("a");
    }
    if (kind == "CellsSet") {
        return cellsEntry("fruits");
    }
    if (kind == "FieldShape") {
        return shapeEntry("stairs");
    }
    return skinDictionary();
}

// Joins the content fixture with the parameter, so each key is a test of its own with its own
// set-up.
class MissingKeyTest : public ContentFixture,
                       public ::testing::WithParamInterface<MissingKeyCase> {};

TEST_P(MissingKeyTest, RefusesTheRecordWithALogLineNamingFileAndKey) {
    const MissingKeyCase& c = GetParam();
    // Loading the untouched entry first proves that the refusal below comes from the erased key
    // and not from a broken sample.
    ASSERT_NE(createRecord(c.kind, entryOf(c.kind)), nullptr) << "the complete entry loads";
    // Drops whatever the successful load logged, so the counts below cover the refused record
    // alone.
    files_test::LogCapture::lines().clear();

    ValueMap entry = entryOf(c.kind);
    eraseKey(entry, c.path);
    EXPECT_EQ(createRecord(c.kind, entry), nullptr);
    // The quotes are part of the search: "cell-size" in quotes does not match a line about
    // "cell-size/h". A nested key is expected with its full path.
    const std::string key = "\"" + std::string(c.path) + "\"";
    EXPECT_EQ(linesWith({kSource, c.kind, key, "missing"}), 1);
    // One line in total: a missing key must not bring further messages in its wake.
    EXPECT_EQ(files_test::LogCapture::lines().size(), 1u);
}

// A path without a slash removes a whole entry, a nested dictionary included; a path with one
// removes a single member and leaves its dictionary in place. A key that becomes required belongs
// here and in the sample entry of its kind.
const MissingKeyCase kMissingKeys[] = {
    {"GameSkin", "id"},
    {"GameSkin", "backgrounds"},
    {"GameSkin", "cells"},
    {"GameSkin", "shapes"},
    {"FieldBackground", "id"},
    {"FieldBackground", "type"},
    {"FieldBackground", "image"},
    {"FieldBackground", "cell-background"},
    {"FieldBackground", "min-cell-position"},
    {"FieldBackground", "min-cell-position/x"},
    {"FieldBackground", "max-cell-position/y"},
    {"FieldBackground", "row-height"},
    {"FieldBackground", "rows-count"},
    {"FieldBackground", "preview-rect"},
    {"FieldBackground", "preview-rect/w"},
    {"FieldBackground", "preview-rect/h"},
    {"FieldBackground", "cell-alignment-mode"},
    {"FieldBackground", "panel-layout"},
    {"FieldBackground", "panel-layout/scores-icon-pos"},
    {"FieldBackground", "panel-layout/time-label-ap/y"},
    {"FieldBackground", "panel-layout/menu-button-pos"},
    {"FieldBackground", "line"},
    {"FieldBackground", "line/right-botom-image"},
    {"FieldBackground", "line/left-bottom-image"},
    {"CellsSet", "id"},
    {"CellsSet", "remove-effect-file"},
    {"CellsSet", "spritesheet-file"},
    {"CellsSet", "sprite-frame-format"},
    {"CellsSet", "type"},
    {"CellsSet", "count"},
    {"CellsSet", "cell-size"},
    {"CellsSet", "cell-size/h"},
    {"FieldShape", "id"},
    {"FieldShape", "csv"},
    {"FieldShape", "used-count"},
};

INSTANTIATE_TEST_SUITE_P(Keys, MissingKeyTest, ::testing::ValuesIn(kMissingKeys),
                         [](const auto& testInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "preview-rect/w" becomes FieldBackground_preview_rect_w.
                             // Names must also be unique, and two paths of one kind that differ
                             // only in punctuation would collide.
                             std::string name = std::string(testInfo.param.kind) + "_";
                             for (const char* p = testInfo.param.path; *p != '\0'; ++p) {
                                 // The cast is needed because isalnum() is undefined for negative
                                 // values, which a plain char can have.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Replaces the entry at `path` ("a/b/c": key c of dictionary b of dictionary a) with `value`.
void setKey(ValueMap& dictionary, const std::string& path, const Value& value) {
    std::vector<std::string> keys;
    std::stringstream stream(path);
    for (std::string key; std::getline(stream, key, '/');) {
        keys.push_back(key);
    }
    // Same walk as in eraseKey(): it ends at the dictionary that holds the last key.
    ValueMap* current = &dictionary;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        current = &current->at(keys[i]).asValueMap();
    }
    // The assignment below would quietly add an unknown key, and the record would then be judged
    // without the bad value ever being read. The key must therefore exist already.
    ASSERT_EQ(current->count(keys.back()), 1u) << path;
    (*current)[keys.back()] = value;
}

// One value that has to be refused. The key named in the log can be longer than the path:
// replacing all of "max-cell-position" is reported as "max-cell-position/x" or
// "max-cell-position/y".
struct BadValueCase {
    const char* kind;
    const char* path;
    Value value;
    const char* named;  // the key the log line names
};

// GoogleTest prints the parameter with this when a case fails; without it the output would be the
// raw bytes of the struct. It has to stay in the namespace of the struct to be found.
std::ostream& operator<<(std::ostream& out, const BadValueCase& c) {
    return out << c.kind << " " << c.path << " = " << c.value.getDescription();
}

class BadValueTest : public ContentFixture, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, RefusesTheRecordWithOneLogLineNamingTheKey) {
    // The untouched entry is not loaded first here; MissingKeyTest already shows that it is
    // accepted.
    const BadValueCase& c = GetParam();
    ValueMap entry = entryOf(c.kind);
    setKey(entry, c.path, c.value);
    EXPECT_EQ(createRecord(c.kind, entry), nullptr) << c.value.getDescription();
    EXPECT_EQ(linesWith({kSource, c.kind, std::string("\"") + c.named + "\""}), 1)
        << c.value.getDescription();
    // The log is not cleared in this test, so the single line is everything logged since the test
    // began.
    EXPECT_EQ(files_test::LogCapture::lines().size(), 1u) << c.value.getDescription();
}

// Text is refused unless all of it is a number, so "12 pictures" does not count as 12, and true
// does not count as 1. In the last group the first corner is (10, 20). The point (10, 20) fails in
// both directions but only x is reported, so x is checked first; (300, 20) passes x and fails y;
// an x of 5 lies before 10.
const BadValueCase kBadValues[] = {
    // Mistyped values.
    {"CellsSet", "count", Value("twelve"), "count"},
    {"CellsSet", "count", Value("12 pictures"), "count"},
    {"CellsSet", "count", Value(""), "count"},
    {"CellsSet", "count", Value(true), "count"},
    {"CellsSet", "count", Value(ValueVector{Value(12)}), "count"},
    {"CellsSet", "count", Value(12.5), "count"},
    {"CellsSet", "id", Value(7), "id"},
    {"CellsSet", "sprite-frame-format", Value(ValueMap{}), "sprite-frame-format"},
    {"CellsSet", "cell-size/w", Value("wide"), "cell-size/w"},
    {"FieldShape", "used-count", Value("six"), "used-count"},
    {"FieldShape", "csv", Value(3), "csv"},
    {"FieldBackground", "rows-count", Value("ten"), "rows-count"},
    {"FieldBackground", "row-height", Value("tall"), "row-height"},
    {"FieldBackground", "min-cell-position/x", Value("left"), "min-cell-position/x"},
    {"FieldBackground", "line/vertical-image", Value(1), "line/vertical-image"},
    {"FieldBackground", "cell-alignment-mode", Value(1), "cell-alignment-mode"},
    // Values out of range.
    {"CellsSet", "count", Value(0), "count"},
    {"CellsSet", "count", Value(-4), "count"},
    {"CellsSet", "count", Value(2147483647), "count"},
    {"CellsSet", "cell-size/h", Value(-64), "cell-size/h"},
    {"FieldShape", "used-count", Value(0), "used-count"},
    {"FieldShape", "used-count", Value(2147483647), "used-count"},
    {"FieldShape", "used-count", Value(1e10), "used-count"},
    {"FieldBackground", "rows-count", Value(2000000000), "rows-count"},
    {"FieldBackground", "rows-count", Value(-2000000000), "rows-count"},
    {"FieldBackground", "rows-count", Value(std::numeric_limits<int>::min()), "rows-count"},
    {"FieldBackground", "rows-count", Value(65), "rows-count"},
    {"FieldBackground", "row-height", Value(std::nan("")), "row-height"},
    {"FieldBackground", "row-height", Value(1e30), "row-height"},
    {"FieldBackground", "row-height", Value(-32.0), "row-height"},
    {"FieldBackground", "min-cell-position/y", Value(std::numeric_limits<double>::infinity()),
     "min-cell-position/y"},
    {"FieldBackground", "preview-rect/w", Value(-1), "preview-rect/w"},
    {"FieldBackground", "panel-layout/hint-button-pos/x", Value(-1e9),
     "panel-layout/hint-button-pos/x"},
    // The board would have no extent: the last square on (or before) the first.
    {"FieldBackground", "max-cell-position", point(10, 20), "max-cell-position/x"},
    {"FieldBackground", "max-cell-position", point(300, 20), "max-cell-position/y"},
    {"FieldBackground", "max-cell-position/x", Value(5), "max-cell-position/x"},
};

INSTANTIATE_TEST_SUITE_P(Values, BadValueTest, ::testing::ValuesIn(kBadValues),
                         [](const auto& testInfo) {
                             // Several cases share one path, so the index is added to keep the
                             // names unique: the first case becomes CellsSet_count_0, the second
                             // CellsSet_count_1.
                             std::string name = std::string(testInfo.param.kind) + "_" +
                                                testInfo.param.path + "_" +
                                                std::to_string(testInfo.index);
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

class ContentRecordsTest : public ContentFixture {};

TEST_F(ContentRecordsTest, NumbersWrittenAsTextOrWholeRealsAreRead) {
    engine::RefPtr<CellsSet> set;
    // Surrounding white space, a plus sign and a fraction of zero are all accepted for a whole
    // number. The refused neighbours, such as 12.5 and "12 pictures", are in kBadValues.
    for (const Value& count :
         {Value("12"), Value(" 12\n"), Value("+12"), Value(12.0), Value("12.0"), Value(12.0f)}) {
        ValueMap entry = cellsEntry("fruits");
        entry["count"] = count;
        set = CellsSet::createWithDictionary(entry, meadowFolder(), kSource);
        ASSERT_TRUE(set) << count.getDescription();
        EXPECT_EQ(set->getCellsCount(), 12) << count.getDescription();
    }
    ValueMap background = backgroundEntry("a");
    background["row-height"] = Value("32.5");
    background["rows-count"] = Value("8");
    setKey(background, "min-cell-position/x", Value("-10"));
    engine::RefPtr<FieldBackground> read =
        FieldBackground::createWithDictionary(background, kSource);
    ASSERT_TRUE(read);
    // 32.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(read->getRowHeight(), 32.5f);
    EXPECT_EQ(read->getRowsCount(), 8);
    EXPECT_EQ(read->getMinCellPosition().x, -10.0f);
    // A background drawn for a fixed number of rows steps by its row height, so only the
    // horizontal span must be positive.
    setKey(background, "max-cell-position/y", Value(20));
    // Both corners now have y 20. That is accepted because "rows-count" is 8 here; with the
    // sample's 0 the same corners are refused, as kBadValues shows.
    EXPECT_TRUE(FieldBackground::createWithDictionary(background, kSource));
    // Covers every record made in this test: reading a number from text is not worth even a
    // warning.
    EXPECT_TRUE(files_test::LogCapture::lines().empty());
}

TEST_F(ContentRecordsTest, ACandySetWhoseSheetCannotLoadIsRefused) {
    // A named change to a good entry and a piece of text that the refusal must mention.
    struct SheetCase {
        const char* name;
        std::function<void(ValueMap&)> change;
        const char* logged;
    };
    // The cases go from the file to its contents: no such sheet, a file that is no dictionary, a
    // dictionary that names no texture, and then sheets whose frames do not fit the format. The
    // frame reported is the first one not found, which is candy_0.png when no name fits.
    const SheetCase cases[] = {
        {"missing sheet", [](ValueMap& e) { e["spritesheet-file"] = Value("none.plist"); },
         "none.plist"},
        {"sheet not a dictionary",
         [](ValueMap& e) { e["spritesheet-file"] = Value("shapes/stairs.csv"); }, "stairs.csv"},
        {"sheet without its texture",
         [](ValueMap& e) { e["spritesheet-file"] = Value("effects/crumbs.plist"); },
         "crumbs.plist"},
        {"more pictures than frames",
         [](ValueMap& e) {
             // Raising the count alone would also change the second number in each name, and
             // already picture 0 would be missing. With "of_12" fixed in the format, pictures 0 to
             // 11 are found and only candy_12_of_12.png is not.
             e["count"] = Value(13);
             e["sprite-frame-format"] = Value("candy_%d_of_12.png");
         },
         "candy_12_of_12.png"},
        {"frames named otherwise",
         [](ValueMap& e) { e["sprite-frame-format"] = Value("candy_%d.png"); }, "candy_0.png"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        files_test::LogCapture::lines().clear();
        ValueMap entry = cellsEntry("fruits");
        c.change(entry);
        EXPECT_EQ(CellsSet::createWithDictionary(entry, meadowFolder(), kSource), nullptr);
        // Only lines that mention the record and the culprit are counted, so other messages about
        // the same file do not fail the test.
        EXPECT_EQ(linesWith({kSource, "CellsSet \"fruits\"", c.logged}), 1);
    }
}

TEST_F(ContentRecordsTest, AShapeNoCandySetHasPicturesForIsLeftOut) {
    ValueMap dictionary = skinDictionary();
    // A reference into the dictionary, so the changes below, and those in the loop further down,
    // reach the skin built from it.
    ValueVector& shapes = dictionary["shapes"].asValueVector();
    shapes[0].asValueMap()["used-count"] = Value(100);
    shapes[2].asValueMap()["used-count"] = Value(12);  // as many as the largest set has
    engine::RefPtr<GameSkin> skin =
        GameSkin::createWithDictionary(dictionary, meadowFolder(), kSource);
    ASSERT_TRUE(skin);
    // A shape that is left out leaves no gap: "ring" moves from position 1 to 0 and "comb" from 2
    // to 1.
    ASSERT_EQ(skin->getShapes().size(), 2u);
    EXPECT_EQ(skin->getShapes()[0]->getIdentifier(), "ring");
    EXPECT_EQ(skin->getShapes()[1]->getIdentifier(), "comb");
    EXPECT_EQ(linesWith({kSource, "GameSkin \"test\"", "\"stairs\"", "100"}), 1);
    EXPECT_EQ(files_test::LogCapture::lines().size(), 1u);

    // With every shape left out the skin has nothing to play.
    for (Value& shape : shapes) {
        // 13 is the smallest number that the 12 pictures cannot serve; 12 was still accepted
        // above.
        shape.asValueMap()["used-count"] = Value(13);
    }
    EXPECT_EQ(GameSkin::createWithDictionary(dictionary, meadowFolder(), kSource), nullptr);
}

TEST_F(ContentRecordsTest, EntriesOfAnotherKindAreContentErrors) {
    // An entry whose value is of the wrong kind, and the words the log must use for it.
    struct KindCase {
        const char* kind;
        const char* key;
        Value value;
        const char* expected;
    };
    // Nothing is converted between kinds: "10,20" is not read as a point, 64 not as a square size,
    // and an empty array or dictionary does not pass for the other.
    const KindCase cases[] = {
        {"FieldBackground", "min-cell-position", Value("10,20"), "does not hold a dictionary"},
        {"FieldBackground", "line", Value(ValueVector{}), "does not hold a dictionary"},
        {"CellsSet", "cell-size", Value(64), "does not hold a dictionary"},
        {"GameSkin", "shapes", Value(ValueMap{}), "does not hold an array"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        files_test::LogCapture::lines().clear();
        ValueMap entry = entryOf(c.kind);
        // The key is used as it stands, without splitting at slashes, so the cases can name only
        // top-level entries.
        entry[c.key] = c.value;
        EXPECT_EQ(createRecord(c.kind, entry), nullptr);
        EXPECT_EQ(linesWith({kSource, std::string("\"") + c.key + "\"", c.expected}), 1);
    }
}

TEST_F(ContentRecordsTest, ASkinLeavesOutRefusedEntriesAndKeepsTheRest) {
    ValueMap dictionary = skinDictionary();
    // After the changes below the list holds stairs, ring without its count, comb, a text and a
    // shape whose layout file does not exist. Only positions 0 and 2 are usable.
    ValueVector& shapes = dictionary["shapes"].asValueVector();
    shapes[1].asValueMap().erase("used-count");
    shapes.emplace_back("not a dictionary");
    ValueMap missingLayout = shapeEntry("lost");
    missingLayout["csv"] = Value("shapes/none.csv");
    shapes.emplace_back(missingLayout);

    engine::RefPtr<GameSkin> skin =
        GameSkin::createWithDictionary(dictionary, meadowFolder(), kSource);
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->getShapes().size(), 2u);
    EXPECT_EQ(skin->getShapes()[0]->getIdentifier(), "stairs");
    EXPECT_EQ(skin->getShapes()[1]->getIdentifier(), "comb");
    EXPECT_EQ(linesWith({kSource, "FieldShape \"ring\"", "\"used-count\"", "missing"}), 1);
    // The number is the position in the dictionary's array, counted from 0 and including refused
    // entries, so it can differ from the index in getShapes(). A refused record is logged twice:
    // once by the record with the reason and once by the skin with the position.
    EXPECT_EQ(linesWith({kSource, "entry 1 of \"shapes\" is refused"}), 1);
    EXPECT_EQ(linesWith({kSource, "entry 3 of \"shapes\" is not a dictionary"}), 1);
    EXPECT_EQ(linesWith({"shapes/none.csv", "not found"}), 1);
    EXPECT_EQ(linesWith({kSource, "entry 4 of \"shapes\" is refused"}), 1);
}

TEST_F(ContentRecordsTest, ASkinWithoutAnyUsableEntryOfAKindIsRefused) {
    for (const char* key : {"backgrounds", "cells", "shapes"}) {
        SCOPED_TRACE(key);
        files_test::LogCapture::lines().clear();
        ValueMap dictionary = skinDictionary();
        // The list is not empty, but its only entry has nothing except an identifier and is
        // refused, which leaves the skin without a record of that kind.
        dictionary[key] = Value(ValueVector{Value(ValueMap{{"id", Value("broken")}})});
        EXPECT_EQ(GameSkin::createWithDictionary(dictionary, meadowFolder(), kSource), nullptr);
        EXPECT_EQ(linesWith({kSource, "GameSkin \"test\"", "no usable"}), 1);
    }
}

TEST_F(ContentRecordsTest, ACandySetWithoutItsRemoveEffectIsRefused) {
    // The second path climbs out of the skin's folder. It must be refused with the same message as
    // a file that does not exist.
    for (const char* effect : {"effects/none.plist", "../../skins.plist"}) {
        SCOPED_TRACE(effect);
        files_test::LogCapture::lines().clear();
        ValueMap entry = cellsEntry("fruits");
        entry["remove-effect-file"] = Value(effect);
        EXPECT_EQ(CellsSet::createWithDictionary(entry, meadowFolder(), kSource), nullptr);
        EXPECT_EQ(linesWith({kSource, "CellsSet \"fruits\"", effect, "not a dictionary"}), 1);
    }
}

TEST_F(ContentRecordsTest, SkinLookupsFindTheFirstExactIdentifier) {
    engine::RefPtr<GameSkin> skin =
        GameSkin::createWithDictionary(skinDictionary(), meadowFolder(), kSource);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getBasePath(), meadowFolder());
    EXPECT_EQ(skin->bundlePathFromRelativePath("candies/fruits.plist"),
              meadowFolder() + "candies/fruits.plist");
    EXPECT_EQ(skin->bundlePathFromRelativePath(""), meadowFolder());
    // Only paths built from now on change. The records are already loaded, and the lookups below
    // still find them.
    skin->setBasePath("skins/other/");
    EXPECT_EQ(skin->bundlePathFromRelativePath("a.png"), "skins/other/a.png");

    // Holding the lookup as a function lets three differently named methods share one table.
    struct LookupCase {
        std::function<int(const std::string&)> lookup;
        const char* identifier;
        int index;
    };
    // "a" stands at 0 and 2 and the first one wins. The comparison is exact: case counts, "fruit"
    // does not match as the start of "fruits", and the space in "ring " is not trimmed. Without a
    // match the index is -1.
    const LookupCase cases[] = {
        {[&](const std::string& id) { return skin->indexOfBackgroundWithIdentifier(id); }, "a", 0},
        {[&](const std::string& id) { return skin->indexOfBackgroundWithIdentifier(id); }, "b", 1},
        {[&](const std::string& id) { return skin->indexOfBackgroundWithIdentifier(id); }, "c", -1},
        {[&](const std::string& id) { return skin->indexOfCellsSetWithIdentifier(id); }, "fruits",
         0},
        {[&](const std::string& id) { return skin->indexOfCellsSetWithIdentifier(id); }, "Fruits",
         1},
        {[&](const std::string& id) { return skin->indexOfCellsSetWithIdentifier(id); }, "fruit",
         -1},
        {[&](const std::string& id) { return skin->indexOfShapeWithIdentifier(id); }, "comb", 2},
        {[&](const std::string& id) { return skin->indexOfShapeWithIdentifier(id); }, "ring ", -1},
        {[&](const std::string& id) { return skin->indexOfShapeWithIdentifier(id); }, "", -1},
    };
    for (const LookupCase& c : cases) {
        EXPECT_EQ(c.lookup(c.identifier), c.index) << "\"" << c.identifier << "\"";
    }
}

TEST_F(ContentRecordsTest, CellAlignmentModeIsBottomOnlyForBottom) {
    // The modes as numbers: 1 is the bottom mode, 0 the centre mode (the default).
    const std::pair<const char*, int> cases[] = {
        {"bottom", 1},  {"center", 0},  {"", 0},        {"Bottom", 0},
        {"bottom ", 0}, {" bottom", 0}, {"bottomx", 0}, {"centre", 0},
    };
    // A text that is not known still gives a usable background in the centre mode. Only a value
    // that is not text, such as the number 1 in kBadValues, gets the record refused.
    for (const auto& [text, mode] : cases) {
        ValueMap entry = backgroundEntry("a");
        entry["cell-alignment-mode"] = Value(text);
        engine::RefPtr<FieldBackground> background =
            FieldBackground::createWithDictionary(entry, kSource);
        ASSERT_TRUE(background) << text;
        EXPECT_EQ(static_cast<int>(background->getCellAlignmentMode()), mode)
            << "\"" << text << "\"";
    }
    EXPECT_EQ(static_cast<int>(CellAlignmentMode::BOTTOM), 1);
    EXPECT_EQ(static_cast<int>(CellAlignmentMode::CENTER), 0);
}

TEST_F(ContentRecordsTest, FrameNamesExistOnlyForIndicesBelowTheCount) {
    engine::RefPtr<CellsSet> set =
        CellsSet::createWithDictionary(cellsEntry("fruits"), meadowFolder(), kSource);
    ASSERT_TRUE(set);
    // With 12 pictures the valid indices are 0 to 11. The cases take both ends and the nearest
    // index outside each.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "candy_0_of_12.png"},
        {5, "candy_5_of_12.png"},
        {11, "candy_11_of_12.png"},
        {12, ""},
        {13, ""},
        {-1, ""},
    };
    for (const auto& [index, name] : cases) {
        EXPECT_EQ(set->getCellSpriteFrameName(index), name) << index;
    }
    // The count is both the limit for the index and the second number in the name. The name is
    // only formatted and not looked up, since the sheet has no candy_2_of_3.png.
    set->setCellsCount(3);
    EXPECT_EQ(set->getCellSpriteFrameName(2), "candy_2_of_3.png");
    EXPECT_EQ(set->getCellSpriteFrameName(3), "");
}

TEST_F(ContentRecordsTest, FrameFormatsMayOnlyTakeTwoIntegers) {
    // Up to two integer conversions may appear, with flags, width and precision, and "%%" takes no
    // argument. Refused are other types such as %s, %n and %f, a length modifier as in %ld, a
    // third conversion, "*" because it takes an argument of its own, numbered arguments, and a
    // lone "%" at the end.
    const std::pair<const char*, bool> cases[] = {
        {"candy.png", true}, {"c%d.png", true}, {"c%02d_%3d.png", true}, {"c%-4.2x%X", true},
        {"100%% c%d", true}, {"c%u%o%%", true}, {"c%s.png", false},      {"c%n", false},
        {"c%d%d%d", false},  {"c%ld", false},   {"c%*d", false},         {"c%f", false},
        {"c%", false},       {"c%1$d", false},
    };
    for (const auto& [format, valid] : cases) {
        EXPECT_EQ(CellsSet::isValidFrameFormat(format), valid) << format;
        files_test::LogCapture::lines().clear();
        ValueMap entry = cellsEntry("fruits");
        entry["sprite-frame-format"] = Value(format);
        engine::RefPtr<CellsSet> set =
            CellsSet::createWithDictionary(entry, meadowFolder(), kSource);
        // A valid format passes the format check; the test sheet then lacks its frames.
        EXPECT_EQ(linesWith({kSource, "sprite-frame-format", format}), valid ? 0 : 1) << format;
        // Null is asserted only for refused formats. A valid one can fail as well, for want of
        // matching frames, so the log line above is what tells the two apart.
        if (!valid) {
            EXPECT_FALSE(set) << format;
        }
    }
    // Field widths are bounded, so a name never grows beyond a few hundred characters.
    for (const char* format : {"c%2147483647d", "c%100d", "c%.100d", "c%0999x"}) {
        // The limit holds for width and precision alike: 100 is refused in both places, while 99
        // is used successfully below. In "%0999x" the first 0 is a flag and the width is 999.
        EXPECT_FALSE(CellsSet::isValidFrameFormat(format)) << format;
    }
    // One character over the limit, with no conversion in it, so the length alone is the reason
    // for refusal.
    EXPECT_FALSE(
        CellsSet::isValidFrameFormat(std::string(CellsSet::kMaxFrameFormatLength + 1, 'c')));
    engine::RefPtr<CellsSet> wide =
        CellsSet::createWithDictionary(cellsEntry("fruits"), meadowFolder(), kSource);
    ASSERT_TRUE(wide);
    // The two conversions take 8 characters, so the format is 2 short of the length limit, while
    // each number is padded to 99. This gives a name close to the longest a valid format can
    // produce.
    wide->setSpriteFrameFormat(std::string(CellsSet::kMaxFrameFormatLength - 10, 'c') + "%99d%99d");
    const std::string name = wide->getCellSpriteFrameName(3);
    EXPECT_EQ(name.size(), CellsSet::kMaxFrameFormatLength - 10 + 99 + 99);
    // Ties the two constants together: raising the format length or the widest field without
    // raising the name length would fail here.
    EXPECT_LT(name.size(), CellsSet::kMaxFrameNameLength);
    // The setter takes any text; the check is made when a name is asked for, and index 3 is in
    // range, so the missing name is due to the format.
    wide->setSpriteFrameFormat("c%2147483647d");
    EXPECT_EQ(wide->getCellSpriteFrameName(3), "");

    // A format replaced after loading is checked again before it is filled.
    engine::RefPtr<CellsSet> set =
        CellsSet::createWithDictionary(cellsEntry("fruits"), meadowFolder(), kSource);
    ASSERT_TRUE(set);
    // Filling this format would make the two integers be read as pointers to text, so it must be
    // turned down before any formatting takes place.
    set->setSpriteFrameFormat("%s%s");
    EXPECT_EQ(set->getCellSpriteFrameName(1), "");
    EXPECT_EQ(linesWith({"sprite-frame-format", "%s%s"}), 1);
}

}  // namespace
}  // namespace crumbleton
