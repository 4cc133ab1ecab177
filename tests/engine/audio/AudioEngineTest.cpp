/*
 * Drives the audio engine through its public calls and checks what reached a recording back end.
 * The fixture hands the fake to the engine, keeps a raw pointer to it, and fetches the engine
 * singleton; a test then makes engine calls and reads the fake's channels, loaded data and
 * counters. File names go in relative to the search path and come out in the fake as full paths,
 * which is why expectations are written with `dir / name`. The engine, its back end and FileUtils
 * are shared by the whole process, so they are set up before each test and taken down after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "support/LogCapture.h"

namespace {

using audiotest::FakeAudioBackend;
using engine::AudioEngine;

// A fresh audio engine over a recording back end, with sound files in a temporary folder that
// is the only search path: "a.wav" and "b.mp3" decode, "bad.wav" does not.
class AudioEngineTest : public testsupport::LogCapture {
protected:
    // The back end has to be installed before getInstance(), so that the engine under test is the
    // one that opens the fake. FileUtils is destroyed first so that search paths set by an earlier
    // test are gone.
    void SetUp() override {
        LogCapture::SetUp();
        // A fatal failure in SetUp skips the test body, so no test goes on without its sound
        // files.
        ASSERT_FALSE(dir.path().empty());
        files_test::writeFile(dir / "a.wav", "sound a");
        files_test::writeFile(dir / "b.mp3", "sound b");
        files_test::writeFile(dir / "bad.wav", "corrupt");
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        auto backend = std::make_unique<FakeAudioBackend>();
        // Taken before the move, since `backend` is empty afterwards.
        fake = backend.get();
        AudioEngine::setBackend(std::move(backend));
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);  // ends the engine and deletes the fake
        engine::FileUtils::destroyInstance();
        LogCapture::TearDown();
    }

    // The channel that holds a sound of `file` (in the temporary folder), or -1.
    int channelPlaying(const std::string& file) const {
        // Idle channels have chunk 0, and the fake's handles start at 1, so they never match. With
        // several channels on the same file the lowest one is returned; a chunk that was freed is
        // no longer in the map and counts as not playing.
        for (size_t i = 0; i < fake->channels.size(); ++i) {
            const auto chunk = fake->chunks.find(fake->channels[i].chunk);
            if (chunk != fake->chunks.end() && chunk->second == dir / file) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    files_test::TempDir dir;
    // Not owned. It stays valid across AudioEngine::end(), which closes the back end but leaves it
    // installed, and dangles once TearDown has replaced the back end.
    FakeAudioBackend* fake = nullptr;
    // Belongs to the singleton: after AudioEngine::end() it must be fetched again with
    // getInstance() before use.
    AudioEngine* audio = nullptr;
};

// Plays one file twice, once with explicit parameters and once with the defaults, and tells the
// two sounds apart by id and by channel. Free channels are taken from the lowest up, so the first
// play is on channel 0 and the second on channel 1.
TEST_F(AudioEngineTest, EveryPlayGetsItsOwnIdAndChannelWithItsParameters) {
    const unsigned int first = audio->playEffect("a.wav", true, 1.0f, -0.5f, 0.25f);
    const unsigned int second = audio->playEffect("a.wav");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    ASSERT_EQ(fake->activeChannels(), 2);
    // A reference into the fake's vector stays valid here because the vector is never resized.
    const FakeAudioBackend::Channel& looping = fake->channels[0];
    EXPECT_TRUE(looping.loop);
    EXPECT_FLOAT_EQ(looping.pan, -0.5f);
    EXPECT_FLOAT_EQ(looping.volume, 0.25f);
    EXPECT_FALSE(fake->channels[1].loop);
    EXPECT_FLOAT_EQ(fake->channels[1].volume, 1.0f);
    EXPECT_EQ(fake->chunkLoads[dir / "a.wav"], 1) << "the second play uses the cached effect";
}

// Each case gives the values passed to playEffect and those the device must receive. The effects
// volume is still at its default of 1, so the device volume is just the clamped gain.
TEST_F(AudioEngineTest, PitchPanAndGainAreClampedBeforeTheyReachTheDevice) {
    // Comparisons with NaN are false, so a plain clamp may let it through. The cases demand a
    // defined result instead: pitch 1, pan 0 (centre) and gain 0 (silence).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pitch, pan, gain;
        float devicePitch, devicePan, deviceVolume;
    };
    // In the third case pitch 10 ends at the upper limit, pan 2 at 1 and gain 3 at 1; the fourth
    // does the same at the lower ends, with pan -4 giving -1 and gain -1 giving 0.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {1.234f, 0.3f, 0.5f, 1.23f, 0.3f, 0.5f},  // pitch rounded to hundredths
        {10.0f, 2.0f, 3.0f, AudioEngine::kMaxPitch, 1.0f, 1.0f},
        {0.0f, -4.0f, -1.0f, AudioEngine::kMinPitch, -1.0f, 0.0f},
        {-2.0f, nan, nan, AudioEngine::kMinPitch, 0.0f, 0.0f},
        {nan, 0.0f, 0.75f, 1.0f, 0.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " pan " << c.pan << " gain " << c.gain);
        const unsigned int id = audio->playEffect("a.wav", false, c.pitch, c.pan, c.gain);
        ASSERT_NE(id, 0u);
        const FakeAudioBackend::Channel& channel = fake->channels[0];
        // The tolerance leaves room for float rounding in the step to hundredths, yet is far below
        // the 0.004 between 1.234 and 1.23.
        EXPECT_NEAR(channel.pitch, c.devicePitch, 1e-6);
        EXPECT_FLOAT_EQ(channel.pan, c.devicePan);
        EXPECT_FLOAT_EQ(channel.volume, c.deviceVolume);
        // Frees channel 0 so that the next case lands there again. Without it the second case
        // would be on channel 1, and the six cases would run out of the fake's four channels.
        fake->finish(0);
    }
}

// Two looping sounds run side by side, so that each call on one id can be checked for side effects
// on the other.
TEST_F(AudioEngineTest, StopPauseAndResumeReachOnlyTheChannelOfTheirId) {
    const unsigned int a = audio->playEffect("a.wav", true);
    const unsigned int b = audio->playEffect("b.mp3", true);
    const int channelA = channelPlaying("a.wav");
    const int channelB = channelPlaying("b.mp3");
    // The channel numbers index the vector below, so -1 has to end the test here.
    ASSERT_GE(channelA, 0);
    ASSERT_GE(channelB, 0);

    audio->pauseEffect(b);
    EXPECT_TRUE(fake->channels[static_cast<size_t>(channelB)].paused);
    EXPECT_FALSE(fake->channels[static_cast<size_t>(channelA)].paused);
    audio->resumeEffect(b);
    EXPECT_FALSE(fake->channels[static_cast<size_t>(channelB)].paused);

    audio->stopEffect(a);
    EXPECT_EQ(channelPlaying("a.wav"), -1);
    EXPECT_EQ(channelPlaying("b.mp3"), channelB);

    // Ids that hold nothing: 0, the "no sound" value of callers, one never handed out.
    for (const unsigned int stale : {0u, UINT_MAX, a, b + 100}) {
        // `a` is in the list because its sound was stopped above: an id that was once valid must
        // be as harmless as one that never existed.
        audio->stopEffect(stale);
        audio->pauseEffect(stale);
        audio->resumeEffect(stale);
    }
    EXPECT_EQ(channelPlaying("b.mp3"), channelB);
    EXPECT_FALSE(fake->channels[static_cast<size_t>(channelB)].paused);
}

// Guards the reason ids are not channel numbers: both sounds use channel 0 one after the other,
// and a caller that still holds the first id must not pause or stop the second sound.
TEST_F(AudioEngineTest, AStaleIdNeverTouchesTheNewerSoundOnItsChannel) {
    const unsigned int old = audio->playEffect("a.wav");
    ASSERT_EQ(channelPlaying("a.wav"), 0);
    fake->finish(0);  // the sound played out
    const unsigned int newer = audio->playEffect("b.mp3", true);
    ASSERT_EQ(channelPlaying("b.mp3"), 0) << "the freed channel is taken again";
    ASSERT_NE(old, newer);

    audio->pauseEffect(old);
    EXPECT_FALSE(fake->channels[0].paused);
    audio->stopEffect(old);
    EXPECT_EQ(channelPlaying("b.mp3"), 0);
    // The current id still works, so the calls above were ignored for their stale id and not
    // because the channel had become unreachable.
    audio->stopEffect(newer);
    EXPECT_EQ(fake->activeChannels(), 0);
}

TEST_F(AudioEngineTest, AllEffectsCallsReachEveryEffectOfOurs) {
    audio->playEffect("a.wav", true);
    audio->playEffect("b.mp3", true);
    audio->pauseAllEffects();
    EXPECT_TRUE(fake->channels[0].paused);
    EXPECT_TRUE(fake->channels[1].paused);
    audio->resumeAllEffects();
    EXPECT_FALSE(fake->channels[0].paused);
    EXPECT_FALSE(fake->channels[1].paused);
    audio->stopAllEffects();
    EXPECT_EQ(fake->activeChannels(), 0);
}

// The device volume is the effect's own gain times the effects volume: 0.5 * 0.5 = 0.25 for the
// sound already playing, and 1.0 * 0.5 = 0.5 for the one started later.
TEST_F(AudioEngineTest, EffectsVolumeScalesTheGainOfPlayingAndLaterEffects) {
    audio->playEffect("a.wav", true, 1.0f, 0.0f, 0.5f);
    audio->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(fake->channels[0].volume, 0.25f);
    audio->playEffect("b.mp3", true, 1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(fake->channels[1].volume, 0.5f);
    // Clamped to 1, which brings channel 0 back to 0.5. That works only if the engine remembers
    // the gain of each play; scaling the 0.25 on the device would lose it.
    audio->setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fake->channels[0].volume, 0.5f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(fake->channels[1].volume, 0.0f);
}

// A play that finds no free channel returns kNoEffect and logs, and leaves the running sounds
// alone instead of cutting one off.
TEST_F(AudioEngineTest, WhenEveryChannelIsBusyNothingPlaysUntilOneIsFree) {
    for (int i = 0; i < FakeAudioBackend::kChannels; ++i) {
        ASSERT_NE(audio->playEffect("a.wav", true), 0u);
    }
    EXPECT_EQ(audio->playEffect("b.mp3"), AudioEngine::kNoEffect);
    EXPECT_TRUE(logged("every channel is busy"));
    // Freeing a channel in the middle shows that the engine looks for whichever one is idle; the
    // next sound must land on 2.
    fake->finish(2);
    EXPECT_NE(audio->playEffect("b.mp3"), 0u);
    EXPECT_EQ(channelPlaying("b.mp3"), 2);
}

// Follows one effect through the cache: two preloads and a play share a single decode, unload
// drops the data, and a later play decodes afresh.
TEST_F(AudioEngineTest, PreloadDecodesOnceAndUnloadStopsAndFreesTheEffect) {
    audio->preloadEffect("a.wav");
    // The cache has to go by the resolved path. Keyed by the name as passed, this call would
    // decode a second time and the count below would be 2.
    audio->preloadEffect(dir / "a.wav");  // the same file by its full path
    EXPECT_EQ(fake->chunkLoads[dir / "a.wav"], 1);
    EXPECT_EQ(audio->getCachedEffectCount(), 1u);
    const unsigned int id = audio->playEffect("a.wav", true);
    audio->playEffect("b.mp3", true);
    EXPECT_EQ(fake->chunkLoads[dir / "a.wav"], 1);

    audio->unloadEffect("a.wav");
    EXPECT_EQ(channelPlaying("a.wav"), -1);
    EXPECT_NE(channelPlaying("b.mp3"), -1) << "other effects go on";
    // Of the two cached effects only b.mp3 is left; the fake's own list of chunks must agree.
    EXPECT_EQ(audio->getCachedEffectCount(), 1u);
    EXPECT_EQ(fake->chunks.size(), 1u) << "the decoded data is freed";
    audio->stopEffect(id);  // harmless after unload
    // Unloading a file that was never cached must change nothing; the play that follows shows the
    // engine still works.
    audio->unloadEffect("never-loaded.wav");

    EXPECT_NE(audio->playEffect("a.wav"), 0u);
    EXPECT_EQ(fake->chunkLoads[dir / "a.wav"], 2)
        << "played again after unload, it is decoded again";
}

// Failures come back as kNoEffect plus a log line that names the file, never as a cached entry or
// an occupied channel.
TEST_F(AudioEngineTest, MissingAndUndecodableEffectsPlayNothingAndNameTheFile) {
    struct Case {
        const char* file;
        const char* logText;
    };
    for (const Case& c : {Case{"missing.wav", "missing.wav"}, Case{"bad.wav", "bad.wav"},
                          Case{"", "effect file ''"}}) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that a message from an earlier one cannot satisfy the check.
        lines().clear();
        EXPECT_EQ(audio->playEffect(c.file), AudioEngine::kNoEffect);
        audio->preloadEffect(c.file);
        EXPECT_TRUE(logged(c.logText));
    }
    // Only the last case's lines are left at this point, because every round starts by clearing
    // the log.
    EXPECT_TRUE(logged("not found"));
    EXPECT_EQ(audio->getCachedEffectCount(), 0u);
    EXPECT_EQ(fake->activeChannels(), 0);
}

// Paused music counts as not playing, so isBackgroundMusicPlaying() turns false on pause and true
// again on resume, without a new play call.
TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStopsThroughTheDevice) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("b.mp3", false);
    EXPECT_EQ(fake->playingMusicPath(), dir / "b.mp3");
    EXPECT_FALSE(fake->musicLoop);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("b.mp3");
    EXPECT_TRUE(fake->musicLoop) << "music loops by default";
}

// Stopping has two forms: with false the loaded data stays for the next play, with true it is
// freed. The load counter tells them apart, staying at 1 through preload, play, stop and play, and
// reaching 2 only after the release.
TEST_F(AudioEngineTest, MusicDataIsKeptUntilReleasedOrReplaced) {
    audio->preloadBackgroundMusic("a.wav");
    audio->playBackgroundMusic("a.wav");
    audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic("a.wav");
    EXPECT_EQ(fake->musicLoads[dir / "a.wav"], 1) << "preloaded and kept after a plain stop";

    audio->stopBackgroundMusic(true);
    EXPECT_TRUE(fake->music.empty());
    audio->playBackgroundMusic("a.wav");
    EXPECT_EQ(fake->musicLoads[dir / "a.wav"], 2) << "released data is loaded again";

    audio->playBackgroundMusic("b.mp3");
    EXPECT_EQ(fake->playingMusicPath(), dir / "b.mp3");
    // Fatal on a mismatch, since the next line dereferences begin().
    ASSERT_EQ(fake->music.size(), 1u) << "the replaced track's data is freed";
    EXPECT_EQ(fake->music.begin()->second, dir / "b.mp3");
}

// The new track has to load successfully before the old one is given up; freeing the old one first
// would leave silence when the file is missing or does not decode.
TEST_F(AudioEngineTest, AMusicThatCannotBeLoadedLeavesTheCurrentTrackPlaying) {
    audio->playBackgroundMusic("a.wav");
    for (const char* file : {"missing.mp3", "bad.wav"}) {
        SCOPED_TRACE(file);
        lines().clear();
        audio->playBackgroundMusic(file);
        audio->preloadBackgroundMusic(file);
        EXPECT_TRUE(logged(file));
        EXPECT_EQ(fake->playingMusicPath(), dir / "a.wav");
    }
}

// The clamped volume is both what the getter returns and what the device gets, and it belongs to
// the engine, not to a track.
TEST_F(AudioEngineTest, MusicVolumeIsClampedAndOutlivesTheTrack) {
    struct Case {
        float set, stored;
    };
    for (const Case& c :
         {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}}) {
        audio->setBackgroundMusicVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(fake->musicVolume, c.stored);
    }
    audio->setBackgroundMusicVolume(0.3f);
    // Overwrites the fake's record with a value the engine never sends, so the 0.3 below can only
    // come from playBackgroundMusic passing the volume on again.
    fake->musicVolume = -1.0f;
    audio->playBackgroundMusic("a.wav");
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.3f) << "a new track starts at the set volume";
}

// b.mp3 is held both as an effect and as music, two separate loads, and end() must free both along
// with the playing channel.
TEST_F(AudioEngineTest, EndFreesEverythingAndTheNextInstanceReopensTheDevice) {
    audio->playEffect("a.wav", true);
    audio->preloadEffect("b.mp3");
    audio->playBackgroundMusic("b.mp3");
    audio->setEffectsVolume(0.2f);
    AudioEngine::end();
    EXPECT_TRUE(fake->chunks.empty());
    EXPECT_TRUE(fake->music.empty());
    EXPECT_EQ(fake->activeChannels(), 0);
    EXPECT_EQ(fake->playingMusic, 0u);
    EXPECT_EQ(fake->closes, 1);

    audio = AudioEngine::getInstance();
    // One open from SetUp and one from this new instance: end() closes the device but keeps the
    // back end installed.
    EXPECT_EQ(fake->opens, 2);
    EXPECT_TRUE(audio->isUsingInstalledBackend());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f) << "a new engine starts from the defaults";
    EXPECT_NE(audio->playEffect("a.wav"), 0u);
    // The effect cache went with the old engine, so the same file is decoded a second time.
    EXPECT_EQ(fake->chunkLoads[dir / "a.wav"], 2);
}

// When open() fails the engine falls back to working without sound: calls still return ids and
// keep the music state, so callers need no special case.
TEST_F(AudioEngineTest, ADeviceThatCannotOpenLeavesEveryCallWorkingSilently) {
    fake->openResult = false;
    // The engine from SetUp has already opened the fake successfully; only a new instance meets
    // the failing open.
    AudioEngine::end();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        audio = AudioEngine::getInstance();
        EXPECT_FALSE(audio->isUsingInstalledBackend());
        const unsigned int looping = audio->playEffect("a.wav", true, 2.0f, 0.5f, 0.5f);
        const unsigned int once = audio->playEffect("b.mp3");
        EXPECT_NE(looping, 0u);
        EXPECT_NE(once, 0u);
        EXPECT_NE(looping, once);
        // Files are still looked up in silence, so a missing one reports 0 just as it does with a
        // device.
        EXPECT_EQ(audio->playEffect("missing.wav"), 0u);
        audio->pauseEffect(looping);
        audio->resumeEffect(looping);
        audio->stopEffect(looping);
        audio->stopEffect(once);
        audio->pauseAllEffects();
        audio->resumeAllEffects();
        audio->unloadEffect("a.wav");
        audio->setEffectsVolume(0.5f);

        audio->playBackgroundMusic("b.mp3");
        audio->setBackgroundMusicVolume(0.25f);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic();
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic(true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        AudioEngine::end();
    }
    // One successful open in SetUp plus one failed attempt in each of the two rounds.
    EXPECT_EQ(fake->opens, 3);
    EXPECT_TRUE(fake->chunks.empty()) << "nothing reached the device that failed";
    // The log is not cleared between rounds, so two failed opens have to give one line in total.
    // The text in brackets is the error the fake's open() supplies.
    int failures = 0;
    for (const std::string& line : lines()) {
        failures += line.find("cannot be opened (no such device)") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1) << "the failure is logged once";
}

// Runs without the fixture, so it prepares the search path and clears the singletons itself. No
// back end is a normal state, not an error: files must exist, ids are handed out and music reports
// its state.
TEST(SilentAudioEngineTest, WithNoBackEndInstalledEffectsAndMusicWorkWithoutSound) {
    AudioEngine::setBackend(nullptr);
    files_test::TempDir dir;
    files_test::writeFile(dir / "loop.wav", "x");
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->isUsingInstalledBackend());

    const unsigned int id = audio->playEffect("loop.wav", true);
    EXPECT_NE(id, 0u);
    audio->stopEffect(id);
    EXPECT_EQ(audio->playEffect("missing.wav"), 0u);
    audio->playBackgroundMusic("loop.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "silent music never reaches its end";
    AudioEngine::end();
    // This getInstance() creates yet another engine, which must not inherit the music state; that
    // is why end() is called once more below.
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    AudioEngine::end();
    engine::FileUtils::destroyInstance();
}

}  // namespace
