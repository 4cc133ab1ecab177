// One frame (update and draw) of a full 16 x 10 board while its candies fly to their new
// squares after a shuffle: the generated shop background and sweets, the SDL software renderer
// of a hidden offscreen window, as headless runs draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/DataProvider.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/Game.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace {

constexpr int kWidth = benchsupport::OffscreenWindow::kWidth;
constexpr int kHeight = benchsupport::OffscreenWindow::kHeight;
constexpr float kFrame = 1.0f / 60.0f;

// The index of the shape called `id` in the skin, or the list's length.
uint32_t shapeNamed(const crumbleton::GameSkin* skin, const std::string& id) {
    uint32_t index = 0;
    while (index < skin->getShapes().size() && skin->getShapes().at(index)->getIdentifier() != id) {
        ++index;
    }
    return index;
}

void BM_FullBoardShuffleFrameSdlSoftware(benchmark::State& state) {
    benchsupport::OffscreenWindow window;
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen software renderer");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({CRUMBLETON_ASSETS_DIR "/", CRUMBLETON_ASSETS_DIR "/images/"});
    files->setSearchResolutionsOrder({"hd"});
    engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
    {
        auto renderer = std::make_unique<engine::SdlRenderer>(window.renderer());
        director->setRenderer(renderer.get());
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);

        const auto& skins = crumbleton::DataProvider::getInstance()->getGameSkins();
        crumbleton::GameSkin* skin = skins.empty() ? nullptr : skins.at(0);
        const uint32_t full = skin != nullptr ? shapeNamed(skin, "full") : 0;
        if (skin == nullptr || full == skin->getShapes().size()) {
            state.SkipWithError("the generated skin or its full shape is missing");
        } else {
            srand48(5);
            engine::RefPtr<crumbleton::GameField> field = crumbleton::GameField::create();
            field->setSkin(skin);
            field->setShapeIndex(full);
            engine::RefPtr<crumbleton::Game> game = crumbleton::Game::create();
            game->reset(field->getShape());
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(field->createBackgroundNode(false));
            crumbleton::CellsGrid* grid = crumbleton::CellsGrid::create(field);
            const auto size = game->getSize();
            for (int32_t x = 0; x < static_cast<int32_t>(size.width); ++x) {
                for (int32_t y = 0; y < static_cast<int32_t>(size.height); ++y) {
                    grid->setCellType({x, y},
                                      field->gameCellTypeToSkinCellType(game->getCellType(x, y)));
                }
            }
            grid->setPosition(field->getBackground()->getMinCellPosition());
            scene->addChild(grid, 10);
            director->runWithScene(scene);
            director->step(kFrame);

            for (auto _ : state) {
                if (!grid->isShaking()) {
                    state.PauseTiming();
                    grid->animateCellsShake(game->shakeCells());
                    state.ResumeTiming();
                }
                director->step(kFrame);
            }
            state.counters["cells"] = static_cast<double>(size.width * size.height);
        }
        director->reset();
        engine::TextureCache::getInstance()->waitForQuit();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        director->setRenderer(nullptr);
    }
    crumbleton::DataProvider::destroyInstance();
    engine::Platform::setImageCodec(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_FullBoardShuffleFrameSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
