// The eat transition on the virtual clock and the null renderer: when the bites come, which
// mask each one shows, the sound each one plays, input held back meanwhile, and what happens
// when a mask picture or the bite sounds are missing.
#include "screens/TransitionEat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/textures/TextureCache.h"
#include "framework/sound/SoundManager.h"
#include "screens/TransitionEatConstants.h"
#include "support/LogCapture.h"

namespace {

using crumbleton::TransitionEat;
using engine::Director;
using engine::RefPtr;
using engine::Scene;

// The trailing slash matters twice: "images/" is appended directly to it, and playedSounds()
// strips it as a prefix, leaving "sounds/bite_1.wav" with no slash in front.
constexpr const char* kAssets = CRUMBLETON_ASSETS_DIR "/";

// The fake back end, also listing every sound started, in order.
class RecordingAudioBackend : public audiotest::FakeAudioBackend {
public:
    // One entry for each playChunk call since the fixture was set up, so the size doubles as a
    // count of sounds. A handle that is not in the base class's chunks is listed as "?".
    std::vector<std::string> played;

    bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                   float volume) override {
        // The count is asked first because indexing a map with an unknown handle would insert an
        // empty entry. The sound is listed before the base class answers, so a start that it
        // refuses is listed too.
        played.push_back(chunks.count(chunk) != 0 ? chunks[chunk] : "?");
        return FakeAudioBackend::playChunk(chunk, channel, loop, pitch, pan, volume);
    }
};

// The generated assets as the game finds them (masks decoded by the SDL back end's codec),
// the bite sounds registered as start-up registers them, the recording audio back end, and a
// running scene to leave.
class TransitionEatTest : public testsupport::LogCapture {
protected:
    // The codec and search paths are in place before any mask can be loaded, and the recording
    // back end before the bite sounds are registered. If the ASSERT on the sound set fails, the
    // scene is never made; googletest then skips the test body but still runs TearDown().
    void SetUp() override {
        LogCapture::SetUp();
        director()->reset();
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        useSearchPaths({kAssets, std::string(kAssets) + "images/"});
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the unique_ptr empty. The pointer only borrows the
        // back end and may be used until TearDown() replaces it.
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        sound = framework::SoundManager::getInstance();
        sound->setEffectFilesExtension(".wav");
        // The pattern runs over the numbers 1 to 3 and the extension set above completes it:
        // sounds/bite_1.wav, sounds/bite_2.wav and sounds/bite_3.wav.
        ASSERT_TRUE(sound->addEffectsSet(framework::EffectsSet("sounds/bite_%d", 1, 3),
                                         crumbleton::kEffectsSetBite));
        outgoing = coloured(engine::Color4B(200, 40, 0, 255));
        director()->runWithScene(outgoing);
        // A step of no time makes the outgoing scene the running one without moving the clock, so
        // a transition started next has a scene to leave and its bites count from zero.
        director()->step(0.0f);
    }

    // The director lets go of its scenes first, while the sound manager, the audio back end and
    // the textures they may use still exist. After setBackend(nullptr) the audio pointer must not
    // be read any more.
    void TearDown() override {
        director()->reset();
        framework::SoundManager::destroyInstance();
        engine::AudioEngine::setBackend(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::destroyInstance();
        engine::Platform::setImageCodec(nullptr);
        LogCapture::TearDown();
    }

    static Director* director() { return Director::getInstance(); }

    // The "hd" folder comes between a search path and the asked name, so
    // "eat_transition/eat_mask_1.png" is found as images/hd/eat_transition/eat_mask_1.png. A test
    // can call this again to put other folders in place.
    static void useSearchPaths(const std::vector<std::string>& paths) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(paths);
        files->setSearchResolutionsOrder({"hd"});
    }

    // A scene filled with one colour.
    static Scene* coloured(const engine::Color4B& colour) {
        Scene* scene = Scene::create();
        scene->addChild(engine::LayerColor::create(colour));
        return scene;
    }

