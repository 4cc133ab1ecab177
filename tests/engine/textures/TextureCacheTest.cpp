/*
 * Checks that the texture cache loads each picture once, answers asynchronous requests in the
 * right order, and lets go of textures and callbacks when told to. Synchronous loads decode on the
 * calling thread; asynchronous ones decode on a worker, and their results are handed back through
 * the director, so callbacks run only when the test steps it or calls finishAsync. The fake codec
 * counts decodes and has a gate that can hold the worker in the middle of one, which turns races
 * into fixed sequences. A test that closes the gate has to open it before it waits for the worker.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/TexturesTestSupport.h"

namespace {

using engine::Texture2D;
using files_test::LogCapture;
using texturestest::FakeImageCodec;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class TextureCacheTest : public texturestest::TexturesTest {};

TEST_F(TextureCacheTest, LoadsOncePerFileAndKeysByFullPath) {
    write("pics/red.png", FakeImageCodec::picture(3, 2, 255, 0, 0, 128));

    Texture2D* texture = textures()->addImage("pics/red.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), dir / "pics/red.png");
    EXPECT_EQ(texture->getPixelSize(), engine::Size(3, 2));
    ASSERT_NE(texture->getImage(), nullptr);
    // Byte 3 is the alpha of the first pixel, so the 128 given to the picture has to come through
    // the load unchanged.
    EXPECT_EQ(texture->getImage()->pixels[3], 128);

    // The relative and the full path lead to one key, so three adds give the same texture and the
    // decode count stays at 1.
    EXPECT_EQ(textures()->addImage(dir / "pics/red.png"), texture);
    EXPECT_EQ(textures()->addImage("pics/red.png"), texture);
    EXPECT_EQ(codec.decodes, 1);
    EXPECT_EQ(textures()->getTextureForKey("pics/red.png"), texture);
    EXPECT_EQ(textures()->getTextureForKey(dir / "pics/red.png"), texture);
    EXPECT_EQ(textures()->getTextureForKey("pics/blue.png"), nullptr);
    EXPECT_EQ(textures()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UnloadablePicturesGiveNullAndNameTheFile) {
    write("broken.png", "garbage");
    write("fine.png", FakeImageCodec::picture(1, 1));
    struct Case {
        const char* file;
        bool withCodec;
        std::vector<std::string> logged;
    };
    // The rows fail at reading the file, at decoding it, and at having no decoder. In the last one
    // the file itself is fine, so the message has to blame the codec.
    const Case cases[] = {
        {"missing.png", true, {"missing.png"}},
        {"broken.png", true, {"broken.png", "not a picture"}},
        {"fine.png", false, {"fine.png", "no image codec"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Platform::setImageCodec(c.withCodec ? &codec : nullptr);
        LogCapture log;
        EXPECT_EQ(textures()->addImage(c.file), nullptr);
        for (const std::string& text : c.logged) {
            EXPECT_TRUE(LogCapture::contains(text)) << text;
        }
        // A failure is not cached, so a later request for the same path gets a fresh try.
        EXPECT_EQ(textures()->getTextureForKey(c.file), nullptr);
    }
    EXPECT_EQ(textures()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PictureFilesDropTheirPixelsAfterUploadAndDecodeTheFileAgain) {
    write("now.png", FakeImageCodec::picture(3, 2, 10, 20, 30));
    write("later.png", FakeImageCodec::picture(2, 2, 40, 50, 60));
    Texture2D* now = textures()->addImage("now.png");
    // The second texture comes in through the asynchronous path, to show that both ways of loading
    // a file set up the same dropping and re-reading of pixels.
    Texture2D* later = nullptr;
    textures()->addImageAsync("later.png", [&](Texture2D* texture) { later = texture; });
    finishAsync();
    Texture2D* inMemory = textures()->addImage(engine::Image::blank(2, 2), "generated:glow");

    for (Texture2D* texture : {now, later}) {
        ASSERT_NE(texture, nullptr);
        SCOPED_TRACE(texture->getName());
        // This has to be a copy, because imageUploaded below drops the image that the pixels
        // belong to.
        const std::vector<std::uint8_t> pixels = texture->getImage()->pixels;
        const int decodesBefore = codec.decodes;
        EXPECT_TRUE(texture->releasesImageAfterUpload());
        texture->imageUploaded();
        EXPECT_EQ(texture->getImage(), nullptr);
        // With its pixels gone the texture decodes its file again, which adds exactly one decode
        // and has to give the same bytes.
        const engine::Image* again = texture->acquireImage();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->pixels, pixels);
        EXPECT_EQ(codec.decodes, decodesBefore + 1);
    }
    ASSERT_NE(inMemory, nullptr);
    // A picture made in memory has no file to go back to, so it keeps its pixels after the upload.
    inMemory->imageUploaded();
    EXPECT_NE(inMemory->getImage(), nullptr) << "nothing could make these pixels again";

    // A file that changed its size, or is gone, gives no pixels and a log line.
    const struct {
        const char* content;
        const char* logged;
    } failures[] = {
        {"garbage", "not a picture"},
        {nullptr, "cannot read the file"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.logged);
        // Drops the pixels first; a texture that still had them would not need the file, and the
        // failure would not show.
        now->imageUploaded();
        // Null content stands for a deleted file, while other content overwrites it.
        if (failure.content != nullptr) {
            write("now.png", failure.content);
        } else {
            std::filesystem::remove(dir / "now.png");
        }
        LogCapture log;
        EXPECT_EQ(now->acquireImage(), nullptr);
        EXPECT_TRUE(LogCapture::contains("cannot make the pixels of"));
        EXPECT_TRUE(LogCapture::contains(failure.logged));
    }
    // This file decodes well but is 5 x 5, and the texture was made as 3 x 2, so the new pixels
    // are refused. The failed tries above left the texture without pixels, so no further
    // imageUploaded is needed.
    write("now.png", FakeImageCodec::picture(5, 5));
    LogCapture log;
    EXPECT_EQ(now->acquireImage(), nullptr);
    EXPECT_TRUE(LogCapture::contains("are 5 x 5 instead of 3 x 2"));
}

TEST_F(TextureCacheTest, InMemoryPicturesAreCachedUnderTheirKey) {
    Texture2D* texture = textures()->addImage(engine::Image::blank(2, 2), "generated:glow");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(textures()->getTextureForKey("generated:glow"), texture);
    LogCapture log;
    // An image without pixels is refused, and the log names the key because there is no file to
    // name.
    EXPECT_EQ(textures()->addImage(engine::Image{}, "generated:empty"), nullptr);
    EXPECT_TRUE(LogCapture::contains("generated:empty"));
}

TEST_F(TextureCacheTest, AsyncRequestsForOnePathShareOneDecodeAndCompleteInOrder) {
    write("a.png", FakeImageCodec::picture(4, 4));
    write("b.png", FakeImageCodec::picture(2, 2));
    std::vector<std::string> order;
    std::vector<Texture2D*> got;
    auto record = [&](const std::string& label) {
        // The label is captured by value since the parameter is gone by the time the callback
        // runs; the two vectors outlive the callbacks and are captured by reference.
        return [&, label](Texture2D* texture) {
            order.push_back(label);
            got.push_back(texture);
        };
    };
    textures()->addImageAsync("a.png", record("a1"));
    textures()->addImageAsync("b.png", record("b1"));
    // The full path has to join the request already open for the relative one, or a.png would be
    // decoded twice.
    textures()->addImageAsync(dir / "a.png", record("a2"));
    textures()->addImageAsync("a.png", record("a3"));
    EXPECT_TRUE(order.empty()) << "a callback ran inside addImageAsync";

    finishAsync();

    ASSERT_EQ(order.size(), 4u);
    std::vector<std::string> aOrder;
    // Only the order among requests for one path is fixed. The callback for b.png may come before,
    // between or after those for a.png, so the labels are filtered by their first letter.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i][0] == 'a') {
            aOrder.push_back(order[i]);
            EXPECT_EQ(got[i], textures()->getTextureForKey("a.png"));
        } else {
            EXPECT_EQ(got[i], textures()->getTextureForKey("b.png"));
        }
    }
    EXPECT_EQ(aOrder, (std::vector<std::string>{"a1", "a2", "a3"}));
    // The comparisons above would also hold with null on both sides, so this makes sure that the
    // first callback got a real texture.
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(codec.decodes, 2);
}

TEST_F(TextureCacheTest, AsyncRequestForACachedPathCompletesNextFrameWithoutDecoding) {
    write("a.png", FakeImageCodec::picture(4, 4));
    Texture2D* cached = textures()->addImage("a.png");
    // Held at the gate, the worker could not answer; the cached texture needs no worker.
    codec.closeGate();
    Texture2D* got = nullptr;
    int calls = 0;
    textures()->addImageAsync("a.png", [&](Texture2D* texture) {
        got = texture;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    // One frame is enough, because the answer waits on the director and not on the worker.
    director()->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, cached);
    // The single decode is the one from the synchronous load.
    EXPECT_EQ(codec.decodes, 1);
}

TEST_F(TextureCacheTest, FailedAsyncLoadsCallBackWithNullAndLog) {
    write("broken.png", "garbage");
    struct Case {
        const char* file;
        bool withCodec;
        const char* logged;
    };
    const Case cases[] = {
        {"missing.png", true, "missing.png"},
        {"broken.png", true, "not a picture"},
        {"broken.png", false, "no image codec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Platform::setImageCodec(c.withCodec ? &codec : nullptr);
        LogCapture log;
        // Collecting one flag per call checks two things at once: the callback ran exactly once,
        // and it got null.
        std::vector<bool> gotNull;
        textures()->addImageAsync(
            c.file, [&](Texture2D* texture) { gotNull.push_back(texture == nullptr); });
        finishAsync();
        EXPECT_EQ(gotNull, std::vector<bool>{true});
        EXPECT_TRUE(LogCapture::contains(c.logged)) << c.logged;
        EXPECT_EQ(textures()->getTextureForKey(c.file), nullptr);
    }
}

TEST_F(TextureCacheTest, SyncLoadDuringADecodeKeepsOneTextureAndTheRequestOrder) {
    write("a.png", FakeImageCodec::picture(4, 4));
    codec.closeGate();
    std::vector<std::pair<int, Texture2D*>> calls;
    textures()->addImageAsync("a.png", [&](Texture2D* t) { calls.emplace_back(1, t); });
    // Waiting until the worker is inside the decode makes sure that the first request is truly
    // under way when the synchronous load starts.
    codec.waitForStartedDecodes(1);

    codec.openGate();  // the synchronous load decodes on this thread meanwhile
    Texture2D* loaded = textures()->addImage("a.png");
    ASSERT_NE(loaded, nullptr);
    // The texture is cached by now, so this request could be answered at once, but it has to wait
    // its turn behind the first one, whose callback has not run yet.
    textures()->addImageAsync("a.png", [&](Texture2D* t) { calls.emplace_back(2, t); });
    finishAsync();

    ASSERT_EQ(calls.size(), 2u);
    // Both callbacks get the texture of the synchronous load. The worker's own result for a.png
    // must not replace it, or the cache and earlier callers would hold different textures.
    EXPECT_EQ(calls[0], std::make_pair(1, loaded));
    EXPECT_EQ(calls[1], std::make_pair(2, loaded));
    EXPECT_EQ(textures()->getTextureForKey("a.png"), loaded);
}

// Dropping everything while decodes are under way or queued, or after their results went to
// the director: no callback runs afterwards, and the same path loads normally later.
TEST_F(TextureCacheTest, DroppedRequestsNeverCallBack) {
    enum class Stage { InFlight, Delivered };
    enum class Drop { RemoveAll, Quit };
    for (Stage stage : {Stage::InFlight, Stage::Delivered}) {
        for (Drop drop : {Drop::RemoveAll, Drop::Quit}) {
            // Packs both choices into one number for the trace: the tens digit is the stage and
            // the ones digit the drop, so 11 is Delivered with Quit.
            SCOPED_TRACE(static_cast<int>(stage) * 10 + static_cast<int>(drop));
            write("a.png", FakeImageCodec::picture(4, 4));
            write("b.png", FakeImageCodec::picture(4, 4));
            int calls = 0;
            codec.closeGate();
            // The codec counts over all four rounds, so the wait below is relative to the count at
            // the start of this round.
            const int started = codec.startedDecodes();
            textures()->addImageAsync("a.png", [&](Texture2D*) { ++calls; });
            textures()->addImageAsync("b.png", [&](Texture2D*) { ++calls; });
            if (stage == Stage::InFlight) {
                codec.waitForStartedDecodes(started + 1);  // a at the gate, b queued
            } else {
                codec.openGate();
                // The director is not stepped here, so the results are waiting there and no
                // callback has run when the drop comes.
                textures()->waitForWorkerIdle();  // both results queued on the director
            }
            if (drop == Drop::RemoveAll) {
                // For the in-flight stage the drop happens while the worker is still held. Opening
                // the gate afterwards lets its result arrive late, when the request it belongs to
                // is gone.
                textures()->removeAllTextures();
                codec.openGate();
            } else {
                codec.openGate();  // joining needs the worker to get past the gate
                textures()->waitForQuit();
            }
            // Gives late results both a full wait and one more frame in which to call back
            // wrongly.
            finishAsync();
            director()->step(1.0f / 60.0f);
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(textures()->getTextureForKey("a.png"), nullptr);

            Texture2D* later = nullptr;
            // A new request has to work even after waitForQuit, so quitting must not leave the
            // cache unable to load.
            textures()->addImageAsync("a.png", [&](Texture2D* t) { later = t; });
            finishAsync();
            EXPECT_NE(later, nullptr);
            // Empties the cache for the next round; otherwise a.png would be answered from it and
            // would not reach the gate.
            textures()->removeAllTextures();
        }
    }
}

TEST_F(TextureCacheTest, DroppedRequestsForCachedOrMissingPathsNeverCallBack) {
    write("a.png", FakeImageCodec::picture(4, 4));
    textures()->addImage("a.png");
    int calls = 0;
    // Neither request ends in a decode: one finds its texture cached and the other finds no file.
    // Their answers still have to be dropped along with the rest.
    textures()->addImageAsync("a.png", [&](Texture2D*) { ++calls; });
    textures()->addImageAsync("missing.png", [&](Texture2D*) { ++calls; });
    textures()->removeAllTextures();
    director()->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TextureCacheTest, ACallbackThatDropsEverythingStopsTheRestOfItsBatch) {
    write("a.png", FakeImageCodec::picture(4, 4));
    std::vector<int> calls;
    textures()->addImageAsync("a.png", [&](Texture2D*) {
        calls.push_back(1);
        // The cache is emptied while it is going through the callbacks for this path, so it has to
        // notice the drop between one callback and the next; the second request is part of what
        // was dropped.
        textures()->removeAllTextures();
    });
    textures()->addImageAsync("a.png", [&](Texture2D*) { calls.push_back(2); });
    finishAsync();
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(TextureCacheTest, DroppedCallbacksReleaseWhatTheyHold) {
    write("a.png", FakeImageCodec::picture(4, 4));
    auto* probe = new enginetest::Probe();
    // adoptRef takes over the reference that came with new instead of adding one, so the probe
    // dies when the last RefPtr to it goes.
    engine::RefPtr<enginetest::Probe> held = engine::adoptRef(probe);
    codec.closeGate();
    textures()->addImageAsync("a.png", [held](Texture2D*) {});
    // From here on the copy inside the callback is the only owner, which the count of 1 confirms.
    held.reset();
    EXPECT_EQ(enginetest::Probe::alive, 1);
    // The callback has to be destroyed during this call, with the gate still closed, and not when
    // the worker finishes its decode.
    textures()->removeAllTextures();
    EXPECT_EQ(enginetest::Probe::alive, 0);
}

TEST_F(TextureCacheTest, RemovesByTextureByKeyAndWhenUnused) {
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        write(name, FakeImageCodec::picture(2, 2));
    }
    Texture2D* a = textures()->addImage("a.png");
    textures()->addImage("b.png");
    Texture2D* c = textures()->addImage("c.png");
    auto* sprite = engine::Sprite::createWithTexture(c);
    engine::RefPtr<engine::Sprite> shown(sprite);
    drainPool();  // only the cache and the sprite hold references now

    // The textures a and b are held by the cache alone and go; c stays because the sprite refers
    // to it.
    textures()->removeUnusedTextures();
    EXPECT_EQ(textures()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("c.png"), c);

    // Removing by key only gives up the cache's own reference, even for a texture in use.
    textures()->removeTextureForKey("c.png");
    EXPECT_EQ(textures()->getTextureForKey("c.png"), nullptr);
    EXPECT_EQ(shown->getTexture(), c) << "the sprite keeps its texture";

    // The old pointer in a is stale, since its texture was deleted as unused, so it is set again
    // from a new load.
    a = textures()->addImage("a.png");
    textures()->addImage("b.png");
    textures()->removeTexture(a);
    EXPECT_EQ(textures()->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(textures()->getTextureForKey("b.png"), nullptr);
    // Keys given as full paths work for removal too. With c and a already gone, this empties the
    // cache.
    textures()->removeTextureForKey(dir / "b.png");
    EXPECT_EQ(textures()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, SpritesFromPictureFiles) {
    write("hero.png", FakeImageCodec::picture(6, 4));
    engine::Sprite* sprite = engine::Sprite::create("hero.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), textures()->getTextureForKey("hero.png"));
    // A sprite made from a file shows the whole picture, so its content size is the picture's 6 x
    // 4.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 4));

    LogCapture log;
    EXPECT_EQ(engine::Sprite::create("villain.png"), nullptr);
    EXPECT_TRUE(LogCapture::contains("villain.png"));
}

}  // namespace
