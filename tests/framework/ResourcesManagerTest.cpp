/*
 * Checks the synchronous side of the resources manager: building sheet-prefixed frame names,
 * loading textures, getting frames from pictures or sheets, and freeing what nothing uses. Apart
 * from the name table, the tests write pictures and sheets through the fixture, call the manager,
 * then look into the texture and frame caches to see what was stored. The codec's decode count
 * tells a cached picture from one decoded again, and a log capture tells whether a failure was
 * reported. Frames are compared by pointer, so equality means the very same object. The cleanup
 * tests drain the pool first, so that only references held on purpose count as use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"
#include "framework/ResourcesManagerFixture.h"

namespace {

using engine::RefPtr;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::Value;
using files_test::LogCapture;
using framework::ResourcesManager;
using resourcestest::ResourcesManagerTest;

// The expected rule: one trailing ".plist" is cut from the sheet path, and the rest plus "/" goes
// in front of the frame name unless the name already starts with exactly that. The slash belongs
// to the comparison, so "menus_title.png" still gets "menus/". Folders belong to it too: for
// "ui/menus.plist" the name "menus/button.png" lacks "ui/menus/" and becomes
// "ui/menus/menus/button.png".
TEST(ResourcesManagerNamesTest, LayoutStyleFrameNamesCarryTheSheetNameOnce) {
    struct Case {
        const char* sheet;
        const char* frame;
        const char* expected;
    };
    const Case cases[] = {
        {"menus.plist", "button.png", "menus/button.png"},
        {"menus.plist", "menus/button.png", "menus/button.png"},
        // Without ".plist" the path is the base name as it stands.
        {"menus", "button.png", "menus/button.png"},
        {"menus", "menus/button.png", "menus/button.png"},
        {"menus.png", "button.png", "menus.png/button.png"},
        {"menus.plist.plist", "button.png", "menus.plist/button.png"},
        // A name that merely begins with the same letters is not named after the sheet yet.
        {"menus.plist", "menus_title.png", "menus/menus_title.png"},
        {"menus.plist", "menus", "menus/menus"},
        {"ui/menus.plist", "button.png", "ui/menus/button.png"},
        {"ui/menus.plist", "ui/menus/button.png", "ui/menus/button.png"},
        {"ui/menus.plist", "menus/button.png", "ui/menus/menus/button.png"},
        // No base name: nothing to put in front.
        {".plist", "button.png", "button.png"},
        {"", "button.png", "button.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourcesManager::getLayoutStyleFrameName(c.sheet, c.frame), c.expected)
            << c.sheet << " + " << c.frame;
    }
}

TEST_F(ResourcesManagerTest, PreloadsTexturesIntoTheTextureCache) {
    writePicture("a.png");
    writePicture("b.png");
    // The name has no extension because Value(5) below turns into the path "5".
    writePicture("5");
    LogCapture log;

    manager()->preloadTexture("a.png");
    EXPECT_NE(textures()->getTextureForKey("a.png"), nullptr);

    manager()->preoadTexturesList(std::vector<std::string>{"b.png", "missing.png", "a.png"});
    EXPECT_NE(textures()->getTextureForKey("b.png"), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
    // Only a.png and b.png count; the missing file must leave no entry behind.
    EXPECT_EQ(textures()->getTextureCount(), 2u);

    // The value form reads each element as a string.
    manager()->preoadTexturesList(engine::ValueVector{Value(5), Value("a.png")});
    EXPECT_NE(textures()->getTextureForKey("5"), nullptr);
    EXPECT_EQ(textures()->getTextureCount(), 3u);
    // One decode each for a.png, b.png and 5, although a.png was requested three times.
    EXPECT_EQ(codec.decodes, 3) << "a cached texture was decoded again";
}

TEST_F(ResourcesManagerTest, FrameFromFileCoversTheWholeTextureInPoints) {
    writePicture("pic.png", 40, 24);
    // The factor must be set before the frame is made and put back before the first ASSERT: an
    // early return would otherwise leave 2.0 on the shared director. The rect is read only after
    // the reset, so 40 x 24 pixels / 2 = 20 x 12 points has to be fixed when the frame is created.
    director()->setContentScaleFactor(2.0f);
    SpriteFrame* frame = manager()->getSpriteFrameFromFile("pic.png", false);
    director()->setContentScaleFactor(1.0f);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), textures()->getTextureForKey("pic.png"));
    EXPECT_FLOAT_EQ(frame->getRect().origin.x, 0.0f);
    EXPECT_FLOAT_EQ(frame->getRect().origin.y, 0.0f);
    EXPECT_FLOAT_EQ(frame->getRect().size.width, 20.0f);
    EXPECT_FLOAT_EQ(frame->getRect().size.height, 12.0f);
    EXPECT_FALSE(frame->isRotated());
}

TEST_F(ResourcesManagerTest, FrameFromFileUsesTheFrameCacheOnlyWhenAsked) {
    writePicture("pic.png");

    SpriteFrame* uncached = manager()->getSpriteFrameFromFile("pic.png", false);
    ASSERT_NE(uncached, nullptr);
    EXPECT_EQ(frames()->findSpriteFrame("pic.png"), nullptr);
    // Without the cache flag each call makes a new frame. The pool is not drained in between, so
    // the first frame is not released by it and its address can be compared.
    EXPECT_NE(manager()->getSpriteFrameFromFile("pic.png", false), uncached);

    SpriteFrame* cached = manager()->getSpriteFrameFromFile("pic.png", true);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(cached, uncached);
    EXPECT_EQ(frames()->findSpriteFrame("pic.png"), cached);
    EXPECT_EQ(manager()->getSpriteFrameFromFile("pic.png", true), cached);
    // Four calls share one decode: even uncached frames take their texture from the texture cache.
    EXPECT_EQ(codec.decodes, 1);
}

TEST_F(ResourcesManagerTest, FrameFromFilePrefersAFrameStoredUnderThePath) {
    // No file "icon.png" exists: a frame already stored under the name is enough.
    writePicture("other.png", 32, 32);
    Texture2D* texture = textures()->addImage("other.png");
    SpriteFrame* stored = SpriteFrame::create(texture, engine::Rect(4, 4, 8, 8));
    frames()->addSpriteFrame(stored, "icon.png");
    LogCapture log;

    // This has to come before the call with false, which logs a line and would spoil the check for
    // an empty log.
    EXPECT_EQ(manager()->getSpriteFrameFromFile("icon.png", true), stored);
    EXPECT_TRUE(log.lines().empty());
    // With false the stored frame is passed over and the picture itself is needed, which does not
    // exist.
    EXPECT_EQ(manager()->getSpriteFrameFromFile("icon.png", false), nullptr);
    EXPECT_TRUE(log.contains("icon.png"));
}

TEST_F(ResourcesManagerTest, FrameFromAFileThatDoesNotLoadIsNone) {
    write("broken.png", "not a picture");
    for (const bool useCache : {false, true}) {
        for (const char* path : {"missing.png", "broken.png"}) {
            // A fresh capture for each call, so that every failure has to log its own path.
            LogCapture log;
            EXPECT_EQ(manager()->getSpriteFrameFromFile(path, useCache), nullptr) << path;
            EXPECT_TRUE(log.contains(path)) << path;
            EXPECT_EQ(frames()->findSpriteFrame(path), nullptr) << path;
        }
    }
    // The undecodable file must not leave a texture entry either, or a later request would find
    // it.
    EXPECT_EQ(textures()->getTextureCount(), 0u);
}

TEST_F(ResourcesManagerTest, SpriteFrameLoadsItsSheetOnlyWhenTheFrameIsMissing) {
    writeSheet("sheet.plist", "sheet.png", {"a.png", "b.png"});

    SpriteFrame* a = manager()->getSpriteFrame("sheet.plist", "a.png", false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getTexture(), textures()->getTextureForKey("sheet.png"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    // b.png came in with the sheet when a.png was asked for, hence the single decode below.
    EXPECT_NE(manager()->getSpriteFrame("sheet.plist", "b.png", false), nullptr);
    EXPECT_EQ(manager()->getSpriteFrame("sheet.plist", "a.png", false), a);
    EXPECT_EQ(codec.decodes, 1);

    // A frame found in the cache needs no sheet at all.
    frames()->addSpriteFrame(a, "alone.png");
    LogCapture log;
    // The sheet was never written, so any attempt to load it would show up in the log.
    EXPECT_EQ(manager()->getSpriteFrame("absent.plist", "alone.png", false), a);
    EXPECT_TRUE(log.lines().empty());
}

// With the layout flag only the converted name is looked up: "plain.png" becomes
// "menus/plain.png", which the sheet lacks, and there is no falling back to the bare name. Without
// the flag the name is used as given, so "button.png" finds nothing.
TEST_F(ResourcesManagerTest, SpriteFrameConvertsLayoutStyleNames) {
    writeSheet("menus.plist", "menus.png", {"menus/button.png", "plain.png"});
    struct Case {
        const char* frame;
        bool layoutStyle;
        const char* stored;  ///< the name of the frame expected, or null for none
    };
    const Case cases[] = {
        {"button.png", true, "menus/button.png"},
        {"menus/button.png", true, "menus/button.png"},
        {"menus/button.png", false, "menus/button.png"},
        {"button.png", false, nullptr},
        {"plain.png", false, "plain.png"},
        {"plain.png", true, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        SpriteFrame* frame = manager()->getSpriteFrame("menus.plist", c.frame, c.layoutStyle);
        if (c.stored == nullptr) {
            EXPECT_EQ(frame, nullptr) << c.frame << " " << c.layoutStyle;
            EXPECT_FALSE(log.lines().empty()) << "a missing frame is not logged";
        } else {
            EXPECT_EQ(frame, frames()->findSpriteFrame(c.stored))
                << c.frame << " " << c.layoutStyle;
            // Needed beside the comparison above, which would also hold if both sides were null.
            EXPECT_NE(frame, nullptr) << c.frame;
        }
    }
}

TEST_F(ResourcesManagerTest, SpriteFrameLoadsAMissingSheetWithAnExplicitTexture) {
    // The metadata names a picture that does not exist; the caller's texture is used instead.
    writeSheet("sheet.plist", "atlas.png", {"a.png", "sheet/b.png"}, "gone.png");
    writePicture("other.png", 64, 64);

    SpriteFrame* frame = manager()->getSpriteFrame("sheet.plist", "other.png", "a.png", false);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), textures()->getTextureForKey("other.png"));
    // The layout flag works in this form as well: "b.png" is looked up as "sheet/b.png".
    EXPECT_EQ(manager()->getSpriteFrame("sheet.plist", "other.png", "b.png", true),
              frames()->findSpriteFrame("sheet/b.png"));
    EXPECT_NE(frames()->findSpriteFrame("sheet/b.png"), nullptr);

    // With the frames gone the sheet has to be loaded again, this time by the form without a
    // texture, which depends on the picture named in the metadata and so fails.
    frames()->removeSpriteFrames();
    LogCapture log;
    EXPECT_EQ(manager()->getSpriteFrame("sheet.plist", "a.png", false), nullptr);
    EXPECT_TRUE(log.contains("gone.png"));
}

TEST_F(ResourcesManagerTest, SpriteFrameOfAMissingSheetIsNoneWithALogLine) {
    LogCapture log;
    EXPECT_EQ(manager()->getSpriteFrame("nowhere.plist", "a.png", true), nullptr);
    EXPECT_TRUE(log.contains("nowhere.plist"));
    // The second log line names the frame after conversion, not the "a.png" passed in.
    EXPECT_TRUE(log.contains("nowhere/a.png"));
}

// Each way of keeping a sheet's texture or one of its frames in use protects the texture and
// all its frames; with nothing holding them both go.
TEST_F(ResourcesManagerTest, CleanupKeepsTexturesThatSomethingUses) {
    struct Case {
        const char* what;
        // Returns the one reference that stays alive during the cleanup; an empty pointer means
        // that nothing is held.
        std::function<RefPtr<engine::Ref>(SpriteFrame* frame)> hold;
        bool survives;
    };
    const Case cases[] = {
        {"nothing", [](SpriteFrame*) { return RefPtr<engine::Ref>(); }, false},
        {"a sprite showing a frame",
         [](SpriteFrame* frame) {
             return RefPtr<engine::Ref>(engine::Sprite::createWithSpriteFrame(frame));
         },
         true},
        {"a holder of a frame", [](SpriteFrame* frame) { return RefPtr<engine::Ref>(frame); },
         true},
        {"a sprite of the texture",
         [](SpriteFrame* frame) {
             return RefPtr<engine::Ref>(engine::Sprite::createWithTexture(frame->getTexture()));
         },
         true},
        {"a holder of the texture",
         [](SpriteFrame* frame) { return RefPtr<engine::Ref>(frame->getTexture()); }, true},
    };
    writeSheet("sheet.plist", "sheet.png", {"a.png", "b.png", "c.png"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only b.png is ever requested or held, so a.png and c.png can survive only through the
        // texture they share with it.
        RefPtr<engine::Ref> holder =
            c.hold(manager()->getSpriteFrame("sheet.plist", "b.png", false));
        // Lets go of temporary references left by the calls above; otherwise the "nothing" case
        // could look used.
        drainPool();

        manager()->cleanupUnusedTextures();
        EXPECT_EQ(textures()->getTextureForKey("sheet.png") != nullptr, c.survives);
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            EXPECT_EQ(frames()->findSpriteFrame(name) != nullptr, c.survives) << name;
        }
        // The holder goes first, then both caches are emptied, so that the next case loads the
        // sheet afresh and inherits neither a frame nor a reference.
        holder = nullptr;
        frames()->removeSpriteFrames();
        textures()->removeAllTextures();
    }
}

TEST_F(ResourcesManagerTest, CleanupFreesOnlyUnusedTexturesAndForgetsLoadedSheets) {
    writeSheet("used.plist", "used.png", {"u1.png", "u2.png"});
    writeSheet("idle.plist", "idle.png", {"i1.png", "i2.png"});
    writePicture("lone.png");
    writePicture("icon.png");
    writePicture("shown.png");
    // The sprite shows u1.png alone; u2.png has to stay because its texture is in use.
    RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrame(
        manager()->getSpriteFrame("used.plist", "u1.png", false)));
    ASSERT_NE(manager()->getSpriteFrame("idle.plist", "i1.png", false), nullptr);
    manager()->preloadTexture("lone.png");
    // Being stored in the frame cache is not a use: icon.png has a cached frame but no holder,
    // while shown.png below has a sprite.
    ASSERT_NE(manager()->getSpriteFrameFromFile("icon.png", true), nullptr);
    RefPtr<engine::Sprite> shown(engine::Sprite::createWithSpriteFrame(
        manager()->getSpriteFrameFromFile("shown.png", true)));
    // A texture outside the texture cache, held by its frames alone.
    frames()->addSpriteFrame(SpriteFrame::create(Texture2D::create("bare", engine::Size(8, 8)),
                                                 engine::Rect(0, 0, 8, 8)),
                             "bare.png");
    drainPool();
    const int decodesBefore = codec.decodes;

    manager()->cleanupUnusedTextures();

    for (const char* kept : {"used.png", "shown.png"}) {
        EXPECT_NE(textures()->getTextureForKey(kept), nullptr) << kept;
    }
    for (const char* dropped : {"idle.png", "lone.png", "icon.png"}) {
        EXPECT_EQ(textures()->getTextureForKey(dropped), nullptr) << dropped;
    }
    for (const char* kept : {"u1.png", "u2.png", "shown.png"}) {
        EXPECT_NE(frames()->findSpriteFrame(kept), nullptr) << kept;
    }
    // bare.png has no entry in the texture cache, so its removal shows that the cleanup also
    // reaches textures known only through cached frames.
    for (const char* dropped : {"i1.png", "i2.png", "icon.png", "bare.png"}) {
        EXPECT_EQ(frames()->findSpriteFrame(dropped), nullptr) << dropped;
    }
    // The kept entry must be the same texture the sprite draws, not a reloaded copy.
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture(), textures()->getTextureForKey("used.png"));

    // Every sheet is read again on its next use, the one still in use included.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("used.plist"));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("idle.plist"));
    ASSERT_NE(manager()->getSpriteFrame("idle.plist", "i2.png", false), nullptr);
    // The one extra decode is idle.png, which the cleanup dropped; asking for i2.png reads the
    // sheet and its picture again.
    EXPECT_EQ(codec.decodes, decodesBefore + 1);
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("idle.plist"));
}

}  // namespace
