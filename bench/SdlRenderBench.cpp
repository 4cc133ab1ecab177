// One frame of 2,000 textured sprites from one sheet drawn through the SDL renderer, against
// the same quads handed to SDL_RenderGeometry directly; both on the software renderer of a
// hidden offscreen window, as headless runs draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "OffscreenWindow.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

constexpr int kWidth = benchsupport::OffscreenWindow::kWidth;
constexpr int kHeight = benchsupport::OffscreenWindow::kHeight;
constexpr int kSheetSize = 256;

// A sheet of 16 frames of 60 x 60 in a 4 x 4 grid, each a colour with a transparent border.
engine::Image sheetImage() {
    engine::Image image = engine::Image::blank(kSheetSize, kSheetSize);
    for (int y = 0; y < kSheetSize; ++y) {
        for (int x = 0; x < kSheetSize; ++x) {
            const int cell = (y / 64) * 4 + x / 64;
            const bool inside = x % 64 >= 2 && x % 64 < 62 && y % 64 >= 2 && y % 64 < 62;
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] = static_cast<std::uint8_t>(40 + cell * 13);
            image.pixels[at + 1] = static_cast<std::uint8_t>(200 - cell * 9);
            image.pixels[at + 2] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
            image.pixels[at + 3] = inside ? 255 : 0;
        }
    }
    return image;
}

// Where sprite i goes: rows across the window, a few turned and scaled.
struct Placement {
    engine::Vec2 position;
    float rotation;
    float scale;
    int frame;
};

// `sizePercent` scales every sprite: at 100 they cover the window several times over and the
// pixels dominate; at 10 they are a few pixels wide and the cost of submitting them shows.
Placement placement(int i, std::int64_t sizePercent) {
    const float size = static_cast<float>(sizePercent) / 100.0f;
    return Placement{engine::Vec2(static_cast<float>(i % 50) * 20.0f + 10.0f,
                                  static_cast<float>(i / 50) * 19.0f + 10.0f),
                     static_cast<float>(i % 7) * 10.0f,
                     (0.5f + static_cast<float>(i % 3) * 0.25f) * size, i % 16};
}

constexpr int kSprites = 2000;

void BM_SdlRenderer2000Sprites(benchmark::State& state) {
    benchsupport::OffscreenWindow window;
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    {
        engine::SdlRenderer renderer(window.renderer());
        director->setRenderer(&renderer);
        director->setFrameSize(engine::Size(kWidth, kHeight));
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);

        engine::Scene* scene = engine::Scene::create();
        engine::Texture2D* sheet = engine::Texture2D::createWithImage("sheet", sheetImage());
        for (int i = 0; i < kSprites; ++i) {
            const Placement p = placement(i, state.range(0));
            engine::SpriteFrame* frame = engine::SpriteFrame::create(
                sheet,
                engine::Rect(static_cast<float>(p.frame % 4 * 64 + 2),
                             static_cast<float>(p.frame / 4 * 64 + 2), 60, 60),
                false, engine::Vec2::ZERO, engine::Size(64, 64));
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(p.position);
            sprite->setRotation(p.rotation);
            sprite->setScale(p.scale);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        director->step(0.0f);  // enter the scene

        for (auto _ : state) {
            renderer.beginFrame();
            scene->visit(&renderer, engine::AffineTransform::IDENTITY, 0);
            renderer.endFrame();
        }
        state.counters["calls"] = static_cast<double>(renderer.getGeometryCallCount());
        state.SetItemsProcessed(state.iterations() * kSprites);
        director->reset();
    }
}
BENCHMARK(BM_SdlRenderer2000Sprites)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_RawSdlGeometry2000Quads(benchmark::State& state) {
    benchsupport::OffscreenWindow window;
    if (window.renderer() == nullptr) {
        state.SkipWithError("no offscreen SDL window");
        return;
    }
    SDL_Renderer* sdl = window.renderer();
    const engine::Image image = sheetImage();
    SDL_Texture* sheet = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           kSheetSize, kSheetSize);
    std::vector<std::uint8_t> converted(image.pixels.size());
    SDL_ConvertPixels(kSheetSize, kSheetSize, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                      kSheetSize * 4, SDL_PIXELFORMAT_ARGB8888, converted.data(), kSheetSize * 4);
    SDL_UpdateTexture(sheet, nullptr, converted.data(), kSheetSize * 4);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);

    // The same quads as the sprites: 64 x 64 boxes with the 60 x 60 frame centred, turned
    // clockwise and scaled about their centres; y down from the top of the window.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i) {
        const Placement p = placement(i, state.range(0));
        const engine::AffineTransform transform =
            engine::AffineTransform::makeTranslation(p.position.x, p.position.y)
                .rotate(-p.rotation * 3.14159265f / 180.0f)
                .scale(p.scale, p.scale);
        const float u0 = static_cast<float>(p.frame % 4 * 64 + 2) / kSheetSize;
        const float v0 = static_cast<float>(p.frame / 4 * 64 + 2) / kSheetSize;
        const float du = 60.0f / kSheetSize;
        const engine::Vec2 corners[4] = {{-30, 30}, {30, 30}, {30, -30}, {-30, -30}};
        const SDL_FPoint uvs[4] = {{u0, v0}, {u0 + du, v0}, {u0 + du, v0 + du}, {u0, v0 + du}};
        const int first = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            const engine::Vec2 world = transform.apply(corners[k]);
            vertices.push_back(
                SDL_Vertex{SDL_FPoint{world.x, static_cast<float>(kHeight) - world.y},
                           SDL_Color{255, 255, 255, 255}, uvs[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(first + k);
        }
    }

    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, sheet, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    SDL_DestroyTexture(sheet);
}
BENCHMARK(BM_RawSdlGeometry2000Quads)->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
