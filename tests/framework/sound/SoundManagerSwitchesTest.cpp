/*
 * Checks that the effects switch and the music switch outlive a relaunch through the stored
 * settings. Each test drives the fixture's sound manager, then judges the outcome by its getters,
 * the fake audio backend or the settings file on disk. A relaunch by itself restores nothing:
 * stored values take effect when applyStoredSwitches runs, and tests that expect music choose the
 * background set before that call.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundFixture.h"

namespace {

using framework::EffectsSet;
using framework::SettingsManager;
using framework::SoundManager;

class SoundManagerSwitchesTest : public soundtest::SoundFixture {
protected:
    // The user-defaults file as written to the writable folder ("" when none).
    std::string storedFile() const { return files_test::readFile(dir / "data/UserDefault.xml"); }
};

TEST_F(SoundManagerSwitchesTest, BothSwitchesAreSavedAndComeBackAtTheNextLaunch) {
    sound->setEffectsEnabled(false);
    sound->setBackgroundMusicIsPlaying(true, false, true);
    EXPECT_NE(storedFile().find(framework::kSettingsPropertyEffectsSwitch), std::string::npos)
        << "saved to disk at once";
    EXPECT_NE(storedFile().find(framework::kSettingsPropertyMusicSwitch), std::string::npos);

    relaunch();
    EXPECT_TRUE(sound->getEffectsEnabled()) << "a new manager starts from its defaults";
    EXPECT_FALSE(sound->getBackgroundBusicIsPlaying());
    sound->addEffectsSet(EffectsSet("music/a.mp3", 1, 1), "menu");
    // The set has to be chosen before the stored switches are applied, because applying them is
    // what starts the track.
    sound->setBackgroundMusic(sound->getEffectsSets("menu"), 1.0f, true, true);
    sound->applyStoredSwitches(false, true);
    EXPECT_FALSE(sound->getEffectsEnabled());
    EXPECT_EQ(sound->playEffect("sounds/click"), SoundManager::NO_SOUND);
    EXPECT_TRUE(sound->getBackgroundBusicIsPlaying());
    EXPECT_EQ(playingTrack(), "music/a.mp3");
    EXPECT_FLOAT_EQ(fake->musicVolume, 1.0f);

    // Stores the opposite of the first round. Effects also default to on, so this round shows that
    // the earlier stored "off" was overwritten.
    sound->setEffectsEnabled(true);
    sound->setBackgroundMusicIsPlaying(false, false, true);
    relaunch();
    sound->applyStoredSwitches(false, true);
    EXPECT_TRUE(sound->getEffectsEnabled());
    EXPECT_FALSE(sound->getBackgroundBusicIsPlaying());
}

TEST_F(SoundManagerSwitchesTest, WithNothingStoredEffectsAreOnAndMusicIsOff) {
    sound->addEffectsSet(EffectsSet("music/a.mp3", 1, 1), "menu");
    sound->setBackgroundMusic(sound->getEffectsSets("menu"), 1.0f, true, true);
    sound->applyStoredSwitches(true, true);
    EXPECT_TRUE(sound->getEffectsEnabled());
    EXPECT_FALSE(sound->getBackgroundBusicIsPlaying());
    EXPECT_EQ(fake->musicPlays, 0);
    EXPECT_EQ(storedFile(), "") << "reading the switches writes nothing";
}

TEST_F(SoundManagerSwitchesTest, TheMusicSwitchIsTheSettingTheScreensWrite) {
    // Writes the setting directly under its literal key, bypassing the sound manager, which must
    // read this same key for the track to start.
    SettingsManager::getInstance()->setBool("setting-music", true);
    sound->addEffectsSet(EffectsSet("music/b.mp3", 1, 1), "menu");
    sound->setBackgroundMusic(sound->getEffectsSets("menu"), 0.5f, true, true);
    sound->applyStoredSwitches(true, true);
    EXPECT_TRUE(sound->getBackgroundBusicIsPlaying());
    EXPECT_EQ(playingTrack(), "music/b.mp3");
}

}  // namespace
