/*
 * Checks how the positional manager turns an effect's position into volume and pan, and when it
 * plays nothing at all. Each test plays sounds around a fixed listener and reads the channels of
 * the fake back end. Gain depends on the full distance in three dimensions, pan only on the
 * sideways offset, and each has its own limit and scaling factor.
 */
#include "framework/sound/SoundManager3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SoundFixture.h"

namespace {

using engine::Vec3;
using framework::EffectsSet;
using framework::SoundManager;
using framework::SoundManager3D;

// The positional manager with the listener at (100, 50, 0) and the default distances (full
// silence 2000 away, full pan 800 to the side).
class SoundManager3DTest : public soundtest::SoundFixture {
protected:
    // The positional manager is a separate singleton from `sound`, so it needs its own file
    // extension. It is fetched after the base set-up, which destroys the previous instance.
    void SetUp() override {
        SoundFixture::SetUp();
        sound3d = SoundManager3D::getInstance();
        sound3d->setEffectFilesExtension(".wav");
        sound3d->setListenerPosition(Vec3(100.0f, 50.0f, 0.0f));
    }

    SoundManager3D* sound3d = nullptr;
};

TEST_F(SoundManager3DTest, GainFallsWithDistanceAndPanFollowsTheSidewaysOffset) {
    EXPECT_FLOAT_EQ(sound3d->getMaxGainDistance(), 2000.0f);
    EXPECT_FLOAT_EQ(sound3d->getMaxPanDistance(), 800.0f);
    struct Case {
        Vec3 position;
        float gainFactor, panFactor;
        float gain, pan;
    };
    // Gain is 1 - distance * gainFactor / 2000 and pan is sideways offset * panFactor / 800, held
    // between -1 and 1. For {400, 450, 0} the offsets are 300 and 400, so the distance is 500:
    // gain 1 - 500 / 2000 = 0.75, pan 300 / 800 = 0.375. With a gain factor of 2 the gain drops to
    // 0.5 and the pan stays.
    const Case cases[] = {
        {{100, 50, 0}, 1, 1, 1.0f, 0.0f},      // at the listener
        {{500, 50, 0}, 1, 1, 0.8f, 0.5f},      // 400 to the right
        {{-300, 50, 0}, 1, 1, 0.8f, -0.5f},    // 400 to the left
        {{1100, 50, 0}, 1, 1, 0.5f, 1.0f},     // pan clamped at the right
        {{-1400, 50, 0}, 1, 1, 0.25f, -1.0f},  // pan clamped at the left
        {{100, 50, 1000}, 1, 1, 0.5f, 0.0f},   // depth counts for the gain only
        {{400, 450, 0}, 1, 1, 0.75f, 0.375f},  // a 300-400-500 triangle
        {{400, 450, 0}, 2, 1, 0.5f, 0.375f},   // twice the fall-off
        {{500, 50, 0}, 0, 0.5f, 1.0f, 0.25f},  // no fall-off, half the pan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << ","
                                        << c.position.z << " x" << c.gainFactor);
        const unsigned int id =
            sound3d->playEffect("sounds/click", c.position, true, c.gainFactor, c.panFactor, 1.5f);
        ASSERT_NE(id, SoundManager::NO_SOUND);
        EXPECT_EQ(fileOnChannel(0), "sounds/click.wav");
        EXPECT_NEAR(fake->channels[0].volume, c.gain, 1e-5f);
        EXPECT_NEAR(fake->channels[0].pan, c.pan, 1e-5f);
        EXPECT_FLOAT_EQ(fake->channels[0].pitch, 1.5f);
        EXPECT_TRUE(fake->channels[0].loop);
        // The effect loops and would keep its channel, so it is ended here to let the next case
        // land on channel 0 again.
        fake->finish(0);
    }
}

TEST_F(SoundManager3DTest, NothingPlaysAtOrBeyondTheSilentDistanceOrWithEffectsOff) {
    // The first two are exactly 2000 away, where the gain reaches 0: the limit itself already
    // counts as silent. A NaN position must be refused too, although a plain "distance >= limit"
    // test is false for NaN.
    const Vec3 silent[] = {{2100, 50, 0},
                           {100, 2050, 0},
                           {100, 50, -3000},
                           {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    for (const Vec3& position : silent) {
        EXPECT_EQ(sound3d->playEffect("sounds/click", position, false), SoundManager::NO_SOUND)
            << position.x << "," << position.y << "," << position.z;
    }
    // The distance is 500, and 500 * 4 = 2000 again reaches the silent limit.
    EXPECT_EQ(sound3d->playEffect("sounds/click", Vec3(600, 50, 0), false, 4.0f),
              SoundManager::NO_SOUND)
        << "a quarter of the way at four times the fall-off";
    sound3d->setEffectsEnabled(false);
    EXPECT_EQ(sound3d->playEffect("sounds/click", Vec3(100, 50, 0), false), SoundManager::NO_SOUND);
    EXPECT_EQ(sound3d->playRandomEffect(EffectsSet("sounds/bite_%d", 1, 3), Vec3(), false),
              SoundManager::NO_SOUND);
    EXPECT_EQ(fake->activeChannels(), 0);
}

TEST_F(SoundManager3DTest, DistancesThatCannotDivideAreRefused) {
    // Values other than the defaults are set first, so that a refused setter can be seen to keep
    // the current value and not fall back to 2000 or 800.
    sound3d->setMaxGainDistance(1000.0f);
    sound3d->setMaxPanDistance(200.0f);
    for (const float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        lines().clear();
        sound3d->setMaxGainDistance(bad);
        sound3d->setMaxPanDistance(bad);
        EXPECT_TRUE(logged("maximum gain distance")) << bad;
        EXPECT_TRUE(logged("maximum pan distance")) << bad;
    }
    EXPECT_FLOAT_EQ(sound3d->getMaxGainDistance(), 1000.0f);
    EXPECT_FLOAT_EQ(sound3d->getMaxPanDistance(), 200.0f);
    // 100 to the right with the kept distances gives gain 1 - 100 / 1000 = 0.9 and pan 100 / 200 =
    // 0.5, so playback uses the kept values as well.
    ASSERT_NE(sound3d->playEffect("sounds/click", Vec3(200, 50, 0), false), SoundManager::NO_SOUND);
    EXPECT_NEAR(fake->channels[0].volume, 0.9f, 1e-5f);
    EXPECT_NEAR(fake->channels[0].pan, 0.5f, 1e-5f);
}

TEST_F(SoundManager3DTest, RandomEffectsPlayOneFileOfEachSetFromThePosition) {
    // Sets with a single index make the choice certain, so no seeding is needed.
    const SoundManager::EffectsSets sets{EffectsSet("sounds/bite_%d", 2, 2),
                                         EffectsSet("sounds/lick", 1, 1)};
    sound3d->playRandomEffects(&sets, Vec3(500, 50, 0), false);
    // A null list is accepted and adds no sound, so the count below stays at the two from the call
    // before.
    sound3d->playRandomEffects(nullptr, Vec3(500, 50, 0), false);
    ASSERT_EQ(fake->activeChannels(), 2);
    EXPECT_EQ(fileOnChannel(0), "sounds/bite_2.wav");
    EXPECT_EQ(fileOnChannel(1), "sounds/lick.wav");
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_NEAR(fake->channels[static_cast<size_t>(channel)].volume, 0.8f, 1e-5f);
        EXPECT_NEAR(fake->channels[static_cast<size_t>(channel)].pan, 0.5f, 1e-5f);
    }
}

}  // namespace
