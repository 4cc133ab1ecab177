#pragma once

#include <SDL.h>

#include <cstdlib>

namespace benchsupport {

// A hidden 1024 x 768 window on SDL's offscreen video driver with the software renderer, as
// the headless game draws; `renderer()` is null when SDL cannot start.
class OffscreenWindow {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    OffscreenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this the offscreen driver loads EGL to present the window surface, which
        // costs time and leaves the GL driver's allocations behind.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        _window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (_window != nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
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

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace benchsupport
