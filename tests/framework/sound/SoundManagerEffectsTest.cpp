/*
 * Checks the non-positional side of the sound manager: how effect names become files, when a play
 * request comes back as `NO_SOUND`, and how named lists of sets are stored, played, preloaded and
 * cleaned. Tests call `sound` and then look at what reached the fake back end, mainly its channels
 * and its count of decoded files. A channel stays occupied until the effect on it is stopped or a
 * test finishes it, so expectations about channel numbers depend on the order of calls.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <limits>
#include <string>

#include "SoundFixture.h"

namespace {

using framework::EffectsSet;
using framework::SoundManager;

class SoundManagerEffectsTest : public soundtest::SoundFixture {
protected:
    // The number of collected log lines that contain `text`.
    static int linesWith(const std::string& text) {
        // Counting shows a message that came more than once, which `logged` cannot. A line that
        // holds the text twice still counts once.
        int count = 0;
        for (const std::string& line : lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SoundManagerEffectsTest, EffectNamesGetTheExtensionInUse) {
    struct Case {
        const char* extension;
        const char* file;
    };
    // The click exists on disk in both formats, so the file found on the channel proves which
    // extension was applied.
    for (const Case& c : {Case{"", "sounds/click.ogg"}, Case{".wav", "sounds/click.wav"}}) {
        sound->setEffectFilesExtension(c.extension);
        EXPECT_EQ(sound->getFullEffectFileName("sounds/click"), c.file);
        // Only loop and volume are passed, so the pan of 0 and pitch of 1 checked below are the
        // defaults.
        const unsigned int id = sound->playEffect("sounds/click", true, 0.5f);
        ASSERT_NE(id, SoundManager::NO_SOUND) << c.file;
        EXPECT_EQ(fileOnChannel(0), c.file);
        EXPECT_TRUE(fake->channels[0].loop);
        EXPECT_FLOAT_EQ(fake->channels[0].volume, 0.5f);
        EXPECT_FLOAT_EQ(fake->channels[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(fake->channels[0].pitch, 1.0f);
        fake->finish(0);
    }
}

TEST_F(SoundManagerEffectsTest, NothingPlayedComesBackAsNoSound) {
    EXPECT_EQ(sound->playEffect("sounds/missing"), SoundManager::NO_SOUND);
    EXPECT_TRUE(logged("sounds/missing.wav"));
    // Looping effects fill every channel the back end has, so the next request finds none free. It
    // must fail and not cut off a sound that is playing.
    for (int i = 0; i < audiotest::FakeAudioBackend::kChannels; ++i) {
        ASSERT_NE(sound->playEffect("sounds/click", true), SoundManager::NO_SOUND);
    }
    EXPECT_EQ(sound->playEffect("sounds/lick"), SoundManager::NO_SOUND) << "every channel busy";
    EXPECT_EQ(sound->playRandomEffect(EffectsSet("sounds/%s", 1, 1)), SoundManager::NO_SOUND);
}

TEST_F(SoundManagerEffectsTest, WithEffectsOffNothingPlaysAndNoSoundIsIgnored) {
    // Started before effects go off, this sound must carry on: the switch blocks new effects but
    // does not end running ones.
    const unsigned int looping = sound->playEffect("sounds/click", true);
    ASSERT_NE(looping, SoundManager::NO_SOUND);
    sound->setEffectsEnabled(false);
    EXPECT_FALSE(sound->getEffectsEnabled());
    EXPECT_EQ(sound->playEffect("sounds/lick"), SoundManager::NO_SOUND);
    EXPECT_EQ(sound->playRandomEffect(EffectsSet("sounds/bite_%d", 1, 3)), SoundManager::NO_SOUND);
    // `NO_SOUND` is what a failed play returns, so callers may pass it straight on. `stopEffect`
    // normally plays the silence file; had it done so here, two channels would be active.
    sound->pauseEffect(SoundManager::NO_SOUND);
    sound->stopEffect(SoundManager::NO_SOUND);
    sound->resumeEffect(SoundManager::NO_SOUND);
    EXPECT_EQ(fake->activeChannels(), 1) << "no silence after stopping nothing";
    EXPECT_FALSE(fake->channels[0].paused);
    EXPECT_EQ(fileOnChannel(0), "sounds/click.wav");
}

TEST_F(SoundManagerEffectsTest, StoppingAnEffectPlaysTheSilenceOnce) {
    const unsigned int id = sound->playEffect("sounds/click", true, 0.3f);
    sound->pauseEffect(id);
    EXPECT_TRUE(fake->channels[0].paused);
    sound->resumeEffect(id);
    EXPECT_FALSE(fake->channels[0].paused);
    sound->setEffectsEnabled(false);  // the silence plays all the same
    // The click's channel is freed before the silence starts, so the silence takes channel 0 and
    // the count stays at one. It plays at full volume and without looping, whatever the settings
    // of the stopped effect.
    sound->stopEffect(id);
    ASSERT_EQ(fake->activeChannels(), 1);
    EXPECT_EQ(fileOnChannel(0), "sounds/silence.wav");
    EXPECT_FALSE(fake->channels[0].loop);
    EXPECT_FLOAT_EQ(fake->channels[0].volume, 1.0f);
}

TEST_F(SoundManagerEffectsTest, NamedListsPlayOneRandomFileOfEachSet) {
    // Adding under a name already in use appends to that list, so "bite" ends up with two sets.
    // Tag 5 is given to one set in each list to test cleaning across lists.
    ASSERT_TRUE(sound->addEffectsSet(EffectsSet("sounds/bite_%d", 1, 3), "bite"));
    ASSERT_TRUE(sound->addEffectsSet(EffectsSet(5, "sounds/click", 1, 1), "bite"));
    ASSERT_TRUE(sound->addEffectsSet(EffectsSet(5, "sounds/lick", 1, 1), "other"));
    const SoundManager::EffectsSets* bite = sound->getEffectsSets("bite");
    ASSERT_NE(bite, nullptr);
    ASSERT_EQ(bite->size(), 2u);
    EXPECT_EQ(sound->getEffectsSets("nothing"), nullptr);

    srand48(11);
    // The draw is looked at in advance and the generator seeded again, so the first set meets the
    // same number. A draw of 7 gives 1 + 7 % 3 = 2, hence "sounds/bite_2.wav".
    const long draw = lrand48();
    srand48(11);
    sound->playRandomEffects(bite, false, 0.5f);
    ASSERT_EQ(fake->activeChannels(), 2);
    EXPECT_EQ(fileOnChannel(0), "sounds/bite_" + std::to_string(1 + draw % 3) + ".wav");
    EXPECT_EQ(fileOnChannel(1), "sounds/click.wav");
    EXPECT_FLOAT_EQ(fake->channels[1].volume, 0.5f);
    sound->playRandomEffects(nullptr);
    EXPECT_EQ(fake->activeChannels(), 2);

    // The `long` argument selects cleaning by tag, which removes matching sets from all lists but
    // keeps the lists, even empty ones. Cleaning by name removes the list itself, and cleaning
    // without an argument removes every list. Lists are looked up anew after each call instead of
    // using the old pointer.
    sound->cleanEffectsSets(5L);
    ASSERT_NE(sound->getEffectsSets("other"), nullptr) << "a list emptied by tag stays";
    EXPECT_TRUE(sound->getEffectsSets("other")->empty());
    ASSERT_EQ(sound->getEffectsSets("bite")->size(), 1u);
    EXPECT_EQ(sound->getEffectsSets("bite")->front().getFileNameMask(), "sounds/bite_%d");
    sound->cleanEffectsSets("other");
    EXPECT_EQ(sound->getEffectsSets("other"), nullptr);
    EXPECT_NE(sound->getEffectsSets("bite"), nullptr);
    sound->cleanEffectsSets();
    EXPECT_EQ(sound->getEffectsSets("bite"), nullptr);
}

TEST_F(SoundManagerEffectsTest, PreloadDecodesEveryFileOfASetOnce) {
    sound->addEffectsSet(EffectsSet("sounds/bite_%d", 1, 3), "bite");
    sound->addEffectsSet(EffectsSet("sounds/click", 1, 1), "bite");
    sound->preloadEffectsSets(sound->getEffectsSets("bite"));
    sound->preloadEffectsSets(nullptr);
    for (const char* file :
         {"sounds/bite_1.wav", "sounds/bite_2.wav", "sounds/bite_3.wav", "sounds/click.wav"}) {
        EXPECT_EQ(fake->chunkLoads[pathOf(file)], 1) << file;
    }
    // Three files from the first set and one from the second: nothing beyond these four was
    // decoded.
    EXPECT_EQ(fake->chunkLoads.size(), 4u);
    sound->preloadEffect("sounds/lick");
    EXPECT_EQ(fake->chunkLoads[pathOf("sounds/lick.wav")], 1);
}

TEST_F(SoundManagerEffectsTest, UnusableSetsAreRefusedWithALogLine) {
    // In order: a reversed range, a range reaching past the largest index, one file more than the
    // limit (1 to 1001) and a mask with the wrong conversion. Adding and preloading must both
    // refuse each of them.
    const EffectsSet refused[] = {
        EffectsSet("sounds/bite_%d", 3, 1),
        EffectsSet("sounds/bite_%d", 0, std::numeric_limits<std::uint32_t>::max()),
        EffectsSet("sounds/bite_%d", 1, 1 + EffectsSet::kMaxFilesPerSet),
        EffectsSet("sounds/bite_%s", 1, 3),
    };
    for (const EffectsSet& set : refused) {
        lines().clear();
        EXPECT_FALSE(sound->addEffectsSet(set, "bite")) << set.describe();
        EXPECT_TRUE(logged("is not added to \"bite\"")) << set.describe();
        lines().clear();
        sound->preloadEffectsSet(set);
        EXPECT_TRUE(logged("is not preloaded")) << set.describe();
        // The whole set is checked before its first file is touched, so not even the bite files
        // that do exist are decoded.
        EXPECT_TRUE(fake->chunkLoads.empty()) << set.describe();
    }
    // A refused set must not leave an empty list behind under its name.
    EXPECT_EQ(sound->getEffectsSets("bite"), nullptr);
}

TEST_F(SoundManagerEffectsTest, PreloadingASetThatEndsOnTheLargestIndexStops) {
    lines().clear();
    // The last index is 2147483647, the largest signed 32-bit int, so a loop that steps a signed
    // counter past it would overflow. None of these files exists, so each attempt leaves one "not
    // found" line, and exactly two prove that the loop ended after both.
    sound->preloadEffectsSet(EffectsSet("s_%d", EffectsSet::kMaxIndex - 1, EffectsSet::kMaxIndex));
    EXPECT_EQ(linesWith("s_2147483646.wav"), 1);
    EXPECT_EQ(linesWith("s_2147483647.wav"), 1);
    EXPECT_EQ(linesWith("not found"), 2);
}

}  // namespace
