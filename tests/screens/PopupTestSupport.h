/*
 * Runs a popup on a live scene with test layouts, generated assets, recorded sound and captured
 * log lines. SetUp points the engine's shared instances at these, and TearDown takes them down
 * again so that one test's state does not reach the next. Counted weighs constructions against
 * destructions; the balance is checked once the scene is gone, so a test must drop its own popup
 * references before its body ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/PopupMenuOwner.h"
#include "support/LogCapture.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif
#ifndef CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR
#error "CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR names the compiled test layouts"
#endif

namespace screenstest {

// The recording audio back end, counting the plays of each file.
class PlayCountingBackend : public audiotest::FakeAudioBackend {
public:
    std::vector<std::string> played;

    // The file is noted before the base class handles the call, so a play counts whatever the base
    // returns. A handle missing from chunks is noted as "?" and still takes its place in the list.
    bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                   float volume) override {
        const auto found = chunks.find(chunk);
        played.push_back(found != chunks.end() ? found->second : "?");
        return FakeAudioBackend::playChunk(chunk, channel, loop, pitch, pan, volume);
    }
    int playsOf(const std::string& ending) const {
        int count = 0;
        for (const std::string& path : played) {
            // The length test must come first, as the subtraction is unsigned and would wrap for a
            // shorter path. With "sounds/lick.wav" (15 characters) and "lick.wav" (8), the
            // comparison starts at index 7.
            if (path.size() >= ending.size() &&
                path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
                ++count;
            }
        }
        return count;
    }
};

// A popup read from a layout that counts live instances.
template <class Base>
class Counted : public Base {
public:
    // Each Base has its own counter. PopupTest resets and checks only that of CountedPopup, so a
    // fixture counting another class must do both itself.
    static int alive;

    static Counted* create(const std::string& file) {
        auto* popup = new Counted();
        if (!popup->init(file)) {
            // Deleting the half-made popup also takes it off the count, so a failed create does
            // not show up as a leak.
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
    ~Counted() override { --alive; }

private:
    Counted() { ++alive; }
};

template <class Base>
int Counted<Base>::alive = 0;

using CountedPopup = Counted<crumbleton::PopupMenuOwner>;

// The generated assets and the test layouts on the search paths, a temporary writable folder
// for the settings, the recording audio back end, and a running scene to present popups on.
class PopupTest : public ScreensTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startCapture();
        CountedPopup::alive = 0;
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({CRUMBLETON_SCREENS_TEST_LAYOUTS_DIR "/", CRUMBLETON_ASSETS_DIR "/",
                               CRUMBLETON_ASSETS_DIR "/images/"});
        files->setSearchResolutionsOrder({"hd"});
        files->setWritablePath(dir.path());
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        auto backend = std::make_unique<PlayCountingBackend>();
        // The raw pointer is taken before the move empties backend. AudioEngine owns the object,
        // so audio is good only until TearDown replaces the back end.
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        framework::SoundManager::getInstance()->setEffectFilesExtension(".wav");
        scene = engine::Scene::create();
        director()->runWithScene(scene.get());
        director()->step(kFrame);
    }
    void TearDown() override {
        // The fixture's own reference goes first; otherwise the scene, and popups still on it,
        // would outlive the leak check below.
        scene = nullptr;
        ScreensTest::TearDown();
        EXPECT_EQ(CountedPopup::alive, 0) << "a popup leaked";
        framework::SoundManager::destroyInstance();
        framework::SettingsManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::AudioEngine::setBackend(nullptr);
        engine::TextureCache::getInstance()->waitForQuit();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Platform::setImageCodec(nullptr);
        engine::FileUtils::destroyInstance();
        stopCapture();
    }

    files_test::TempDir dir;
    PlayCountingBackend* audio = nullptr;
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace screenstest
