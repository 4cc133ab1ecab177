#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "framework/ResourcesManagerFixture.h"

namespace {

using engine::Texture2D;
using engine::Value;
using files_test::LogCapture;
using framework::ResourcesManager;
using resourcestest::ResourcesManagerTest;

// One call of a progress callback.
struct Progress {
    std::string path;
    std::size_t index = 0;
    std::size_t count = 0;
    std::string textureName;  ///< empty for no texture
    int decodesStarted = 0;   ///< decodes the codec had started when the call came

    bool operator==(const Progress& other) const {
        return path == other.path && index == other.index && count == other.count &&
               textureName == other.textureName && decodesStarted == other.decodesStarted;
    }
};

void PrintTo(const Progress& p, std::ostream* out) {
    *out << "{" << p.path << " " << p.index << "/" << p.count << " texture \"" << p.textureName
         << "\" decodes " << p.decodesStarted << "}";
}

class ResourcesManagerAsyncTest : public ResourcesManagerTest {
protected:
    // A callback recording every call into `calls`, answering `goOn(index)`.
    ResourcesManager::TexturesLoadingCallback recorder(
        std::vector<Progress>& calls,
        std::function<bool(std::size_t)> goOn = [](std::size_t) { return true; }) {
        return [this, &calls, goOn = std::move(goOn)](Texture2D* texture, const std::string& path,
                                                      std::size_t index, std::size_t count) {
            calls.push_back(Progress{path, index, count, texture ? texture->getName() : "",
                                     codec.startedDecodes()});
            return goOn(index);
        };
    }
    // Runs frames (each after the worker has handed over what it decoded) until no sequence is
    // left, at most `maxFrames`; the number of frames run.
    int runSequences(int maxFrames = 30) {
        int frames = 0;
        while (!manager()->getTexturesLoadingStates().empty() && frames < maxFrames) {
            finishAsync();
            ++frames;
        }
        return frames;
    }
    // Runs a few more frames, for checks that nothing else happens.
    void runMoreFrames() {
        for (int i = 0; i < 3; ++i) {
            finishAsync();
        }
    }
};

// Textures load one after another in list order: each is requested only after the previous
// one has completed, so at each call the codec has started exactly the decodes of the
// pictures listed so far. Files that cannot be loaded give no texture and the sequence goes on.
TEST_F(ResourcesManagerAsyncTest, ReportsEachTextureInListOrderOneAfterAnother) {
    writePicture("a.png");
    writePicture("b.png");
    write("broken.png", "not a picture");
    writePicture("c.png");
    LogCapture log;
    std::vector<Progress> calls;

    manager()->preoadTexturesListAsync(
        std::vector<std::string>{"a.png", "missing.png", "b.png", "broken.png", "c.png"},
        recorder(calls));
    EXPECT_TRUE(calls.empty()) << "a completion arrived outside a frame";
    ASSERT_EQ(manager()->getTexturesLoadingStates().size(), 1u);
    runSequences();
    EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());

    const std::vector<Progress> expected = {
        {"a.png", 0, 5, full("a.png"), 1}, {"missing.png", 1, 5, "", 1},
        {"b.png", 2, 5, full("b.png"), 2}, {"broken.png", 3, 5, "", 3},
        {"c.png", 4, 5, full("c.png"), 4},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_EQ(textures()->getTextureCount(), 3u);
}

// A callback that answers false stops the sequence: no further texture is requested.
TEST_F(ResourcesManagerAsyncTest, CallbackAnsweringFalseStopsTheSequence) {
    const std::vector<std::string> paths = {"a.png", "b.png", "c.png"};
    for (const std::string& path : paths) {
        writePicture(path);
    }
    for (std::size_t stopAt = 0; stopAt < paths.size(); ++stopAt) {
        SCOPED_TRACE("stop at " + std::to_string(stopAt));
        std::vector<Progress> calls;
        const int decodesBefore = codec.startedDecodes();
        manager()->preoadTexturesListAsync(
            paths, recorder(calls, [stopAt](std::size_t index) { return index != stopAt; }));
        runSequences();
        EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());
        runMoreFrames();

        ASSERT_EQ(calls.size(), stopAt + 1);
        EXPECT_EQ(calls.back().path, paths[stopAt]);
        EXPECT_EQ(codec.startedDecodes() - decodesBefore, static_cast<int>(stopAt) + 1);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(textures()->getTextureForKey(paths[i]) != nullptr, i <= stopAt) << paths[i];
        }
        textures()->removeAllTextures();
    }
}

TEST_F(ResourcesManagerAsyncTest, EmptyListEndsAtOnceWithoutACall) {
    std::vector<Progress> calls;
    manager()->preoadTexturesListAsync(std::vector<std::string>{}, recorder(calls));
    EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());
    manager()->preoadTexturesListAsync(engine::ValueVector{}, recorder(calls));
    EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());
    runMoreFrames();
    EXPECT_TRUE(calls.empty());
}