    // Starts an eat transition of `duration` seconds to a new scene; it takes its first bite.
    TransitionEat* startEating(float duration = 0.5f) {
        // Held by the fixture, so tests can still compare the running scene with it after the
        // transition has handed over.
        incoming = coloured(engine::Color4B(0, 100, 250, 255));
        TransitionEat* eat = TransitionEat::create(duration, incoming.get());
        if (eat == nullptr) {
            ADD_FAILURE() << "no transition";
            return nullptr;
        }
        // The director drops the transition once another scene runs. This reference keeps it
        // alive, so that its bite count, mask and finished state can still be read afterwards.
        keep = eat;
        director()->replaceScene(eat);
        // The switch happens in this step, and the first bite with it, at time 0. Tests therefore
        // begin with a bite count of 1.
        director()->step(0.0f);
        return eat;
    }

    // The sounds played so far, relative to the assets folder.
    std::vector<std::string> playedSounds() const {
        std::vector<std::string> relative;
        // rfind with position 0 can match only at the very start, which makes it a prefix test. A
        // path outside the assets folder, or the "?" of an unknown chunk, is passed on unchanged.
        for (const std::string& path : audio->played) {
            relative.push_back(
                path.rfind(kAssets, 0) == 0 ? path.substr(std::string(kAssets).size()) : path);
        }
        return relative;
    }

    RecordingAudioBackend* audio = nullptr;
    framework::SoundManager* sound = nullptr;
    RefPtr<Scene> outgoing;
    RefPtr<Scene> incoming;
    RefPtr<TransitionEat> keep;
};

// The name as the transition reports it, without search path or resolution folder. Only bites 1 to
// 6 have a mask; at the seventh the reported name is empty.
std::string maskOfBite(int bite) {
    return "eat_transition/eat_mask_" + std::to_string(bite) + ".png";
}

// Frames of 1/20 s: six frames a bite. The bite count is recorded at each frame.
class TransitionEatTimingTest : public TransitionEatTest,
                                public ::testing::WithParamInterface<float> {};

// The bites keep their own pace: with frames of 0.05 s a bite is due every sixth frame, and the
// duration given to create() must not change that.
TEST_P(TransitionEatTimingTest, BitesEveryThreeTenthsAndHandsOverAtTheSeventhWhateverTheDuration) {
    TransitionEat* eat = startEating(GetParam());
    ASSERT_NE(eat, nullptr);
    ASSERT_EQ(director()->getRunningScene(), eat);
    EXPECT_TRUE(director()->getScheduler()->isScheduled(crumbleton::kEatTimerKey, eat));

    // All three lists start with the bite that startEating() has already taken, so index 0 is bite
    // 1 at frame 0 and the loop adds only bites 2 to 7.
    std::vector<int> biteFrames{0};  // the frame (of 1/20 s) at which each bite came
    std::vector<std::string> masks{eat->getMaskFile()};
    std::vector<bool> loaded{eat->hasMask()};
    std::size_t bites = eat->getBiteCount();
    EXPECT_EQ(bites, 1u);
    int frame = 0;
    // The hand-over is due at frame 36. The limit of 100 frames, or 5 s, turns a transition that
    // never ends into failed expectations instead of an endless loop.
    while (director()->getRunningScene() == eat && frame < 100) {
        director()->step(0.05f);
        ++frame;
        if (eat->getBiteCount() != bites) {
            // Two bites in one frame would leave a gap in the lists, since only the state after
            // the step can be read.
            ASSERT_EQ(eat->getBiteCount(), bites + 1) << "two bites in frame " << frame;
            bites = eat->getBiteCount();
            biteFrames.push_back(frame);
            masks.push_back(eat->getMaskFile());
            loaded.push_back(eat->hasMask());
        }
    }
    // Bites at 0, 0.3, ..., 1.8 s; the seventh hands the window to the incoming scene at once.
    EXPECT_EQ(biteFrames, (std::vector<int>{0, 6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(frame, 36);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    EXPECT_TRUE(eat->isFinished());
    EXPECT_FALSE(director()->getScheduler()->isScheduled(crumbleton::kEatTimerKey, eat));
    // The transition no longer runs here and is readable only because the fixture holds it. The
    // seventh bite has no picture: its name is empty and hasMask() is false.
    EXPECT_EQ(masks, (std::vector<std::string>{maskOfBite(1), maskOfBite(2), maskOfBite(3),
                                               maskOfBite(4), maskOfBite(5), maskOfBite(6), ""}));
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, true, true, true, true, false}));
}

