/*
 * Points the engine's process-wide singletons at one hidden window for a benchmark and detaches
 * them afterwards. The constructor resets the director before installing paths, codec, font
 * rasterizer and renderer; run() then starts the scene, and frame() or drawnFrame() step it.
 * Because this state is shared, two stages must not be alive together.
 */
#include "OffscreenStage.h"

#include "content/DataProvider.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/sound/SoundManager.h"
#include "screens/MenuController.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace benchsupport {

OffscreenStage::OffscreenStage(benchmark::State& state, Drawing drawing) : _window(drawing) {
    // Returning here leaves _renderer null, which ready() reports and the destructor checks.
    if (_window.renderer() == nullptr) {
        state.SkipWithError(drawing == Drawing::Software ? "no offscreen software renderer"
                                                         : "no offscreen accelerated renderer");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({CRUMBLETON_ASSETS_DIR "/", CRUMBLETON_ASSETS_DIR "/images/"});
    files->setSearchResolutionsOrder({"hd"});
    engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
    engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
    _renderer = std::make_unique<engine::SdlRenderer>(_window.renderer());
    director->setRenderer(_renderer.get());
    // Frame and design size are both 1024 x 768, so the scene is drawn at scale 1.
    director->setFrameSize(engine::Size(OffscreenWindow::kWidth, OffscreenWindow::kHeight));
    director->setDesignResolutionSize(OffscreenWindow::kWidth, OffscreenWindow::kHeight,
                                      engine::ResolutionPolicy::SHOW_ALL);
}

OffscreenStage::~OffscreenStage() {
    // Setup stopped before touching the director, so there is nothing to take down.
    if (_renderer == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    crumbleton::MenuController::destroyInstance();
    director->reset();
    engine::TextureCache::getInstance()->waitForQuit();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // The director was given a plain pointer, so it is cleared before the renderer is destroyed.
    // The SDL renderer underneath belongs to _window, which is destroyed only after this body
    // ends.
    director->setRenderer(nullptr);
    _renderer.reset();
    crumbleton::DataProvider::destroyInstance();
    framework::SoundManager::destroyInstance();
    engine::Platform::setImageCodec(nullptr);
    engine::Platform::setFontRasterizer(nullptr);
    // Comes last so that objects the earlier steps left in the pool are released too.
    engine::AutoreleasePool::getInstance()->clear();
}

void OffscreenStage::run(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    // Unlike frame(), this does not wait for the renderer to finish.
    director->step(kFrame);
}

void OffscreenStage::frame(float dt) {
    engine::Director::getInstance()->step(dt);
    _window.finish();
}

void OffscreenStage::drawnFrame(float dt) {
    engine::Director::getInstance()->setNeedsRedraw();
    frame(dt);
}

}  // namespace benchsupport
