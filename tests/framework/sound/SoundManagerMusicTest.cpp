/*
 * Follows background music through the sound manager: choosing a track, switching music on and
 * off, and the fades between these states. The manager remembers the track and volume separately
 * from the on/off switch, so either can be set first. Tests make a change, step the virtual clock
 * and compare the fake back end's volume and track with the manager's view. At most one fade
 * should run at a time, and a new request has to replace it together with whatever it would have
 * done at its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"

namespace {

using framework::EffectsSet;
using framework::FadeMusicAction;
using framework::SoundManager;

// The music lists "a" and "b" (one track each) are registered; music starts switched off.
class SoundManagerMusicTest : public soundtest::SoundFixture {
protected:
    // Each list holds one track with one possible name, so the random choice cannot affect these
    // tests.
    void SetUp() override {
        SoundFixture::SetUp();
        ASSERT_TRUE(sound->addEffectsSet(EffectsSet("music/a.mp3", 1, 1), "a"));
        ASSERT_TRUE(sound->addEffectsSet(EffectsSet("music/b.mp3", 1, 1), "b"));
    }

    const SoundManager::EffectsSets* list(const char* name) const {
        return sound->getEffectsSets(name);
    }

    // Runs frames of `dt` seconds, checking after each that the volume is the next of
    // `volumes`.
    void expectRamp(std::initializer_list<float> volumes, float dt = 0.25f) {
        int frame = 0;
        for (const float volume : volumes) {
            step(dt);
            // The tolerance allows for rounding in the interpolated values. The frame number in
            // the message counts from one within a single call, not from the start of the fade.
            EXPECT_NEAR(fake->musicVolume, volume, 1e-6f) << "after frame " << ++frame;
        }
    }

    // Plays track "a" at `volume` with music on, without any fade.
    void playAWithoutFade(float volume) {
        // On a new manager music is off, so this call only stores the track and volume; the next
        // one starts it at that volume at once.
        sound->setBackgroundMusic(list("a"), volume, false, true);
        sound->setBackgroundMusicIsPlaying(true, false, true);
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_EQ(playingTrack(), "music/a.mp3");
    }

    static bool isScheduled(FadeMusicAction* fade) {
        return engine::Director::getInstance()->getScheduler()->isUpdateScheduled(fade);
    }
};

TEST_F(SoundManagerMusicTest, ANewManagerStartsSilentWithMusicOff) {
    // A volume of 0 is the starting point for the first fade-in, which therefore rises from
    // silence.
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.0f);
    EXPECT_FALSE(sound->getBackgroundBusicIsPlaying());
    EXPECT_EQ(sound->getBackgroundMusicFileName(), "");
}

TEST_F(SoundManagerMusicTest, SwitchingMusicOnFadesTheStoredTrackInOverOneSecond) {
    sound->setBackgroundMusic(list("a"), 0.8f, true, true);
    EXPECT_EQ(sound->getBackgroundMusicFileName(), "music/a.mp3");
    EXPECT_EQ(fake->musicPlays, 0) << "music is off: the track waits";
    // Time that passes while music is off must not use up the fade: the first frame after
    // switching on still gives 0.8 * 0.25 = 0.2.
    step(0.25f);

    sound->setBackgroundMusicIsPlaying(true, true, true);
    EXPECT_TRUE(sound->getBackgroundBusicIsPlaying());
    EXPECT_EQ(playingTrack(), "music/a.mp3");
    EXPECT_TRUE(fake->musicLoop);
    expectRamp({0.2f, 0.4f, 0.6f});
    EXPECT_NE(sound->getRunningFade(), nullptr);
    expectRamp({0.8f});
    EXPECT_EQ(sound->getRunningFade(), nullptr) << "the fade ends after exactly one second";
    // One more frame shows that the volume holds once the fade is gone.
    expectRamp({0.8f});
}

TEST_F(SoundManagerMusicTest, SwitchingMusicOffFadesToSilenceThenStopsAndOnRestartsTheTrack) {
    playAWithoutFade(0.6f);
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.6f);
    sound->setBackgroundMusicIsPlaying(false, true, true);
    EXPECT_FALSE(sound->getBackgroundBusicIsPlaying());
    // From 0.6 to 0 in one second is 0.15 for each quarter. The track must still be playing at
    // 0.15, since stopping it is the last act of the fade.
    expectRamp({0.45f, 0.3f, 0.15f});
    EXPECT_EQ(playingTrack(), "music/a.mp3") << "playing until the fade ends";
    expectRamp({0.0f});
    EXPECT_EQ(playingTrack(), "");
    EXPECT_EQ(sound->getRunningFade(), nullptr);
    EXPECT_EQ(fake->musicLoads[pathOf("music/a.mp3")], 1);

    sound->setBackgroundMusicIsPlaying(true, true, true);
    EXPECT_EQ(playingTrack(), "music/a.mp3");
    // The count includes the start made by `playAWithoutFade`. The load count stays at one because
    // the fade-out stops the track without unloading it.
    EXPECT_EQ(fake->musicPlays, 2) << "played again from its start";
    EXPECT_EQ(fake->musicLoads[pathOf("music/a.mp3")], 1) << "its data was kept";
    expectRamp({0.15f, 0.3f, 0.45f, 0.6f});
    EXPECT_EQ(sound->getRunningFade(), nullptr);
}

TEST_F(SoundManagerMusicTest, ChangingTheTrackFadesTheOldOneOutThenTheNewOneIn) {
    playAWithoutFade(1.0f);
    // Two one-second fades run in turn: a goes from 1 to 0, then b from 0 to 0.5. The manager
    // reports the new file name at once, although the old track is still heard for another second.
    sound->setBackgroundMusic(list("b"), 0.5f, true, false);
    EXPECT_EQ(sound->getBackgroundMusicFileName(), "music/b.mp3");
    expectRamp({0.75f, 0.5f, 0.25f});
    EXPECT_EQ(playingTrack(), "music/a.mp3");
    expectRamp({0.0f});
    // The switch happens in the same frame that reaches 0, so the next frame is already the first
    // of the fade-in, at 0.5 * 0.25 = 0.125.
    EXPECT_EQ(playingTrack(), "music/b.mp3") << "the new track starts when the old has faded";
    EXPECT_FALSE(fake->musicLoop);
    expectRamp({0.125f, 0.25f, 0.375f});
    EXPECT_NE(sound->getRunningFade(), nullptr);
    expectRamp({0.5f});
    EXPECT_EQ(sound->getRunningFade(), nullptr);
    EXPECT_EQ(fake->musicPlays, 2);
}

TEST_F(SoundManagerMusicTest, ATrackChangeWithNothingPlayingStartsAtOnceWithAFadeIn) {
    // The switch is remembered even without a track. The later choice of b then starts it
    // immediately, with no fade-out first as there is nothing to fade.
    sound->setBackgroundMusicIsPlaying(true, true, true);  // no track yet: nothing to play
    EXPECT_EQ(fake->musicPlays, 0);
    sound->setBackgroundMusic(list("b"), 1.0f, true, true);
    EXPECT_EQ(playingTrack(), "music/b.mp3");
    expectRamp({0.5f, 1.0f}, 0.5f);
    EXPECT_EQ(sound->getRunningFade(), nullptr);
}

TEST_F(SoundManagerMusicTest, TheSameTrackAtTheSameVolumeIsNotRestarted) {
    playAWithoutFade(0.7f);
    // Track and volume are both compared with the current ones. Without that check, a repeated
    // request would start a needless fade or play the track from its beginning.
    sound->setBackgroundMusic(list("a"), 0.7f, true, true);
    sound->setBackgroundMusicIsPlaying(true, true, true);
    EXPECT_EQ(fake->musicPlays, 1);
    EXPECT_EQ(sound->getRunningFade(), nullptr);
    sound->setBackgroundMusic(list("a"), 0.35f, true, true);
    EXPECT_NE(sound->getRunningFade(), nullptr) << "a new volume is a change";
}

TEST_F(SoundManagerMusicTest, TogglingTwiceWithinASecondLeavesOnlyTheLastFadeRunning) {
    sound->setBackgroundMusic(list("a"), 1.0f, true, true);
    sound->setBackgroundMusicIsPlaying(true, true, true);
    // The reference keeps the first fade alive after the manager replaces it. Without it, the
    // checks below would read a deleted object, and a new fade could even reuse its address.
    engine::RefPtr<FadeMusicAction> first = sound->getRunningFade();
    ASSERT_TRUE(first);
    expectRamp({0.5f}, 0.5f);

    sound->setBackgroundMusicIsPlaying(false, true, true);
    engine::RefPtr<FadeMusicAction> second = sound->getRunningFade();
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(isScheduled(first.get()));
    EXPECT_TRUE(isScheduled(second.get()));
    // The second fade starts at 0.5, not at full volume, and still takes a whole second, so half a
    // second brings it to 0.25.
    expectRamp({0.25f, 0.0f}, 0.5f);  // from where the first fade left the volume
    EXPECT_EQ(playingTrack(), "");
    EXPECT_EQ(sound->getRunningFade(), nullptr);
}

TEST_F(SoundManagerMusicTest, WithoutFadeEverythingHappensAtOnce) {
    playAWithoutFade(0.4f);
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.4f);
    // No frame is stepped in this test: track, volume and stop must all take effect inside the
    // calls themselves.
    sound->setBackgroundMusic(list("b"), 0.9f, false, true);
    EXPECT_EQ(playingTrack(), "music/b.mp3");
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.9f);
    sound->setBackgroundMusicIsPlaying(false, false, true);
    EXPECT_EQ(playingTrack(), "");
    EXPECT_EQ(sound->getRunningFade(), nullptr);
}

TEST_F(SoundManagerMusicTest, ASwitchWithoutFadeCancelsTheRunningFade) {
    playAWithoutFade(0.8f);
    sound->setBackgroundMusicIsPlaying(false, true, true);
    step(0.5f);
    sound->setBackgroundMusicIsPlaying(true, false, true);
    EXPECT_EQ(sound->getRunningFade(), nullptr);
    // Half a second of the fade-out was left when it was cancelled. Two frames of half a second go
    // past that point, so a fade still running would have lowered the volume and stopped the
    // track.
    expectRamp({0.8f, 0.8f}, 0.5f);
    EXPECT_EQ(playingTrack(), "music/a.mp3") << "the cancelled fade-out must not stop it";

    sound->setBackgroundMusic(list("b"), 0.8f, true, true);
    step(0.5f);
    sound->setBackgroundMusic(list("a"), 0.3f, false, true);
    // The cancelled change had half a second to go before it would start b. These 1.5 seconds
    // cover that moment and the whole fade-in that would have followed.
    expectRamp({0.3f, 0.3f, 0.3f}, 0.5f);
    EXPECT_EQ(playingTrack(), "music/a.mp3") << "the cancelled change must not start b";
}

TEST_F(SoundManagerMusicTest, AMissingOrEmptyListOrAnUnusableTrackChangesNothing) {
    playAWithoutFade(0.5f);
    const SoundManager::EffectsSets empty;
    // `%s` is not an integer conversion, so the list has an entry but no file name can be made
    // from it.
    const SoundManager::EffectsSets unusable{EffectsSet("music/%s.mp3", 1, 1)};
    struct Case {
        const SoundManager::EffectsSets* sets;
        const char* logText;
    };
    for (const Case& c : {Case{nullptr, "the list of tracks is missing"},
                          Case{&empty, "the list of tracks is empty"},
                          Case{&unusable, "at most one integer conversion"}}) {
        lines().clear();
        // The request differs from the current state in volume too, so keeping 0.5 shows that the
        // list is checked before anything is stored. A partly applied request would leave the old
        // track with the new volume.
        sound->setBackgroundMusic(c.sets, 1.0f, true, true);
        EXPECT_TRUE(logged(c.logText)) << c.logText;
        EXPECT_EQ(sound->getBackgroundMusicFileName(), "music/a.mp3");
        EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.5f);
        EXPECT_EQ(sound->getRunningFade(), nullptr);
        EXPECT_EQ(fake->musicPlays, 1);
    }
}

}  // namespace
