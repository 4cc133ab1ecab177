// Costs of the widgets a game frame is made of: particle effects (emit, move and draw) and a
// label whose text changes (a score counter) rendered with SDL_ttf.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/textures/Texture2D.h"

namespace {

// An eating effect: 40 particles of 0.8 s flying out and falling.
engine::ValueMap effect() {
    using engine::Value;
    // The limit of 40 particles is repeated as a plain number in the counter that runEffects
    // reports, so the two have to change together.
    return engine::ValueMap{
        {"maxParticles", Value(40)},
        {"duration", Value(-1)},
        {"particleLifespan", Value(0.8)},
        {"particleLifespanVariance", Value(0.2)},
        {"angle", Value(90)},
        {"angleVariance", Value(180)},
        {"speed", Value(120)},
        {"speedVariance", Value(40)},
        {"gravityy", Value(-300)},
        {"startParticleSize", Value(16)},
        {"finishParticleSize", Value(4)},
        {"rotationEnd", Value(360)},
        {"startColorRed", Value(1)},
        {"startColorGreen", Value(0.8)},
        {"startColorBlue", Value(0.2)},
        {"startColorAlpha", Value(1)},
        {"finishColorAlpha", Value(0)},
        {"blendFuncSource", Value(770)},
        {"blendFuncDestination", Value(1)},
    };
}

// `systems` effects spread over the window, run until full, then one frame per iteration.
void runEffects(benchmark::State& state, engine::Renderer* renderer) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    // A null renderer leaves the director with whatever it holds after the reset; only the SDL run
    // installs its own.
    if (renderer != nullptr) {
        director->setRenderer(renderer);
    }
    // Frame and design sizes are equal, so one design point covers one pixel.
    director->setFrameSize(engine::Size(1024, 768));
    director->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::SHOW_ALL);
    engine::Image spark = engine::Image::blank(16, 16);
    // Setting all four channels to 255 gives an opaque white square, which leaves the colouring to
    // the effect's own start and finish colours.
    for (std::size_t i = 0; i < spark.pixels.size(); ++i) {
        spark.pixels[i] = 255;
    }
    engine::RefPtr<engine::Texture2D> texture(
        engine::Texture2D::createWithImage("spark", std::move(spark)));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const int systems = static_cast<int>(state.range(0));
    for (int i = 0; i < systems; ++i) {
        engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(effect());
        system->setTexture(texture.get());
        // Eight effects to a row, 110 apart, with rows 120 apart: of 40 effects the last, i = 39,
        // lands at x = 100 + 7 * 110 = 870 and y = 150 + 4 * 120 = 630, still inside the window.
        system->setPosition(static_cast<float>(100 + (i % 8) * 110),
                            static_cast<float>(150 + (i / 8) * 120));
        scene->addChild(system);
    }
    // These frames run before the timed loop, so the build-up from empty effects is not measured.
    director->stepFrames(90);
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    // This is the ceiling, not a count of live particles: 400 for 10 effects and 1600 for 40.
    state.counters["particles"] = static_cast<double>(systems * 40);
    // The scene goes first, then this function's own hold on the texture, then the pool's; all of
    // it happens before the caller destroys its renderer.
    director->reset();
    texture.reset();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_ParticleEffectsFrameNullRenderer(benchmark::State& state) {
    runEffects(state, nullptr);
}
BENCHMARK(BM_ParticleEffectsFrameNullRenderer)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_ParticleEffectsFrameSdlSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
    // The renderer draws straight into the surface, so this run needs no window.
    SDL_Renderer* sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    {
        auto renderer = std::make_unique<engine::SdlRenderer>(sdl);
        runEffects(state, renderer.get());
        // The director has to let go of the wrapper before the end of this block frees it; the
        // wrapper in turn goes before the SDL renderer it draws with.
        engine::Director::getInstance()->setRenderer(nullptr);
    }
    // The renderer targets the surface's pixels, so it is destroyed first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ParticleEffectsFrameSdlSoftware)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// A score label given a new number every iteration: one SDL_ttf render and texture update.
void BM_LabelNewText(benchmark::State& state) {
    const char* font = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    if (!std::filesystem::exists(font)) {
        state.SkipWithError("fonts-quicksand is not installed");
        return;
    }
    engine::Director::getInstance()->reset();
    // The rasterizer is in place before the label is created and is removed only after the label
    // is released.
    engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
    engine::RefPtr<engine::Label> label(engine::Label::createWithTTF("0", font, 27));
    int score = 0;
    for (auto _ : state) {
        // The number grows by 10 each time ("10", "20", "30"), so no text equals the one before it
        // and the label cannot reuse its last picture. Asking for the texture inside the loop
        // counts any rendering put off until then.
        label->setString(std::to_string(score += 10));
        benchmark::DoNotOptimize(label->getTextTexture());
    }
    label.reset();
    engine::Platform::setFontRasterizer(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_LabelNewText)->Unit(benchmark::kMicrosecond);

}  // namespace
