#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManager3D.h"
#include "support/LogCapture.h"

namespace soundtest {

// The recording back end, also counting how often a track was started.
class CountingAudioBackend : public audiotest::FakeAudioBackend {
public:
    int musicPlays = 0;

    bool playMusic(Handle handle, bool loop) override {
        ++musicPlays;
        return FakeAudioBackend::playMusic(handle, loop);
    }
};

// Per test: sound files in a temporary folder that is the only search path (effects under
// "sounds/" in .wav and .ogg, tracks "music/a.mp3" and "music/b.mp3"), a fresh writable folder
// for the settings, a fresh director (its virtual clock drives the fades), the recording back
// end in the audio engine and a fresh sound manager. `relaunch` drops every singleton that
// holds state, as a new process would.
class SoundFixture : public testsupport::LogCapture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        ASSERT_FALSE(dir.path().empty()) << "no temporary directory";
        for (const char* name : {"click", "lick", "silence", "bite_1", "bite_2", "bite_3"}) {
            files_test::writeFile(dir / ("sounds/" + std::string(name) + ".wav"), name);
        }
        files_test::writeFile(dir / "sounds/click.ogg", "click in the other format");
        files_test::writeFile(dir / "music/a.mp3", "track a");
        files_test::writeFile(dir / "music/b.mp3", "track b");
        files_test::writeFile(dir / "data/.keep", "");
        engine::Director::getInstance()->reset();
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        engine::FileUtils::getInstance()->setWritablePath(dir / "data");
        auto backend = std::make_unique<CountingAudioBackend>();
        fake = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        relaunch();
    }

    void TearDown() override {
        dropSingletons();
        engine::AudioEngine::setBackend(nullptr);  // deletes the fake
        engine::FileUtils::destroyInstance();
        engine::Director::getInstance()->reset();
        LogCapture::TearDown();
    }

    // Starts over as a new process would: new settings read from the writable folder and a new
    // sound manager (with the effect extension ".wav").
    void relaunch() {
        dropSingletons();
        sound = framework::SoundManager::getInstance();
        sound->setEffectFilesExtension(".wav");
    }

    // Advances the virtual clock by `seconds` in one frame.
    static void step(float seconds) { engine::Director::getInstance()->step(seconds); }

    // The full path of `file` in the sound folder.
    std::string pathOf(const std::string& file) const { return dir / file; }

    // The file playing on `channel` ("" when idle).
    std::string fileOnChannel(int channel) const {
        const auto found = fake->chunks.find(fake->channels.at(static_cast<size_t>(channel)).chunk);
        return found != fake->chunks.end() ? found->second.substr(dir.path().size()) : "";
    }

    // The track playing, relative to the sound folder ("" when none).
    std::string playingTrack() const {
        const std::string path = fake->playingMusicPath();
        return path.empty() ? "" : path.substr(dir.path().size());
    }

    files_test::TempDir dir;
    CountingAudioBackend* fake = nullptr;
    framework::SoundManager* sound = nullptr;

private:
    static void dropSingletons() {
        framework::SoundManager3D::destroyInstance();
        framework::SoundManager::destroyInstance();
        framework::SettingsManager::destroyInstance();
        engine::UserDefault::destroyInstance();
    }
};

}  // namespace soundtest
