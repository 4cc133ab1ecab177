/*
 * Drives music fades frame by frame on the director's virtual clock and reads the resulting volume
 * from the fake back end. A test makes a fade, starts it and steps the clock, while `finished`
 * counts the calls of its completion callback. A running fade holds a reference to itself, so
 * tests keep a `RefPtr` only where they look at the fade afterwards.
 */
#include "framework/sound/FadeMusicAction.h"

#include <gtest/gtest.h>

#include <limits>

#include "SoundFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"

namespace {

using framework::FadeMusicAction;

// A track playing at full volume, and a fade that counts its completions.
class FadeMusicActionTest : public soundtest::SoundFixture {
protected:
    // The base set-up has to come first, because it installs the back end that takes the track.
    // The volume is then raised explicitly, since a new sound manager leaves it at 0.
    void SetUp() override {
        SoundFixture::SetUp();
        audio()->playBackgroundMusic("music/a.mp3", true);
        audio()->setBackgroundMusicVolume(1.0f);
    }

    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    // A fade over `duration` to `target` that counts into `finished`.
    FadeMusicAction* makeFade(float duration, float target, bool stopMusic) {
        // The new fade belongs to the autorelease pool, so a caller must start it or hold it in a
        // `RefPtr` before the next frame ends.
        FadeMusicAction* fade = FadeMusicAction::create(duration, target, stopMusic);
        fade->setOnFinish([this] { ++finished; });
        return fade;
    }

    int finished = 0;
};

TEST_F(FadeMusicActionTest, RampsTheVolumeOverExactlyItsDurationThenFinishesOnce) {
    engine::RefPtr<FadeMusicAction> fade = makeFade(1.0f, 0.2f, false);
    fade->start();
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(fade.get()));
    // The ramp is linear: from 1.0 to 0.2 in one second, each quarter takes off 0.8 * 0.25 = 0.2.
    // Quarters are exact in binary, so four of them add up to exactly the duration.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(fade->isRunning()) << frame;
        step(0.25f);
        EXPECT_FLOAT_EQ(fake->musicVolume, expected[frame]) << frame;
        EXPECT_EQ(finished, frame == 3 ? 1 : 0) << frame;
    }
    EXPECT_FALSE(fade->isRunning());
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(fade.get()));
    EXPECT_EQ(playingTrack(), "music/a.mp3") << "this fade does not stop the music";
    step(0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.2f);
}

TEST_F(FadeMusicActionTest, AStartedFadeLivesOnWithoutAnOwner) {
    makeFade(0.5f, 0.0f, true)->start();
    step(0.25f);  // the autorelease pool drains after this frame
    step(0.125f);
    // 0.375 of 0.5 seconds have passed, which is three quarters of the way from 1 to 0.
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.25f);
    step(0.125f);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(fake->musicVolume, 0.0f);
    EXPECT_EQ(playingTrack(), "") << "stopped at the end";
    EXPECT_EQ(fake->music.size(), 1u) << "its data is kept";
}

TEST_F(FadeMusicActionTest, StoppingChoosesTargetAndCompletion) {
    struct Case {
        bool applyTarget;
        bool callCompletion;
        float volume;
        const char* track;
    };
    // The flags are independent. The first decides whether the target volume and the stop of the
    // music take effect, the second only whether the callback runs. Without the first, the volume
    // stays at the 0.75 reached after a quarter of the fade.
    for (const Case& c : {Case{false, false, 0.75f, "music/a.mp3"}, Case{true, false, 0.0f, ""},
                          Case{true, true, 0.0f, ""}, Case{false, true, 0.75f, "music/a.mp3"}}) {
        SCOPED_TRACE(testing::Message() << c.applyTarget << c.callCompletion);
        // Cases that apply the target stop the track, so each case starts it again at full volume.
        audio()->playBackgroundMusic("music/a.mp3", true);
        audio()->setBackgroundMusicVolume(1.0f);
        finished = 0;
        engine::RefPtr<FadeMusicAction> fade = makeFade(1.0f, 0.0f, true);
        fade->start();
        step(0.25f);
        fade->stop(c.applyTarget, c.callCompletion);
        // Were this second call obeyed, it would bring the volume to 0 and count a completion even
        // in the first case.
        fade->stop(true, true);  // a stopped fade is left alone
        step(0.25f);
        EXPECT_FLOAT_EQ(fake->musicVolume, c.volume);
        EXPECT_EQ(playingTrack(), c.track);
        EXPECT_EQ(finished, c.callCompletion ? 1 : 0);
        EXPECT_EQ(fade->getReferenceCount(), 1u) << "the fade's own hold is gone";
    }
}

TEST_F(FadeMusicActionTest, AnEmptyOrBrokenDurationSetsTheTargetOnTheFirstFrame) {
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        audio()->setBackgroundMusicVolume(1.0f);
        finished = 0;
        makeFade(duration, 0.5f, false)->start();
        step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(fake->musicVolume, 0.5f);
        EXPECT_EQ(finished, 1);
    }
    // Checked after the loop, so it proves that at least one of the durations was reported, not
    // which.
    EXPECT_TRUE(logged("lasts 0 seconds instead"));
}

}  // namespace