// The bites take 1.8 s in all, so the values cover no duration, one shorter than the bites and one
// longer.
INSTANTIATE_TEST_SUITE_P(Durations, TransitionEatTimingTest, ::testing::Values(0.0f, 0.5f, 5.0f));

TEST_F(TransitionEatTest, EveryBitePlaysOneOfTheBiteSounds) {
    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    // Bite 1 has already sounded inside startEating(), hence a first count of 1 and a loop that
    // starts at bite 2.
    std::vector<std::size_t> soundsAtBite{audio->played.size()};
    for (int bite = 2; bite <= 7; ++bite) {
        for (int channel = 0; channel < RecordingAudioBackend::kChannels; ++channel) {
            audio->finish(channel);  // the last bite's crunch has played out
        }
        director()->step(crumbleton::kEatBiteInterval);
        soundsAtBite.push_back(audio->played.size());
    }
    EXPECT_EQ(soundsAtBite, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
    // Which of the three sounds a bite gets is left open; only membership in the set is checked.
    for (const std::string& played : playedSounds()) {
        EXPECT_TRUE(played == "sounds/bite_1.wav" || played == "sounds/bite_2.wav" ||
                    played == "sounds/bite_3.wav")
            << played;
    }
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
}

TEST_F(TransitionEatTest, WithoutBiteSoundsItBitesSilentlyToTheEnd) {
    // The set is emptied before the transition starts, so the first bite already finds no sound.
    sound->cleanEffectsSets(crumbleton::kEffectsSetBite);
    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    for (int bite = 2; bite <= 7; ++bite) {
        director()->step(crumbleton::kEatBiteInterval);
    }
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(eat->getBiteCount(), 7u);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
}

TEST_F(TransitionEatTest, TouchesAndKeysAreHeldBackUntilTheLastBite) {
    std::vector<std::string> received;
    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        received.push_back("touch");
        return true;
    };
    // The touch listener hangs on the incoming scene's colour layer, while the key listener has a
    // fixed priority and belongs to no scene. Its silence during the bites therefore cannot come
    // from the incoming scene not running yet.
    dispatcher->addEventListenerWithSceneGraphPriority(touches, incoming->getChildren().at(0));
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode, engine::Event*) { received.push_back("key"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);

    auto pressAll = [&](int touchId) {
        dispatcher->dispatchTouchBegan(touchId, engine::Vec2(100.0f, 100.0f));
        dispatcher->dispatchTouchEnded(touchId, engine::Vec2(100.0f, 100.0f));
        dispatcher->dispatchKeyReleased(engine::KeyCode::KEY_BACK);
    };
    // Input is tried at each of bites 1 to 6 before time moves on; the sixth step brings bite 7
    // and the hand-over.
    for (int bite = 1; bite <= 6; ++bite) {
        pressAll(bite);
        EXPECT_FALSE(dispatcher->isInputEnabled()) << "at bite " << bite;
        director()->step(crumbleton::kEatBiteInterval);
    }
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(director()->getRunningScene(), incoming.get());
    // The same presses now arrive, in the order pressAll() sends them. This also shows that the
    // listeners worked, so the empty list above was not due to a faulty set-up.
    pressAll(10);
    EXPECT_EQ(received, (std::vector<std::string>{"touch", "key"}));
}

