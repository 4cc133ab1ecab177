#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

namespace benchsupport {

// How an offscreen window draws.
enum class Drawing {
    // SDL's software renderer into the window's surface, as the game draws without a GPU and
    // as headless runs draw.
    Software,
    // SDL's accelerated renderer (GL through EGL on the offscreen driver; on a machine without
    // a GPU that is Mesa's software rasteriser).
    Accelerated,
};

// The drawing a benchmark's first argument names: 0 software, 1 accelerated.
inline Drawing drawingArgument(const benchmark::State& state) {
    return state.range(0) == 0 ? Drawing::Software : Drawing::Accelerated;
}
inline const char* drawingName(const benchmark::State& state) {
    return drawingArgument(state) == Drawing::Software ? "software" : "accelerated";
}

// A hidden 1024 x 768 window on SDL's offscreen video driver with the software renderer (or
// the accelerated one); `renderer()` is null when SDL cannot start it.
class OffscreenWindow {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    explicit OffscreenWindow(Drawing drawing = Drawing::Software) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this the offscreen driver loads EGL to present the window surface, which
        // costs time and leaves the GL driver's allocations behind.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        _window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (_window != nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1,
                                           (drawing == Drawing::Software ? SDL_RENDERER_SOFTWARE
                                                                         : SDL_RENDERER_ACCELERATED) |
                                               SDL_RENDERER_TARGETTEXTURE);
        }
    }
    ~OffscreenWindow() {
        if (_renderer != nullptr) {
            SDL_DestroyRenderer(_renderer);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }

    // Waits until the renderer has carried out every drawing command sent so far (reading a
    // pixel does), so that a renderer that draws on other threads (GL) is timed for its whole
    // picture.
    void finish() const {
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace benchsupport
