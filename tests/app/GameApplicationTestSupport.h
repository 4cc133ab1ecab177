#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/CRBSettingsManagerTestSupport.h"
#include "content/DataProvider.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/sound/SoundManager.h"
#include "screens/GameScreens.h"
#include "screens/MenuController.h"
#include "screens/ScreensTestSupport.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace apptest {

inline constexpr float kFrame = 1.0f / 60.0f;

// The picture codec of the SDL back end, which can be told to hold every decode from the
// n-th on until the test lets them go, so a test decides when loading is slow without
// waiting on the real clock.
class HoldingImageCodec : public engine::ImageCodec {
public:
    // Decodes after the first `count` wait for `release`.
    void holdFrom(std::size_t count) {
        std::lock_guard<std::mutex> lock(_mutex);
        _holdFrom = count;
        _holding = true;
    }
    // Waits (at most two seconds) until a decode is held: the ones before it have been handed
    // to the main thread by then. False when none came.
    bool waitUntilHeld() {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(2), [this] { return _held > 0; });
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _holding = false;
        }
        _released.notify_all();
    }

    bool decode(const std::vector<std::uint8_t>& bytes, engine::Image& out,
                std::string& error) override {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            const std::size_t number = _decodes++;
            if (_holding && number >= _holdFrom) {
                ++_held;
                _changed.notify_all();
                _released.wait(lock, [this] { return !_holding; });
            }
        }
        return engine::SdlImageCodec::shared().decode(bytes, out, error);
    }
    bool savePng(const engine::Image& image, const std::string& path,
                 std::string& error) override {
        return engine::SdlImageCodec::shared().savePng(image, path, error);
    }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _changed;
    std::size_t _held = 0;
    std::size_t _decodes = 0;
    std::size_t _holdFrom = 0;
    bool _holding = false;
};

// Per test: the settings fixture (a temporary writable folder, a loopback server on demand),
// the generated assets through the holding codec, the recording audio back end, a window of
// the design size at the default DPI, and a fake main menu (a probe menu "main"; null while
// `failMainMenu` is set) installed as the only screen. Everything is dropped afterwards.
class GameApplicationFixture : public crbtest::CRBSettingsFixture {
protected:
    void SetUp() override {
        CRBSettingsFixture::SetUp();
        screenstest::ProbeMenu::alive = 0;
        crumbleton::DataProvider::destroyInstance();
        engine::Platform::setImageCodec(&codec);
        auto backend = std::make_unique<audiotest::FakeAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        engine::Device::setDPI(engine::Device::kDefaultDPI);
        engine::Director::getInstance()->setFrameSize(engine::Size(1024.0f, 768.0f));
        crumbleton::GameScreens::setFactories({[this]() -> crumbleton::MenuOwner* {
                                                   ++mainMenusBuilt;
                                                   if (failMainMenu) {
                                                       return nullptr;
                                                   }
                                                   return screenstest::ProbeMenu::create(
                                                       "main", &screenLog);
                                               },
                                               {},
                                               {}});
    }
    void TearDown() override {
        codec.release();
        engine::TextureCache::getInstance()->waitForQuit();
        crumbleton::GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        framework::SoundManager::destroyInstance();
        engine::AudioEngine::end();
        engine::AudioEngine::setBackend(nullptr);
        engine::Platform::setImageCodec(nullptr);
        crumbleton::DataProvider::destroyInstance();
        engine::Device::setDPI(engine::Device::kDefaultDPI);
        CRBSettingsFixture::TearDown();
        EXPECT_EQ(screenstest::ProbeMenu::alive, 0) << "a menu leaked";
    }

    // Options for a launch on the generated assets with the fixture's fake screens.
    static crumbleton::GameApplicationOptions options(bool waitForArtwork = false) {
        crumbleton::GameApplicationOptions made;
        made.assetsDir = CRUMBLETON_ASSETS_DIR;
        made.seed = 7;
        made.waitForArtwork = waitForArtwork;
        made.registerScreens = [] {};  // the fixture's fakes stay
        return made;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Runs `count` frames of the virtual clock.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director()->step(kFrame);
        }
    }
    // Lets the worker decode what was asked for and runs the frame that hands it over.
    static void finishDecoding() {
        engine::TextureCache::getInstance()->waitForWorkerIdle();
        director()->step(kFrame);
    }
    // Whether the fake main menu is the running scene.
    static bool mainMenuIsCurrent() {
        const crumbleton::MenuOwner* menu =
            crumbleton::MenuController::getInstance()->getCurrentMenu();
        return menu != nullptr && director()->getRunningScene() == menu->getScene();
    }

    HoldingImageCodec codec;
    audiotest::FakeAudioBackend* audio = nullptr;
    bool failMainMenu = false;
    int mainMenusBuilt = 0;
    std::vector<std::string> screenLog;
};

}  // namespace apptest
