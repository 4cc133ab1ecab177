/*
 * Drives the engine's audio front end over a real SDL_mixer device and checks the outcome by
 * asking SDL_mixer itself which channels play or pause, what chunk they hold and how loud they
 * are. The fixture installs a new back end before a test and removes it afterwards, because the
 * engine, the file utilities and the mixer are shared by the whole process. The mixer advances on
 * its own thread, so anything that must end or be heard is awaited by polling. Checks that name
 * channel 0 or 1 depend on the order of the play calls before them.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "support/LogCapture.h"

namespace {

using engine::AudioEngine;

// Built from this source file's path at compile time, so the sounds are not copied next to the
// binary but the source tree must still exist at run time.
std::string dataDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / "audio").string() + "/";
}

// Waits, polling, until `done` holds; false if it still does not after a generous while (the
// sounds here last 0.2 s, so only a stuck device gets that far).
bool eventually(const std::function<bool()>& done) {
    // 1000 polls with 10 ms between them give a limit of at least 10 seconds.
    for (int i = 0; i < 1000; ++i) {
        if (done()) {
            return true;
        }
        SDL_Delay(10);
    }
    // One last look, for a condition that became true during the final delay.
    return done();
}

// Sums the magnitude of what the mixer sends to the device, per side.
struct OutputLevels {
    // Atomic because the mixer's thread adds while the test thread reads. 64 bits wide because a
    // 32-bit sum could overflow after 65536 full-scale samples (65536 x 32768 = 2^31).
    std::atomic<int64_t> left{0};
    std::atomic<int64_t> right{0};

    // Static, with the object passed as the user pointer, since SDL_mixer takes a plain C
    // callback. Reading the bytes as interleaved 16-bit stereo holds for the format the back end
    // opens, which the reopening test below checks.
    static void SDLCALL collect(void* self, Uint8* stream, int length) {
        auto* levels = static_cast<OutputLevels*>(self);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // The length is in bytes: 4096 bytes are 2048 samples, or 1024 left/right pairs.
        const int count = length / static_cast<int>(sizeof(int16_t));
        for (int i = 0; i + 1 < count; i += 2) {
            levels->left += std::abs(samples[i]);
            levels->right += std::abs(samples[i + 1]);
        }
    }
    // Called with nothing playing, so later mixes add only what starts after it.
    void reset() {
        left = 0;
        right = 0;
    }
};

// The audio engine over SDL_mixer on SDL's dummy driver (which consumes sound at the pace of
// a real device), with the committed test sounds as the only search path.
class SdlAudioTest : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        // Must come before the device opens, because SDL reads the variable when audio starts. The
        // overwrite flag matters too: the fallback test leaves a driver name behind that cannot
        // open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A new instance drops search paths set by earlier tests, so a sound can only be found in
        // the test data.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({dataDir()});
        AudioEngine::setBackend(std::make_unique<engine::SdlAudioBackend>());
        audio = AudioEngine::getInstance();
        // The engine falls back to a silent back end that still hands out effect ids, so without
        // this check the later mixer queries would fail with no clear cause.
        ASSERT_TRUE(audio->isUsingInstalledBackend()) << "the dummy device did not open";
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        AudioEngine::setBackend(nullptr);
        engine::FileUtils::destroyInstance();
        LogCapture::TearDown();
    }

    AudioEngine* audio = nullptr;
};

// The parameter is the name of a sound file, so the same checks run for each format.
class SdlAudioFileTest : public SdlAudioTest, public testing::WithParamInterface<const char*> {};

TEST_P(SdlAudioFileTest, EffectPlaysPausesResumesAndStopsOnItsChannel) {
    // Looped, so that the short sound cannot end by itself between the checks.
    const unsigned int id = audio->playEffect(GetParam(), true);
    ASSERT_NE(id, 0u);
    // Channel -1 asks for a count over all channels, so 1 also shows that no second channel was
    // started.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->pauseEffect(id);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a paused effect keeps its channel";
    audio->resumeEffect(id);
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopEffect(id);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_P(SdlAudioFileTest, MusicPlaysPausesResumesAndStops) {
    audio->playBackgroundMusic(GetParam(), true);
    ASSERT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // The mixer still counts paused music as playing, whereas the engine reports false while
    // paused; the two answers differ here on purpose.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The argument chooses whether the track is released: false keeps it loaded, true further down
    // frees it, and playing must work after either.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(GetParam(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a stopped track plays again";
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(GetParam(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a released track is loaded again";
    // Replaces the looping play that is still running, so the track can only end if the new loop
    // setting took effect.
    audio->playBackgroundMusic(GetParam(), false);
    EXPECT_TRUE(eventually([&] { return !audio->isBackgroundMusicPlaying(); }))
        << "a track played once ends by itself";
}

INSTANTIATE_TEST_SUITE_P(Formats, SdlAudioFileTest, testing::Values("tone.wav", "tone.mp3"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // Cuts off "tone.", so "tone.wav" becomes "wav": test names may not
                             // contain a dot. A new file needs a prefix of the same five
                             // characters.
                             return std::string(param.param).substr(5);
                         });

TEST_F(SdlAudioTest, MusicFilesAreDecodedByTheirFormat) {
    struct Case {
        const char* file;
        Mix_MusicType type;
    };
    for (const Case& c : {Case{"tone.wav", MUS_WAV}, Case{"tone.mp3", MUS_MP3}}) {
        SCOPED_TRACE(c.file);
        audio->playBackgroundMusic(c.file);
        // Null asks for the type of the music now playing. The second track starts without a stop
        // in between, so this also shows that it replaced the first.
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.type);
    }
}

TEST_F(SdlAudioTest, AOneShotEffectEndsWhileALoopingOneGoesOnAndItsStaleIdStopsNothing) {
    const unsigned int once = audio->playEffect("tone.wav", false);
    // Started second, so it holds channel 1 while the one-shot effect on channel 0 runs out.
    const unsigned int looping = audio->playEffect("tone.mp3", true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looping, 0u);
    ASSERT_TRUE(eventually([] { return Mix_Playing(0) == 0; }))
        << "the one-shot effect never ended";
    EXPECT_EQ(Mix_Playing(1), 1) << "the looping effect goes on";

    // The freed channel 0 takes the next effect; the old id must not reach it.
    const unsigned int newer = audio->playEffect("tone.wav", true);
    ASSERT_NE(newer, 0u);
    ASSERT_EQ(Mix_Playing(0), 1);
    audio->pauseEffect(once);
    EXPECT_EQ(Mix_Paused(0), 0);
    audio->stopEffect(once);
    EXPECT_EQ(Mix_Playing(0), 1);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, PanningHoldsOnEveryPlayOfAChannel) {
    OutputLevels levels;
    Mix_SetPostMix(&OutputLevels::collect, &levels);
    struct Case {
        float pan;
        bool left, right;
    };
    // Channel 0 takes every one of these in turn: halting it drops its panning, so each play
    // must set it again (the second full-left case catches a pan set only once).
    for (const Case& c : {Case{-1.0f, true, false}, Case{-1.0f, true, false},
                          Case{1.0f, false, true}, Case{0.0f, true, true}}) {
        SCOPED_TRACE(c.pan);
        levels.reset();
        const unsigned int id = audio->playEffect("tone.wav", true, 1.0f, c.pan);
        ASSERT_NE(id, 0u);
        // Sums both sides because a full pan leaves one of them at zero. One sample adds at most
        // 32768, so passing the limit takes at least 31 samples, enough to tell a silent side from
        // a late start.
        ASSERT_TRUE(eventually([&] { return levels.left + levels.right > 1000000; }));
        // Stopped before the comparison, so the totals no longer grow while they are read.
        audio->stopEffect(id);
        EXPECT_EQ(levels.left > 0, c.left);
        EXPECT_EQ(levels.right > 0, c.right);
    }
}

TEST_F(SdlAudioTest, GainAndEffectsVolumeSetTheChannelVolume) {
    audio->setEffectsVolume(0.5f);
    const unsigned int id = audio->playEffect("tone.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    // The factors multiply: 0.5 effects volume x 0.5 gain x 128 = 32. A volume of -1 only reads
    // the current value.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
    // Changes the volume under a playing effect: its channel must follow at once and keep its own
    // gain, giving 1.0 x 0.5 x 128 = 64.
    audio->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio->playBackgroundMusic("tone.mp3");
    // The volume was set before any track existed, so starting one must not put it back to full.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlAudioTest, APitchPlaysAResampledCopyMadeOncePerPitch) {
    struct Case {
        float pitch;
        double lengthRatio;
    };
    const unsigned int plain = audio->playEffect("tone.wav", true);
    ASSERT_NE(plain, 0u);
    Mix_Chunk* original = Mix_GetChunk(0);
    ASSERT_NE(original, nullptr);
    // Frees channel 0, so that the next plays land there and Mix_GetChunk(0) sees them.
    audio->stopEffect(plain);
    for (const Case& c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.5f, 1.0 / 1.5}}) {
        SCOPED_TRACE(c.pitch);
        Mix_Chunk* first = nullptr;
        // The first round makes the copy, the second must get the same pointer back.
        for (int round = 0; round < 2; ++round) {
            const unsigned int id = audio->playEffect("tone.wav", true, c.pitch);
            ASSERT_NE(id, 0u);
            Mix_Chunk* played = Mix_GetChunk(0);
            ASSERT_NE(played, nullptr);
            EXPECT_NE(played, original);
            // Playing faster takes fewer samples: pitch 2.0 halves the byte length, 0.5 doubles it
            // and 1.5 leaves two thirds.
            EXPECT_NEAR(static_cast<double>(played->alen) / original->alen, c.lengthRatio, 0.001);
            if (first == nullptr) {
                first = played;
            } else {
                EXPECT_EQ(played, first) << "the copy is cached";
            }
            audio->stopEffect(id);
        }
    }
    // Pitch 1.0 must still use the untouched original after all the copies were made.
    const unsigned int again = audio->playEffect("tone.wav", true, 1.0f);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(Mix_GetChunk(0), original);
}

TEST_F(SdlAudioTest, PreloadCachesAndUnloadStopsAndFrees) {
    audio->preloadEffect("tone.wav");
    audio->preloadEffect("tone.mp3");
    EXPECT_EQ(audio->getCachedEffectCount(), 2u);
    ASSERT_NE(audio->playEffect("tone.wav", true), 0u);
    ASSERT_NE(audio->playEffect("tone.mp3", true), 0u);
    EXPECT_EQ(audio->getCachedEffectCount(), 2u);
    // Channel 0 is still looping this chunk, so it has to be halted before the memory is freed;
    // channel 1 plays another file and must not notice.
    audio->unloadEffect("tone.wav");
    EXPECT_EQ(audio->getCachedEffectCount(), 1u);
    EXPECT_EQ(Mix_Playing(0), 0) << "unloading stops the effect";
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_NE(audio->playEffect("tone.wav"), 0u) << "an unloaded effect loads again";
}

TEST_F(SdlAudioTest, BrokenAndMissingFilesPlayNothingAndNameTheFile) {
    // A good track runs first, to show that a failed request leaves it in place.
    audio->playBackgroundMusic("tone.wav");
    for (const char* file : {"truncated.wav", "truncated.mp3", "missing.wav"}) {
        SCOPED_TRACE(file);
        lines().clear();
        EXPECT_EQ(audio->playEffect(file), 0u);
        EXPECT_TRUE(logged(file));
        // Cleared again, so the line logged for the effect cannot satisfy the check for the music.
        lines().clear();
        audio->playBackgroundMusic(file);
        EXPECT_TRUE(logged(file));
        EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_WAV) << "the playing track goes on";
    }
    EXPECT_EQ(audio->getCachedEffectCount(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, EndClosesTheDeviceAndTheNextEngineOpensItAgain) {
    ASSERT_NE(audio->playEffect("tone.wav", true), 0u);
    audio->playBackgroundMusic("tone.mp3");
    AudioEngine::end();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no device is open, and the number of times it was opened
    // otherwise.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is closed";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // The pointer from SetUp belonged to the engine that was ended. No back end is installed anew
    // here: the same one has to open a second time.
    audio = AudioEngine::getInstance();
    ASSERT_TRUE(audio->isUsingInstalledBackend());
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, engine::SdlAudioBackend::kFrequency);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), engine::SdlAudioBackend::kChannelCount);
    EXPECT_EQ(audio->getCachedEffectCount(), 0u);
    ASSERT_NE(audio->playEffect("tone.wav", true), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->playBackgroundMusic("tone.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, ADeviceThatCannotOpenFallsBackToSilenceAndLogsOnce) {
    // Closes the device that SetUp opened, since a changed driver name only counts when SDL audio
    // starts again.
    AudioEngine::setBackend(nullptr);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL audio was started outside the back end";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::setBackend(std::make_unique<engine::SdlAudioBackend>());
    lines().clear();
    // Each round creates and ends an engine over the same back end; the failure may be logged in
    // one of them only, hence the count of 1 after the loop.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        audio = AudioEngine::getInstance();
        EXPECT_FALSE(audio->isUsingInstalledBackend());
        const unsigned int id = audio->playEffect("tone.wav", true, 2.0f, -1.0f, 0.5f);
        EXPECT_NE(id, 0u);
        audio->pauseEffect(id);
        audio->resumeEffect(id);
        audio->stopEffect(id);
        audio->preloadEffect("tone.mp3");
        audio->unloadEffect("tone.mp3");
        // Silence does not hide a missing file: the id is still 0, as with a working device.
        EXPECT_EQ(audio->playEffect("missing.wav"), 0u);
        audio->playBackgroundMusic("tone.mp3");
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->setBackgroundMusicVolume(0.5f);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
        audio->stopBackgroundMusic(true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        AudioEngine::end();
    }
    int failures = 0;
    for (const std::string& line : lines()) {
        failures += line.find("cannot be opened") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
