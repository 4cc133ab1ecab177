// Frames of a full 16 x 10 board on the generated shop background and sweets, drawn into a
// hidden offscreen window by the SDL software renderer (as the game draws without a GPU, and
// headless) and by the accelerated one: while its candies fly to their new squares after a
// shuffle, and at rest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "OffscreenStage.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/DataProvider.h"
#include "engine/nodes/Scene.h"
#include "game/Game.h"

namespace {

// The index of the shape called `id` in the skin, or the list's length.
uint32_t shapeNamed(const crumbleton::GameSkin* skin, const std::string& id) {
    uint32_t index = 0;
    while (index < skin->getShapes().size() && skin->getShapes().at(index)->getIdentifier() != id) {
        ++index;
    }
    return index;
}

// The full 16 x 10 board of the generated shop skin on an offscreen stage, drawn once.
class FullBoard {
public:
    FullBoard(benchmark::State& state, benchsupport::Drawing drawing) : _stage(state, drawing) {
        if (!_stage.ready()) {
            return;
        }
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
        _stage.run(scene);
        state.counters["cells"] = static_cast<double>(size.width * size.height);
    }
    ~FullBoard() {
        // Before the stage takes the director down.
        _grid = nullptr;
        _game = nullptr;
    }
    FullBoard(const FullBoard&) = delete;
    FullBoard& operator=(const FullBoard&) = delete;

    // Whether the board is up (otherwise the benchmark was skipped with an error).
    bool ready() const { return _grid != nullptr; }
    benchsupport::OffscreenStage& stage() { return _stage; }
    crumbleton::Game* game() const { return _game.get(); }
    crumbleton::CellsGrid* grid() const { return _grid.get(); }

private:
    benchsupport::OffscreenStage _stage;
    engine::RefPtr<crumbleton::Game> _game;
    engine::RefPtr<crumbleton::CellsGrid> _grid;
};

// A frame while every candy flies to its new square after a shuffle, the busiest frame of a
// round: 0 on the software renderer, 1 on the accelerated one (GL; on a machine without a GPU,
// Mesa's software rasteriser).
void BM_FullBoardShuffleFrame(benchmark::State& state) {
    FullBoard board(state, benchsupport::drawingArgument(state));
    if (!board.ready()) {
        return;
    }
    for (auto _ : state) {
        if (!board.grid()->isShaking()) {
            state.PauseTiming();
            board.grid()->animateCellsShake(board.game()->shakeCells());
            state.ResumeTiming();
        }
        board.stage().frame();
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_FullBoardShuffleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the same board at rest on the software renderer: 0 as the engine runs it
// (nothing changed, so the frame skips drawing), 1 with a redraw asked for in every frame, as
// every frame drew before.
void BM_FullBoardRestingFrameSdlSoftware(benchmark::State& state) {
    FullBoard board(state, benchsupport::Drawing::Software);
    if (!board.ready()) {
        return;
    }
    const bool redrawEveryFrame = state.range(0) != 0;
    for (auto _ : state) {
        if (redrawEveryFrame) {
            board.stage().drawnFrame();
        } else {
            board.stage().frame();
        }
    }
    state.SetLabel(redrawEveryFrame ? "drawn" : "skipped");
}
BENCHMARK(BM_FullBoardRestingFrameSdlSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The resting board drawn in every frame on the accelerated renderer, against the drawn case
// above.
void BM_FullBoardRestingFrameAccelerated(benchmark::State& state) {
    FullBoard board(state, benchsupport::Drawing::Accelerated);
    if (!board.ready()) {
        return;
    }
    for (auto _ : state) {
        board.stage().drawnFrame();
    }
}
BENCHMARK(BM_FullBoardRestingFrameAccelerated)->Unit(benchmark::kMicrosecond);

}  // namespace
