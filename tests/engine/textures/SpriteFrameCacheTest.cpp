/*
 * Checks how sprite sheets become named frames and how those frames leave the cache again. Tests
 * write a property list and a fake picture to the test directory, load the sheet through the frame
 * cache, then look frames up by name and compare their geometry and texture. The frame cache draws
 * its pictures from the texture cache, and it keeps a record of loaded sheets that decides whether
 * a file is read again. Tests that rewrite a sheet under the same name therefore have to remove
 * frames first, or they would see the old ones. Failures are checked through the captured log as
 * well as the return value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TexturesTestSupport.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;
using files_test::LogCapture;
using texturestest::FakeImageCodec;

// A frame entry in format 2.
ValueMap entry2(const std::string& frame, const std::string& offset = "{0,0}",
                bool rotated = false, const std::string& sourceSize = "") {
    // The sourceSize key is added only when the caller gives a size, so an entry can also stand
    // for a frame whose sheet says nothing about trimming.
    ValueMap entry{{"frame", Value(frame)}, {"offset", Value(offset)}, {"rotated", Value(rotated)}};
    if (!sourceSize.empty()) {
        entry["sourceSize"] = Value(sourceSize);
    }
    return entry;
}

// Puts sheets on disk but leaves loading them to the test, so that a test can rewrite a file
// between two loads.
class SpriteFrameCacheTest : public texturestest::TexturesTest {
protected:
    // Writes a sheet property list with `frames`, the metadata format and extra metadata keys.
    void writeSheet(const std::string& relative, const ValueMap& frameEntries, int format = 2,
                    ValueMap metadata = {}) {
        // The metadata map is taken by value so the format can be added here; a "format" key
        // passed in by the caller is overwritten by the argument.
        metadata["format"] = Value(format);
        ValueMap sheet{{"frames", Value(frameEntries)}, {"metadata", Value(metadata)}};
        files_test::writeFile(dir / relative, "");
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on and usually
        // stops at its own load check.
        ASSERT_TRUE(files->writeValueMapToFile(sheet, dir / relative));
    }
    // A sheet "sheet.plist" on the 64 x 64 texture "sheet.png" with the given frames.
    void writeSimpleSheet(const ValueMap& frameEntries, int format = 2,
                          const std::string& plist = "sheet.plist",
                          const std::string& texture = "sheet.png") {
        // The picture is 64 x 64 pixels, and the loader drops frames that reach past it, so
        // rectangles in the entries have to stay within 64 in both directions unless a test wants
        // them refused.
        write(texture, FakeImageCodec::picture(64, 64));
        writeSheet(plist, frameEntries, format, {{"textureFileName", Value(texture)}});
    }
};

// The same trimmed frame described in each format reads the same (rotation exists from 2 on).
TEST_F(SpriteFrameCacheTest, ReadsEveryFormatOfFrameDescription) {
    // The rotated flag is kept apart from the entry because formats 0 and 1 are expected to give
    // an unrotated frame, while the entries for 2 and 3 set rotation.
    struct Case {
        int format;
        ValueMap entry;
        bool rotated;
    };
    // Format 0 spells each number as its own key, 1 and 2 pack them into brace text, and 3 uses
    // different key names. The numbers agree throughout: rectangle 2, 4, 10, 20, offset 1, -2 and
    // untrimmed size 14 x 26.
    const Case cases[] = {
        {0,
         {{"x", Value(2)}, {"y", Value(4)}, {"width", Value(10)}, {"height", Value(20)},
          {"offsetX", Value(1.0)}, {"offsetY", Value(-2.0)}, {"originalWidth", Value(14)},
          {"originalHeight", Value(26)}},
         false},
        {1, {{"frame", Value("{{2,4},{10,20}}")}, {"offset", Value("{1,-2}")},
             {"sourceSize", Value("{14,26}")}}, false},
        {2, entry2("{{2,4},{10,20}}", "{1,-2}", true, "{14,26}"), true},
        {3,
         {{"textureRect", Value("{{2,4},{10,20}}")}, {"spriteOffset", Value("{1,-2}")},
          {"spriteSourceSize", Value("{14,26}")}, {"spriteSize", Value("{10,20}")},
          {"textureRotated", Value(true)}, {"aliases", Value(engine::ValueVector{})}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The rounds reuse the name sheet.plist. Without this removal the sheet would still count
        // as loaded, and the next round would be checking the frame of the previous format.
        frames()->removeSpriteFrames();
        writeSimpleSheet({{"gem.png", Value(c.entry)}}, c.format);
        ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
        SpriteFrame* frame = frames()->getSpriteFrameByName("gem.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), Rect(2, 4, 10, 20));
        EXPECT_EQ(frame->getOffset(), Vec2(1, -2));
        EXPECT_EQ(frame->getOriginalSize(), Size(14, 26));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        // The frame has to share the texture that the texture cache holds under the sheet's
        // picture name, not a second copy of it.
        EXPECT_EQ(frame->getTexture(), textures()->getTextureForKey("sheet.png"));
    }
}

TEST_F(SpriteFrameCacheTest, MissingOffsetAndSourceSizeMeanAnUntrimmedFrame) {
    // The entry is built by hand because entry2 puts in an offset and a rotated flag. With only a
    // rectangle given, the original size falls back to the rectangle's own 8 x 6.
    writeSimpleSheet({{"plain", Value(ValueMap{{"frame", Value("{{0,0},{8,6}}")}})}});
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* frame = frames()->getSpriteFrameByName("plain");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOffset(), Vec2::ZERO);
    EXPECT_EQ(frame->getOriginalSize(), Size(8, 6));
    EXPECT_FALSE(frame->isRotated());
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureNextToTheSheetOrWhereTheCallerSays) {
    // A picture of the same name at the top must not be taken for the sheet's own.
    write("ui.png", FakeImageCodec::picture(64, 64));
    write("sheets/ui.png", FakeImageCodec::picture(64, 64));
    write("sheets/ui-real.png", FakeImageCodec::picture(64, 64));
    write("other.png", FakeImageCodec::picture(64, 64));
    const ValueMap frameEntries{{"f", Value(entry2("{{0,0},{4,4}}"))}};
    // A null explicitTexture picks the call with the sheet name alone, which leaves the cache to
    // work out the picture.
    struct Case {
        const char* name;
        ValueMap metadata;
        const char* explicitTexture;
        const char* expectedTexture;
    };
    // The rows go from metadata to fallback to override: realTextureFileName wins over
    // textureFileName, a sheet with neither uses ui.png after ui.plist, and a file named by the
    // caller beats the metadata. Names in the metadata are resolved in the sheet's directory,
    // hence the "sheets/" in the expected paths.
    const Case cases[] = {
        {"textureFileName", {{"textureFileName", Value("ui.png")}}, nullptr, "sheets/ui.png"},
        {"realTextureFileName first",
         {{"textureFileName", Value("ui.png")}, {"realTextureFileName", Value("ui-real.png")}},
         nullptr, "sheets/ui-real.png"},
        {"named after the sheet", {}, nullptr, "sheets/ui.png"},
        {"explicit file", {{"textureFileName", Value("ui.png")}}, "other.png", "other.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames()->removeSpriteFrames();
        // The same sheet path is rewritten with new metadata in each round, which takes effect
        // only because the frames were removed just before.
        writeSheet("sheets/ui.plist", frameEntries, 2, c.metadata);
        const bool loaded = c.explicitTexture == nullptr
                                ? frames()->addSpriteFramesWithFile("sheets/ui.plist")
                                : frames()->addSpriteFramesWithFile("sheets/ui.plist",
                                                                    c.explicitTexture);
        ASSERT_TRUE(loaded);
        SpriteFrame* frame = frames()->getSpriteFrameByName("f");
        ASSERT_NE(frame, nullptr);
        // The texture's name is its full path, which is what tells sheets/ui.png from the ui.png
        // at the top.
        EXPECT_EQ(frame->getTexture()->getName(), dir / c.expectedTexture);
    }
}

TEST_F(SpriteFrameCacheTest, SkipsMalformedFramesAndKeepsTheOthers) {
    // The bounds check works on the area taken up in the texture, where rotation swaps width and
    // height. The frame "outside-rotated" at x 50 is 4 x 20, so it covers 20 pixels across and
    // ends at 70, past 64; unrotated it would end at 54 and fit. The frame "good-rotated" covers 4
    // x 20 from y 40 and ends at 60.
    const ValueMap entries{
        {"good", Value(entry2("{{0,0},{10,10}}"))},
        {"good-rotated", Value(entry2("{{0,40},{20,4}}", "{0,0}", true))},
        {"no-rect", Value(ValueMap{{"offset", Value("{0,0}")}})},
        {"bad-rect", Value(entry2("{{1,2},{3}}"))},
        {"number-rect", Value(ValueMap{{"frame", Value(5)}})},
        {"empty-rect", Value(entry2("{{0,0},{0,5}}"))},
        {"outside", Value(entry2("{{60,60},{10,10}}"))},
        {"outside-rotated", Value(entry2("{{50,0},{4,20}}", "{0,0}", true))},
        {"bad-offset", Value(entry2("{{0,0},{4,4}}", "{1}"))},
        {"bad-source", Value(entry2("{{0,0},{4,4}}", "{0,0}", false, "big"))},
        {"negative-source", Value(entry2("{{0,0},{4,4}}", "{0,0}", false, "{-1,4}"))},
        {"not-a-dict", Value("{{0,0},{4,4}}")},
    };
    writeSimpleSheet(entries);
    LogCapture log;
    // Loading still reports success with ten of the twelve entries refused, since a bad frame
    // costs only itself and not the sheet.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    for (const auto& [name, entry] : entries) {
        SCOPED_TRACE(name);
        // Searching with rfind at position 0 is a starts-with test, so the key prefix "good"
        // decides what is expected of an entry.
        const bool good = name.rfind("good", 0) == 0;
        // The lookup must be findSpriteFrame, which does not log. getSpriteFrameByName would log
        // the quoted name of a missing frame and so satisfy the next check by itself.
        EXPECT_EQ(frames()->findSpriteFrame(name) != nullptr, good);
        // The quotes make the match exact, so that a message about "good-rotated" could not be
        // taken for one about "good".
        EXPECT_EQ(LogCapture::contains("\"" + name + "\""), !good);
    }
}

TEST_F(SpriteFrameCacheTest, SheetsThatCannotLoadAddNothingAndSaySo) {
    write("sheet.png", FakeImageCodec::picture(64, 64));
    write("garbage.plist", "not a property list");
    const ValueMap frameEntries{{"f", Value(entry2("{{0,0},{4,4}}"))}};
    writeSheet("no-texture.plist", frameEntries, 2, {{"textureFileName", Value("gone.png")}});
    writeSheet("future.plist", frameEntries, 7, {{"textureFileName", Value("sheet.png")}});
    // Written directly because writeSheet puts in a "frames" key, and this sheet has to lack it.
    ASSERT_TRUE(files->writeValueMapToFile(
        ValueMap{{"metadata", Value(ValueMap{{"textureFileName", Value("sheet.png")}})}},
        dir / "no-frames.plist"));
    struct Case {
        const char* plist;
        const char* logged;
    };
    // Each row stops at a different point: no file, unreadable content, no picture, an unsupported
    // format number, no frame list. The log has to name the thing that was wrong, which for
    // no-texture.plist is the picture and not the sheet.
    const Case cases[] = {
        {"missing.plist", "missing.plist"},
        {"garbage.plist", "garbage.plist"},
        {"no-texture.plist", "gone.png"},
        {"future.plist", "format 7"},
        {"no-frames.plist", "\"frames\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        LogCapture log;
        EXPECT_FALSE(frames()->addSpriteFramesWithFile(c.plist));
        EXPECT_TRUE(LogCapture::contains(c.logged)) << c.logged;
        // A failed load must leave no record, or a later attempt with a repaired file would be
        // skipped as already loaded.
        EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded(c.plist));
    }
    EXPECT_TRUE(frames()->getSpriteFrames().empty());
    EXPECT_FALSE(frames()->addSpriteFramesWithDictionary(ValueMap{}, nullptr, "memory"));
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceUntilOneOfItsFramesLeaves) {
    writeSimpleSheet({{"gem", Value(entry2("{{0,0},{4,4}}"))}, {"coin", Value(entry2("{{8,0},{4,4}}"))}});
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded(dir / "sheet.plist"));

    // Changed on disk: a loaded sheet is not read again.
    writeSimpleSheet({{"gem", Value(entry2("{{0,0},{6,6}}"))}, {"coin", Value(entry2("{{8,0},{6,6}}"))}});
    // Returns true without reading the file, so the frames keep the 4 x 4 size of the first load
    // although the disk now says 6 x 6.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("gem")->getRect().size, Size(4, 4));

    // One missing frame is enough to make the sheet count as not loaded. The next add then reads
    // the file again and replaces "coin" too, although that frame had stayed in the cache.
    frames()->removeSpriteFrameByName("gem");
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("gem")->getRect().size, Size(6, 6));
    EXPECT_EQ(frames()->getSpriteFrameByName("coin")->getRect().size, Size(6, 6));

    frames()->clearLoadedFileNames();
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_NE(frames()->findSpriteFrame("gem"), nullptr) << "forgetting the record keeps frames";
}

TEST_F(SpriteFrameCacheTest, RemovingASheetLeavesFramesThatOthersReplaced) {
    write("sheet.png", FakeImageCodec::picture(64, 64));
    // Both sheets define "shared", 4 x 4 in a.plist and 5 x 5 in b.plist, so the size tells which
    // sheet a cached frame came from.
    writeSheet("a.plist", {{"a1", Value(entry2("{{0,0},{4,4}}"))}, {"shared", Value(entry2("{{0,0},{4,4}}"))}},
               2, {{"textureFileName", Value("sheet.png")}});
    writeSheet("b.plist", {{"b1", Value(entry2("{{0,0},{5,5}}"))}, {"shared", Value(entry2("{{0,0},{5,5}}"))}},
               2, {{"textureFileName", Value("sheet.png")}});
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("a.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("b.plist"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("a.plist")) << "b replaced one of a's frames";

    // By now "shared" belongs to b.plist, so removing a.plist may take only "a1"; going by the
    // names in the sheet alone would also delete b's frame.
    frames()->removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(frames()->findSpriteFrame("a1"), nullptr);
    ASSERT_NE(frames()->findSpriteFrame("shared"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("shared")->getRect().size, Size(5, 5));
    EXPECT_NE(frames()->findSpriteFrame("b1"), nullptr);

    frames()->removeSpriteFramesFromFile("b.plist");
    EXPECT_TRUE(frames()->getSpriteFrames().empty());
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("b.plist"));
}

TEST_F(SpriteFrameCacheTest, AliasesNameAFrameWithoutHoldingIt) {
    const ValueMap entry{{"textureRect", Value("{{0,0},{4,4}}")},
                         {"aliases", Value(engine::ValueVector{Value("other"), Value("third")})}};
    writeSimpleSheet({{"main", Value(entry)}}, 3);
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* frame = frames()->getSpriteFrameByName("main");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("other"), frame);
    // Aliases are kept outside the frame map, so one frame with two aliases counts once.
    EXPECT_EQ(frames()->getSpriteFrames().size(), 1u);
    // References waiting in the autorelease pool have to go first; the count of 1 that is left is
    // the cache's own, which shows that neither alias retains the frame.
    drainPool();
    EXPECT_EQ(frame->getReferenceCount(), 1u);

    // Removing by an alias drops just that alias. The other one, "third", goes later with the
    // sheet that holds its frame.
    frames()->removeSpriteFrameByName("other");
    EXPECT_EQ(frames()->findSpriteFrame("other"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("main"), frame);
    frames()->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames()->findSpriteFrame("third"), nullptr);
}

TEST_F(SpriteFrameCacheTest, LooksUpByNameAndLogsOnlyWhenAsked) {
    engine::Texture2D* texture = textures()->addImage(engine::Image::blank(8, 8), "memory");
    // Frames can also be added by hand, with no sheet and so no record of a loaded file.
    frames()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 8, 8)), "added");
    EXPECT_NE(frames()->getSpriteFrameByName("added"), nullptr);

    LogCapture log;
    EXPECT_EQ(frames()->findSpriteFrame("nowhere"), nullptr);
    // This has to come before the logging lookup below, while the capture still holds only what
    // findSpriteFrame might have written.
    EXPECT_TRUE(LogCapture::lines().empty());
    EXPECT_EQ(frames()->getSpriteFrameByName("nowhere"), nullptr);
    EXPECT_TRUE(LogCapture::contains("\"nowhere\""));
    // A null frame is ignored, so the name stays unknown instead of mapping to null.
    frames()->addSpriteFrame(nullptr, "null");
    EXPECT_EQ(frames()->findSpriteFrame("null"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovesFramesByTextureAndWhenUnused) {
    writeSimpleSheet({{"x1", Value(entry2("{{0,0},{4,4}}"))}, {"x2", Value(entry2("{{4,0},{4,4}}"))}},
                     2, "x.plist", "x.png");
    writeSimpleSheet({{"y1", Value(entry2("{{0,0},{4,4}}"))}, {"y2", Value(entry2("{{4,0},{4,4}}"))}},
                     2, "y.plist", "y.png");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("x.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("y.plist"));

    // Removing by texture also ends the loaded state of the sheet on it, so x.plist could be
    // loaded afresh.
    frames()->removeSpriteFramesFromTexture(textures()->getTextureForKey("x.png"));
    EXPECT_EQ(frames()->findSpriteFrame("x1"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("x2"), nullptr);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("x.plist"));

    // The RefPtr keeps the autoreleased sprite alive through the drain, and the sprite in turn
    // holds frame "y1".
    engine::RefPtr<engine::Sprite> shown(engine::Sprite::createWithSpriteFrameName("y1"));
    // Unused means that only the cache holds a frame, so references still waiting in the pool
    // would make "y2" look used.
    drainPool();
    frames()->removeUnusedSpriteFrames();
    EXPECT_NE(frames()->findSpriteFrame("y1"), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("y2"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAreInPointsAtAContentScale) {
    // The scale is set before loading because the numbers are converted from pixels to points. At
    // 2, the rectangle 8, 4, 20, 10 becomes 4, 2, 10, 5, the offset 2, -4 becomes 1, -2 and the
    // size 24 x 14 becomes 12 x 7.
    director()->setContentScaleFactor(2.0f);
    writeSimpleSheet({{"hd", Value(entry2("{{8,4},{20,10}}", "{2,-4}", false, "{24,14}"))}});
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* frame = frames()->getSpriteFrameByName("hd");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(4, 2, 10, 5));
    EXPECT_EQ(frame->getOffset(), Vec2(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), Size(12, 7));
}

TEST_F(SpriteFrameCacheTest, SpritesFromFrameNames) {
    writeSimpleSheet({{"trimmed", Value(entry2("{{0,0},{10,6}}", "{1,1}", false, "{16,12}"))}});
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), frames()->findSpriteFrame("trimmed"));
    // The sprite takes the untrimmed 16 x 12 as its content size, not the 10 x 6 that is left in
    // the texture.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 12));

    LogCapture log;
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("absent"), nullptr);
    EXPECT_TRUE(LogCapture::contains("\"absent\""));
}

}  // namespace
