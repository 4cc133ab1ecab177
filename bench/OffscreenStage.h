#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "OffscreenWindow.h"

namespace engine {
class Scene;
class SdlRenderer;
}  // namespace engine

namespace benchsupport {

// The director drawing a scene through `SdlRenderer` into a hidden offscreen window, as the
// game draws, with the generated assets on the search paths and SDL's picture codec and text
// renderer installed: the stage for "one frame of this screen" benchmarks. Everything it set
// up (scenes, caches, content, menus) is taken down with it.
//
//     void BM_SomeScreenFrame(benchmark::State& state) {
//         benchsupport::OffscreenStage stage(state);
//         if (!stage.ready()) return;
//         stage.run(makeTheScreensScene());
//         for (auto _ : state) stage.drawnFrame();
//     }
class OffscreenStage {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Skips the benchmark with an error when the window or its renderer cannot start.
    explicit OffscreenStage(benchmark::State& state, Drawing drawing = Drawing::Software);
    ~OffscreenStage();
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    // Whether the stage is up (otherwise the benchmark was skipped with an error).
    bool ready() const { return _renderer != nullptr; }

    // Runs `scene` and lets it enter (one frame of `kFrame`).
    void run(engine::Scene* scene);
    // One frame of `dt` as the game runs it: drawn only when something changed. Waits until the
    // renderer has finished the picture (`OffscreenWindow::finish`).
    void frame(float dt = kFrame);
    // One frame of `dt` that draws whether or not anything changed.
    void drawnFrame(float dt = kFrame);

private:
    OffscreenWindow _window;
    std::unique_ptr<engine::SdlRenderer> _renderer;
};

}  // namespace benchsupport