// Sequences run side by side, each in its own order and with its own count, also when they
// share pictures and when one of them stops early.
TEST_F(ResourcesManagerAsyncTest, SeveralSequencesRunSideBySide) {
    for (const char* path : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
        writePicture(path);
    }
    std::vector<Progress> first;
    std::vector<Progress> second;
    std::vector<Progress> third;
    std::vector<Progress> stopped;
    manager()->preoadTexturesListAsync(std::vector<std::string>{"a.png", "b.png", "c.png"},
                                       recorder(first));
    manager()->preoadTexturesListAsync(std::vector<std::string>{"d.png", "e.png"},
                                       recorder(second));
    manager()->preoadTexturesListAsync(std::vector<std::string>{"a.png", "d.png", "c.png", "a.png"},
                                       recorder(third));
    manager()->preoadTexturesListAsync(std::vector<std::string>{"e.png", "b.png"},
                                       recorder(stopped, [](std::size_t) { return false; }));
    EXPECT_EQ(manager()->getTexturesLoadingStates().size(), 4u);
    runSequences();
    EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());

    const auto paths = [](const std::vector<Progress>& calls) {
        std::vector<std::string> seen;
        seen.reserve(calls.size());
        for (const Progress& call : calls) {
            seen.push_back(call.path + " " + std::to_string(call.index) + "/" +
                           std::to_string(call.count) + (call.textureName.empty() ? " none" : ""));
        }
        return seen;
    };
    EXPECT_EQ(paths(first), (std::vector<std::string>{"a.png 0/3", "b.png 1/3", "c.png 2/3"}));
    EXPECT_EQ(paths(second), (std::vector<std::string>{"d.png 0/2", "e.png 1/2"}));
    EXPECT_EQ(paths(third),
              (std::vector<std::string>{"a.png 0/4", "d.png 1/4", "c.png 2/4", "a.png 3/4"}));
    EXPECT_EQ(paths(stopped), (std::vector<std::string>{"e.png 0/2"}));
    EXPECT_EQ(codec.decodes, 5) << "a picture shared by sequences was decoded twice";
}

// The value form reads each element as a string; a sequence may run without a callback.
TEST_F(ResourcesManagerAsyncTest, ValueListsAndSequencesWithoutCallback) {
    writePicture("a.png");
    writePicture("7");
    std::vector<Progress> calls;
    manager()->preoadTexturesListAsync(engine::ValueVector{Value("a.png"), Value(7)},
                                       recorder(calls));
    manager()->preoadTexturesListAsync(std::vector<std::string>{"7", "a.png", "7"}, nullptr);
    runSequences();
    EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].path, "7");
    EXPECT_EQ(calls[1].textureName, full("7"));
    EXPECT_EQ(textures()->getTextureCount(), 2u);
}

// The bookkeeping by hand: a new state waits at its start; the update step requests one
// load and does nothing more while it is in flight.
TEST_F(ResourcesManagerAsyncTest, UpdateStepRequestsOneLoadAtATime) {
    writePicture("a.png");
    writePicture("b.png");
    std::vector<Progress> calls;
    ResourcesManager::TexturesLoadingState* state =
        manager()->addTexturesLoadingState({"a.png", "b.png"}, recorder(calls));
    EXPECT_EQ(state->index, 0u);
    EXPECT_FALSE(state->inFlight);
    runMoreFrames();
    EXPECT_EQ(codec.startedDecodes(), 0) << "a state loads nothing before its update step";

    manager()->updateTexturesLoadingState(state);
    EXPECT_TRUE(state->inFlight);
    manager()->updateTexturesLoadingState(state);
    manager()->updateTexturesLoadingState(state);
    runSequences();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].index, 0u);
    EXPECT_EQ(calls[1].index, 1u);
    EXPECT_EQ(codec.startedDecodes(), 2);
}