TEST_F(TransitionEatTest, AMissingMaskIsLoggedOnceAndItsBiteShowsTheIncomingScene) {
    // The masks, all but the third.
    files_test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::filesystem::path masks = std::string(kAssets) + "images/hd/eat_transition";
    std::filesystem::create_directories(dir / "hd/eat_transition");
    for (int bite = 1; bite <= 6; ++bite) {
        if (bite != 3) {
            std::filesystem::copy_file(masks / ("eat_mask_" + std::to_string(bite) + ".png"),
                                       dir / ("hd/" + maskOfBite(bite)));
        }
    }
    // The assets folder stays for the bite sounds but without its "images/" entry; otherwise the
    // real third mask would be found there and nothing would be missing.
    useSearchPaths({dir.path(), kAssets});

    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    std::vector<bool> loaded{eat->hasMask()};
    for (int bite = 2; bite <= 6; ++bite) {
        for (int frame = 0; frame < 3; ++frame) {  // three frames of 0.1 s a bite
            director()->step(0.1f);
        }
        ASSERT_EQ(eat->getBiteCount(), static_cast<std::size_t>(bite));
        loaded.push_back(eat->hasMask());
    }
    // Index 2 is bite 3. The bites after it load their masks again, so one missing picture does
    // not end the masking.
    EXPECT_EQ(loaded, (std::vector<bool>{true, true, false, true, true, true}));
    int linesNamingIt = 0;
    for (const std::string& line : lines()) {
        linesNamingIt += line.find("eat_mask_3.png") != std::string::npos ? 1 : 0;
    }
    // Bite 3 lasts three frames, so a new attempt to load the picture in each frame would show up
    // here as further lines.
    EXPECT_EQ(linesNamingIt, 1);
    director()->step(crumbleton::kEatBiteInterval);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
}

// Another scene replaces the transition after its second bite. Ten more bite intervals, 3 s, would
// cover the five bites left, so a timer still running would show in the bite count or in the
// sounds.
TEST_F(TransitionEatTest, ASwitchDuringTheBitesEndsThemAtOnce) {
    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    director()->step(crumbleton::kEatBiteInterval);
    ASSERT_EQ(eat->getBiteCount(), 2u);
    const std::size_t soundsBefore = audio->played.size();
    Scene* third = coloured(engine::Color4B(0, 200, 0, 255));
    director()->replaceScene(third);
    director()->step(0.0f);
    ASSERT_EQ(director()->getRunningScene(), third);
    for (int frame = 0; frame < 10; ++frame) {
        director()->step(crumbleton::kEatBiteInterval);
    }
    EXPECT_EQ(eat->getBiteCount(), 2u);
    EXPECT_EQ(audio->played.size(), soundsBefore);
    EXPECT_FALSE(director()->getScheduler()->isScheduled(crumbleton::kEatTimerKey, eat));
    EXPECT_EQ(director()->getRunningScene(), third);
}

// Frames draw only when something drawn has changed: a bite is such a change, also when
// nothing else on screen moves and its mask was made by an earlier transition.
TEST_F(TransitionEatTest, EveryBiteDrawsTheFrameItIsTakenIn) {
    // The null renderer counts the frames drawn, which tells a step that drew from one that was
    // skipped because nothing had changed.
    const engine::NullRenderer* renderer = director()->getNullRenderer();
    for (const char* round : {"first transition", "masks already made"}) {
        SCOPED_TRACE(round);
        TransitionEat* eat = startEating();
        ASSERT_NE(eat, nullptr);
        std::size_t bitesSeen = 1;
        while (director()->getRunningScene() == eat) {
            const std::size_t framesBefore = renderer->getFrameCount();
            director()->step(0.05f);
            // The seventh bite is left out because it changes the running scene, which is a reason
            // to draw by itself. That is why bitesSeen ends at the number of masks and not at 7.
            if (director()->getRunningScene() == eat && eat->getBiteCount() != bitesSeen) {
                bitesSeen = eat->getBiteCount();
                EXPECT_EQ(renderer->getFrameCount(), framesBefore + 1) << "bite " << bitesSeen;
            }
        }
        EXPECT_EQ(bitesSeen, crumbleton::kEatMaskCount);
    }
}

TEST_F(TransitionEatTest, OnARendererWithoutOffscreenTargetsItSaysSoOnceAndStillBites) {
    TransitionEat* eat = startEating();
    ASSERT_NE(eat, nullptr);
    for (int bite = 2; bite <= 7; ++bite) {
        director()->step(crumbleton::kEatBiteInterval);
    }
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    int offscreenLines = 0;
    for (const std::string& line : lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise. One line is expected for the
        // whole transition, although six of its bites have a mask to draw.
        offscreenLines +=
            line.find("TransitionEat: the renderer cannot draw offscreen") != std::string::npos;
    }
    EXPECT_EQ(offscreenLines, 1);
}

}  // namespace
