#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace {

// A running scene of `count` trimmed sprites in rows, some rotated and scaled.
engine::Scene* buildScene(int count) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = engine::Texture2D::create("sheet.png", engine::Size(1024, 1024));
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        texture, engine::Rect(2, 2, 60, 60), false, engine::Vec2(1, -1), engine::Size(64, 64));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(static_cast<float>(i % 50) * 20.0f, static_cast<float>(i / 50) * 20.0f);
        sprite->setRotation(static_cast<float>(i % 7) * 10.0f);
        sprite->setScale(0.5f + static_cast<float>(i % 3) * 0.25f);
        scene->addChild(sprite, i % 5 - 2);
    }
    director->runWithScene(scene);
    director->step(0.0f);  // enter the scene
    return scene;
}

// Visits and draws the whole scene into the recording renderer, as one frame does.
void drawFrame(engine::Scene* scene, engine::NullRenderer& renderer) {
    renderer.beginFrame();
    scene->visit(&renderer, engine::AffineTransform::IDENTITY, 0);
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.getDraws().data());
}

// One frame of traversal: visit and draw every sprite into the recording renderer.
void BM_SceneVisit2000Sprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene* scene = buildScene(count);
    engine::NullRenderer renderer;
    for (auto _ : state) {
        drawFrame(scene, renderer);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_SceneVisit2000Sprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same traversal when every sprite moved since the last frame (transforms recomputed).
void BM_SceneVisit2000MovingSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene* scene = buildScene(count);
    engine::NullRenderer renderer;
    float offset = 0.0f;
    for (auto _ : state) {
        offset += 1.0f;
        for (engine::Node* child : scene->getChildren()) {
            child->setPositionX(child->getPositionX() + offset);
        }
        drawFrame(scene, renderer);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_SceneVisit2000MovingSprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole director frame (scheduler, actions, visit, draw, pool) over the same scene.
void BM_DirectorFrame2000Sprites(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)));
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    director->reset();
}
BENCHMARK(BM_DirectorFrame2000Sprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
