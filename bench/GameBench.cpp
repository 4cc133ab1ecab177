// Speed of the connection search and of a whole round of the rules.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/FieldShape.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "game/Game.h"

namespace {

using crumbleton::FieldShape;
using crumbleton::Game;
using crumbleton::GameCell;
using crumbleton::IntegerSize;

// A fully marked width × height shape dealing `types` candy types.
engine::RefPtr<FieldShape> fullShape(uint32_t width, uint32_t height, int types) {
    std::string layout;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            layout += x > 0 ? ";1" : (y > 0 ? "\r1" : "1");
        }
    }
    const engine::ValueMap dictionary = {{"id", engine::Value("bench")},
                                         {"csv", engine::Value("bench.csv")},
                                         {"used-count", engine::Value(types)}};
    return FieldShape::createWithLayout(dictionary, layout);
}

// The worst case of the search: a full 16 × 10 board of 16 types without a joinable pair,
// type (x + 3y) mod 16, so that no neighbours match and every edge holds distinct types.
void BM_GameFindAvailablePairWorstCase(benchmark::State& state) {
    engine::RefPtr<Game> game = Game::create();
    std::vector<int32_t> types;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 16; ++x) {
            types.push_back((x + 3 * y) % 16);
        }
    }
    game->setBoard(IntegerSize(16, 10), 16, types);
    if (!game->findAvailablePair().isEmpty()) {
        state.SkipWithError("the worst-case board has a joinable pair");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->findAvailablePair());
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_GameFindAvailablePairWorstCase);

// A freshly dealt 12 × 8 board of 12 types.
void BM_GameFindAvailablePairDealt(benchmark::State& state) {
    engine::RefPtr<Game> game = Game::create();
    srand48(7);
    game->reset(fullShape(12, 8, 12));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->findAvailablePair());
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_GameFindAvailablePairDealt);

// A whole round on a 12 × 8 board: the deal, every removal of the first joinable pair (each
// followed by the rules' own search for a next pair) and the shuffles when stuck.
void BM_GameWholeRound(benchmark::State& state) {
    engine::RefPtr<Game> game = Game::create();
    engine::RefPtr<FieldShape> shape = fullShape(12, 8, 12);
    game->setTimeSource([] { return 1000.0; });
    long seed = 1;
    int64_t shuffles = 0;
    for (auto _ : state) {
        srand48(seed++);
        game->reset(shape);
        while (true) {
            const crumbleton::RemoveCellPath pair = game->findAvailablePair();
            if (pair.isEmpty()) {
                if (game->isGameAreaClean()) {
                    break;
                }
                game->shakeCells();
                ++shuffles;
                continue;
            }
            game->removeCells(pair.getFirstPoint(), pair.getLastPoint(), true);
        }
    }
    state.counters["shuffles/round"] =
        benchmark::Counter(static_cast<double>(shuffles), benchmark::Counter::kAvgIterations);
    game = nullptr;
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_GameWholeRound)->Unit(benchmark::kMicrosecond);

}  // namespace