// A sequence removed while its load is in flight hears nothing more and loads nothing more;
// so does one that its own callback removes. Removing or updating a state twice does no harm.
TEST_F(ResourcesManagerAsyncTest, RemovedSequencesHearNothingMore) {
    for (const char* path : {"a.png", "b.png", "c.png", "d.png"}) {
        writePicture(path);
    }
    std::vector<Progress> removedOutside;
    std::vector<Progress> removedInside;
    manager()->preoadTexturesListAsync(std::vector<std::string>{"a.png", "d.png"},
                                       recorder(removedOutside));
    auto* outside = const_cast<ResourcesManager::TexturesLoadingState*>(
        manager()->getTexturesLoadingStates().front());
    manager()->preoadTexturesListAsync(
        std::vector<std::string>{"b.png", "c.png"},
        [&removedInside](Texture2D* texture, const std::string& path, std::size_t, std::size_t) {
            removedInside.push_back(Progress{path, 0, 0, texture ? texture->getName() : "", 0});
            ResourcesManager* resources = ResourcesManager::getInstance();
            for (const auto* state : resources->getTexturesLoadingStates()) {
                if (state->paths.front() == "b.png") {
                    resources->removeTexturesLoadingState(
                        const_cast<ResourcesManager::TexturesLoadingState*>(state));
                }
            }
            return true;
        });
    manager()->removeTexturesLoadingState(outside);
    ASSERT_EQ(manager()->getTexturesLoadingStates().size(), 1u);
    // A state that is no longer the manager's is ignored.
    manager()->updateTexturesLoadingState(outside);
    manager()->removeTexturesLoadingState(outside);

    runSequences();
    runMoreFrames();
    EXPECT_TRUE(removedOutside.empty());
    ASSERT_EQ(removedInside.size(), 1u);
    EXPECT_EQ(removedInside[0].path, "b.png");
    EXPECT_EQ(removedInside[0].textureName, full("b.png"))
        << "a completion of the removed sequence reached another one";
    // The loads already requested complete; nothing after them is requested.
    EXPECT_NE(textures()->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(textures()->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("c.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("d.png"), nullptr);
}

// A callback may start another sequence, which then runs like any other.
TEST_F(ResourcesManagerAsyncTest, CallbackMayStartAnotherSequence) {
    writePicture("a.png");
    writePicture("b.png");
    std::vector<Progress> outer;
    std::vector<Progress> inner;
    manager()->preoadTexturesListAsync(
        std::vector<std::string>{"a.png", "b.png"},
        [this, &outer, &inner](Texture2D* texture, const std::string& path, std::size_t index,
                               std::size_t count) {
            outer.push_back(Progress{path, index, count, texture ? texture->getName() : "", 0});
            if (index == 0) {
                manager()->preoadTexturesListAsync(std::vector<std::string>{"b.png", "a.png"},
                                                   recorder(inner));
            }
            return true;
        });
    runSequences();
    EXPECT_EQ(outer.size(), 2u);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0].path, "b.png");
    EXPECT_EQ(inner[1].path, "a.png");
    EXPECT_EQ(inner[1].textureName, full("a.png"));
}

// When the texture cache discards the pending request of a sequence, the sequence ends: its
// callback is not called and its state is deleted.
TEST_F(ResourcesManagerAsyncTest, SequenceEndsWhenItsRequestIsDiscarded) {
    struct Case {
        const char* what;
        const char* first;  ///< the first picture of the sequence
        std::function<void()> discard;
    };
    const Case cases[] = {
        {"removeAllTextures", "b.png",
         [] { engine::TextureCache::getInstance()->removeAllTextures(); }},
        {"waitForQuit", "b.png", [] { engine::TextureCache::getInstance()->waitForQuit(); }},
        // The picture is cached, so its completion waits on the director's queue at once.
        {"director reset", "a.png", [] { engine::Director::getInstance()->reset(); }},
    };
    writePicture("a.png");
    writePicture("b.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(textures()->addImage("a.png"), nullptr);
        std::vector<Progress> calls;
        manager()->preoadTexturesListAsync(std::vector<std::string>{c.first, "b.png"},
                                           recorder(calls));
        ASSERT_EQ(manager()->getTexturesLoadingStates().size(), 1u);
        c.discard();
        EXPECT_TRUE(manager()->getTexturesLoadingStates().empty());
        runMoreFrames();
        EXPECT_TRUE(calls.empty());

        // A sequence started afterwards runs normally.
        manager()->preoadTexturesListAsync(std::vector<std::string>{"b.png"}, recorder(calls));
        runSequences();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].textureName, full("b.png"));
        textures()->removeAllTextures();
    }
}

TEST_F(ResourcesManagerAsyncTest, SingleAsynchronousLoadCallsBackInALaterFrame) {
    writePicture("a.png");
    std::vector<std::string> received;
    const auto record = [&received](Texture2D* texture) {
        received.push_back(texture ? texture->getName() : "none");
    };
    manager()->preloadTextureAsync("a.png", record);
    manager()->preloadTextureAsync("missing.png", record);
    EXPECT_TRUE(received.empty());
    runMoreFrames();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_NE(std::find(received.begin(), received.end(), full("a.png")), received.end());
    EXPECT_NE(std::find(received.begin(), received.end(), "none"), received.end());
    EXPECT_NE(textures()->getTextureForKey("a.png"), nullptr);
}

// Textures preloaded by a sequence and used by nothing are freed by the cleanup; a texture
// whose frame a sprite shows stays.
TEST_F(ResourcesManagerAsyncTest, CleanupFreesPreloadedTexturesNothingUses) {
    writePicture("a.png");
    writePicture("b.png");
    writeSheet("sheet.plist", "sheet.png", {"f.png"});
    manager()->preoadTexturesListAsync(std::vector<std::string>{"a.png", "b.png", "sheet.png"},
                                       nullptr);
    runSequences();
    ASSERT_EQ(textures()->getTextureCount(), 3u);
    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrame(
        manager()->getSpriteFrame("sheet.plist", "f.png", false)));
    engine::RefPtr<engine::Sprite> direct(
        engine::Sprite::createWithTexture(textures()->getTextureForKey("b.png")));
    drainPool();

    manager()->cleanupUnusedTextures();
    EXPECT_EQ(textures()->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(textures()->getTextureForKey("b.png"), nullptr);
    EXPECT_NE(textures()->getTextureForKey("sheet.png"), nullptr);
    EXPECT_NE(frames()->findSpriteFrame("f.png"), nullptr);
}

}  // namespace
