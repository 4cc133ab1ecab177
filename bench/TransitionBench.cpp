// Frames of the scene transitions between two menu-like scenes (a full-screen picture and 60
// sprites each) at 1024 x 768 in a hidden offscreen window, on the software renderer (0, as the
// game draws without a GPU and headless) and on the accelerated one (1): the eat transition
// between bites, the eat transition in the frame of a bite (the outgoing scene drawn offscreen
// and cut by the mask), and a cross-fade.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "OffscreenWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "framework/sound/SoundManager.h"
#include "screens/TransitionEat.h"
#include "screens/TransitionEatConstants.h"

#ifndef CRUMBLETON_ASSETS_DIR
#error "CRUMBLETON_ASSETS_DIR names the build's generated assets folder"
#endif

namespace {

constexpr int kWidth = benchsupport::OffscreenWindow::kWidth;
constexpr int kHeight = benchsupport::OffscreenWindow::kHeight;
constexpr float kFrame = 1.0f / 60.0f;

// A picture of `width` x `height` with a gradient tinted by `seed`; opaque unless `rounded`,
// which leaves the corners transparent.
engine::Image picture(int width, int height, int seed, bool rounded) {
    engine::Image image = engine::Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = image.offsetOf(x, y);
            const int dx = 2 * x - width;
            const int dy = 2 * y - height;
            const bool inside = !rounded || dx * dx + dy * dy <= width * height;
            image.pixels[at] = static_cast<std::uint8_t>((x * 255 / width + seed * 70) & 0xFF);
            image.pixels[at + 1] = static_cast<std::uint8_t>((y * 255 / height + seed * 40) & 0xFF);
            image.pixels[at + 2] = static_cast<std::uint8_t>(120 + seed * 50);
            image.pixels[at + 3] = inside ? 255 : 0;
        }
    }
    return image;
}

// A menu-like scene: a full-screen background and 60 round buttons of 96 points.
engine::Scene* menuScene(int seed) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::createWithTexture(
        engine::Texture2D::createWithImage("background", picture(kWidth, kHeight, seed, false)));
    background->setAnchorPoint(engine::Vec2::ZERO);
    scene->addChild(background);
    engine::Texture2D* button =
        engine::Texture2D::createWithImage("button", picture(96, 96, seed + 1, true));
    for (int i = 0; i < 60; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(button);
        sprite->setPosition(static_cast<float>(80 + (i % 10) * 96),
                            static_cast<float>(90 + (i / 10) * 118));
        scene->addChild(sprite);
    }
    return scene;
}

// The director drawing through the software renderer of a hidden window, with the generated
// assets (the eat masks) on the search path; everything is dropped again when it goes.
class TransitionBenchSetup {
public:
    explicit TransitionBenchSetup(SDL_Renderer* sdl) : renderer(sdl) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({CRUMBLETON_ASSETS_DIR "/", CRUMBLETON_ASSETS_DIR "/images/"});
        files->setSearchResolutionsOrder({"hd"});
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        director->setRenderer(&renderer);
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
        scenes[0] = menuScene(0);
        scenes[1] = menuScene(1);
        director->runWithScene(scenes[0].get());
        director->step(kFrame);
    }
    ~TransitionBenchSetup() {
        engine::Director* director = engine::Director::getInstance();
        scenes[0].reset();
        scenes[1].reset();
        director->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        director->setRenderer(nullptr);
        framework::SoundManager::destroyInstance();
        engine::Platform::setImageCodec(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
    }
    TransitionBenchSetup(const TransitionBenchSetup&) = delete;
    TransitionBenchSetup& operator=(const TransitionBenchSetup&) = delete;

    // The scene the running one is not (the next transition's destination).
    engine::Scene* otherScene() const {
        return engine::Director::getInstance()->getRunningScene() == scenes[0].get()
                   ? scenes[1].get()
                   : scenes[0].get();
    }

    engine::SdlRenderer renderer;
    engine::RefPtr<engine::Scene> scenes[2];
};

// One frame between two bites (the third mask showing): the incoming scene and the cut
// outgoing picture over it.
void BM_TransitionEatFrame(benchmark::State& state) {
    benchsupport::OffscreenWindow window(benchsupport::drawingArgument(state));
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        TransitionBenchSetup setup(window.renderer());
        engine::Director* director = engine::Director::getInstance();
        auto* eat = crumbleton::TransitionEat::create(0.5f, setup.otherScene());
        engine::RefPtr<crumbleton::TransitionEat> keep(eat);
        director->replaceScene(eat);
        director->step(0.0f);
        director->step(crumbleton::kEatBiteInterval);
        director->step(crumbleton::kEatBiteInterval);
        if (eat->getBiteCount() != 3 || !eat->hasMask()) {
            state.SkipWithError("the eat transition did not reach its third mask");
        } else {
            for (auto _ : state) {
                // Between bites the picture only changes when the scenes under it move: ask
                // for the redraw such a frame makes.
                director->setNeedsRedraw();
                director->step(0.0f);
                window.finish();
            }
        }
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_TransitionEatFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame in which a bite is taken: the outgoing scene drawn offscreen, cut by the next
// mask and drawn over the incoming scene. A new transition starts (untimed) after the sixth.
void BM_TransitionEatBiteFrame(benchmark::State& state) {
    benchsupport::OffscreenWindow window(benchsupport::drawingArgument(state));
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        TransitionBenchSetup setup(window.renderer());
        engine::Director* director = engine::Director::getInstance();
        engine::RefPtr<crumbleton::TransitionEat> eat;
        for (auto _ : state) {
            if (!eat || eat->getBiteCount() >= crumbleton::kEatMaskCount) {
                state.PauseTiming();
                if (eat) {
                    director->step(crumbleton::kEatBiteInterval);  // the last bite ends it
                }
                eat = crumbleton::TransitionEat::create(0.5f, setup.otherScene());
                director->replaceScene(eat.get());
                director->step(0.0f);
                state.ResumeTiming();
            }
            director->step(crumbleton::kEatBiteInterval);
            window.finish();
        }
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_TransitionEatBiteFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame half-way through a cross-fade between the same scenes.
void BM_TransitionCrossFadeFrame(benchmark::State& state) {
    benchsupport::OffscreenWindow window(benchsupport::drawingArgument(state));
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        TransitionBenchSetup setup(window.renderer());
        engine::Director* director = engine::Director::getInstance();
        auto* fade = engine::TransitionCrossFade::create(1.0f, setup.otherScene());
        engine::RefPtr<engine::TransitionCrossFade> keep(fade);
        director->replaceScene(fade);
        director->step(0.0f);
        director->step(0.5f);
        for (auto _ : state) {
            director->setNeedsRedraw();
            director->step(0.0f);
            window.finish();
        }
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_TransitionCrossFadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
