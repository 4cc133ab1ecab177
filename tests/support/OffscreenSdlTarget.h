#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/math/Size.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace testsupport {

// A hidden window on SDL's offscreen video driver (no display needed) with the software
// renderer and an SdlRenderer over it. A fixture opens it in SetUp, attaches it to the director
// (the design space mapped one point per pixel onto the window) and closes it in TearDown once
// the scenes, nodes and textures the renderer uploaded have gone.
class OffscreenSdlTarget {
public:
    OffscreenSdlTarget() = default;
    OffscreenSdlTarget(const OffscreenSdlTarget&) = delete;
    OffscreenSdlTarget& operator=(const OffscreenSdlTarget&) = delete;
    ~OffscreenSdlTarget() { close(); }

    // Opens a `width` x `height` window; false, with a failure added to the running test, when
    // SDL refuses.
    bool open(int width, int height, const char* title = "test") {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this the offscreen driver loads EGL to present the window surface, which
        // costs time and leaves the GL driver's allocations behind.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << "no offscreen video: " << SDL_GetError();
            return false;
        }
        _videoStarted = true;
        _width = width;
        _height = height;
        _window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (_window == nullptr) {
            ADD_FAILURE() << "no window: " << SDL_GetError();
            return false;
        }
        _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (_sdl == nullptr) {
            ADD_FAILURE() << "no software renderer: " << SDL_GetError();
            return false;
        }
        _renderer = std::make_unique<engine::SdlRenderer>(_sdl);
        return true;
    }

    // Makes the director draw here, its design space one point per pixel of the window.
    void attachToDirector() const {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(_renderer.get());
        director->setFrameSize(
            engine::Size(static_cast<float>(_width), static_cast<float>(_height)));
        director->setDesignResolutionSize(static_cast<float>(_width), static_cast<float>(_height),
                                          engine::ResolutionPolicy::SHOW_ALL);
    }

    // Takes the renderer off the director and closes the window and the video subsystem.
    void close() {
        if (_renderer) {
            engine::Director* director = engine::Director::getInstance();
            if (director->getRenderer() == _renderer.get()) {
                director->setRenderer(nullptr);
            }
            _renderer.reset();
        }
        if (_sdl != nullptr) {
            SDL_DestroyRenderer(_sdl);
            _sdl = nullptr;
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        if (_videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            _videoStarted = false;
        }
    }

    // The renderer over the window (null before `open` succeeded).
    engine::SdlRenderer* renderer() const { return _renderer.get(); }
    // The SDL renderer of the window.
    SDL_Renderer* sdl() const { return _sdl; }

private:
    bool _videoStarted = false;
    int _width = 0;
    int _height = 0;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> _renderer;
};

}  // namespace testsupport
