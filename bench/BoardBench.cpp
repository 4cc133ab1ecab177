// Frames of a full 16 x 10 board on the generated shop background and sweets, drawn by the
// SDL software renderer of a hidden offscreen window as headless runs draw: while its candies
// fly to their new squares after a shuffle, and at rest.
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

// The full 16 x 10 board of the generated shop skin running on the SDL software renderer of
// a hidden offscreen window, drawn once; everything it set up is taken down with it.
class FullBoard {
public:
    explicit FullBoard(benchmark::State& state) {
        if (_window.renderer() == nullptr) {
            state.SkipWithError("no offscreen software renderer");
            return;
        }
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({CRUMBLETON_ASSETS_DIR "/", CRUMBLETON_ASSETS_DIR "/images/"});
        files->setSearchResolutionsOrder({"hd"});
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        _renderer = std::make_unique<engine::SdlRenderer>(_window.renderer());
        director->setRenderer(_renderer.get());
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);

        const auto& skins = crumbleton::DataProvider::getInstance()->getGameSkins();
        crumbleton::GameSkin* skin = skins.empty() ? nullptr : skins.at(0);
        const uint32_t full = skin != nullptr ? shapeNamed(skin, "full") : 0;
        if (skin == nullptr || full == skin->getShapes().size()) {
            state.SkipWithError("the generated skin or its full shape is missing");
            return;
        }
        srand48(5);
        engine::RefPtr<crumbleton::GameField> field = crumbleton::GameField::create();
        field->setSkin(skin);
        field->setShapeIndex(full);
        _game = crumbleton::Game::create();
        _game->reset(field->getShape());
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(field->createBackgroundNode(false));
        _grid = crumbleton::CellsGrid::create(field);
        const auto size = _game->getSize();
        for (int32_t x = 0; x < static_cast<int32_t>(size.width); ++x) {
            for (int32_t y = 0; y < static_cast<int32_t>(size.height); ++y) {
                _grid->setCellType({x, y},
                                   field->gameCellTypeToSkinCellType(_game->getCellType(x, y)));
            }
        }
        _grid->setPosition(field->getBackground()->getMinCellPosition());
        scene->addChild(_grid.get(), 10);
        director->runWithScene(scene);
        director->step(kFrame);
        state.counters["cells"] = static_cast<double>(size.width * size.height);
    }
    ~FullBoard() {
        engine::Director* director = engine::Director::getInstance();
        _grid = nullptr;
        _game = nullptr;
        director->reset();
        engine::TextureCache::getInstance()->waitForQuit();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        director->setRenderer(nullptr);
        _renderer.reset();
        crumbleton::DataProvider::destroyInstance();
        engine::Platform::setImageCodec(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }
    FullBoard(const FullBoard&) = delete;
    FullBoard& operator=(const FullBoard&) = delete;

    // Whether the board is up (otherwise the benchmark was skipped with an error).
    bool ready() const { return _grid != nullptr; }
    crumbleton::Game* game() const { return _game.get(); }
    crumbleton::CellsGrid* grid() const { return _grid.get(); }

private:
    benchsupport::OffscreenWindow _window;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    engine::RefPtr<crumbleton::Game> _game;
    engine::RefPtr<crumbleton::CellsGrid> _grid;
};

void BM_FullBoardShuffleFrameSdlSoftware(benchmark::State& state) {
    FullBoard board(state);
    if (!board.ready()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        if (!board.grid()->isShaking()) {
            state.PauseTiming();
            board.grid()->animateCellsShake(board.game()->shakeCells());
            state.ResumeTiming();
        }
        director->step(kFrame);
    }
}
BENCHMARK(BM_FullBoardShuffleFrameSdlSoftware)->Unit(benchmark::kMillisecond);

// One frame of the same board at rest: 0 as the engine runs it (nothing changed, so the frame
// skips drawing), 1 with a redraw asked for in every frame, as every frame drew before.
void BM_FullBoardRestingFrameSdlSoftware(benchmark::State& state) {
    FullBoard board(state);
    if (!board.ready()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const bool redrawEveryFrame = state.range(0) != 0;
    for (auto _ : state) {
        if (redrawEveryFrame) {
            director->setNeedsRedraw();
        }
        director->step(kFrame);
    }
    state.SetLabel(redrawEveryFrame ? "drawn" : "skipped");
}
BENCHMARK(BM_FullBoardRestingFrameSdlSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
