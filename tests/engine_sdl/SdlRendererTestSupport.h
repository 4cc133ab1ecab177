#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/support/EngineFixture.h"
#include "engine/textures/Texture2D.h"
#include "support/LogCapture.h"

namespace sdltest {

inline const engine::Color4B kRed{255, 0, 0, 255};
inline const engine::Color4B kGreen{0, 255, 0, 255};
inline const engine::Color4B kBlue{0, 0, 255, 255};
inline const engine::Color4B kWhite{255, 255, 255, 255};
inline const engine::Color4B kBlack{0, 0, 0, 255};

// A picture made in code: `colorAt(x, y)` for every pixel, y from the top row.
inline engine::Image makeImage(int width, int height,
                               const std::function<engine::Color4B(int, int)>& colorAt) {
    engine::Image image = engine::Image::blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B color = colorAt(x, y);
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] = color.r;
            image.pixels[at + 1] = color.g;
            image.pixels[at + 2] = color.b;
            image.pixels[at + 3] = color.a;
        }
    }
    return image;
}

// A picture in four quadrants: red top left, green top right, blue bottom left, white bottom
// right, so that any turn or mirror shows.
inline engine::Image quadrants(int width, int height) {
    return makeImage(width, height, [=](int x, int y) {
        const bool left = x < width / 2;
        const bool top = y < height / 2;
        return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
    });
}

// The colour of a quadrants picture at a point of its content box (points, y up).
inline engine::Color4B quadrantColor(float x, float y, float width, float height) {
    const bool left = x < width / 2.0f;
    const bool top = y >= height / 2.0f;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
}

inline engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    const std::size_t at = image.offsetOf(x, y);
    return engine::Color4B(image.pixels[at], image.pixels[at + 1], image.pixels[at + 2],
                           image.pixels[at + 3]);
}

// The pixel under a point of a space that fills the image one point per pixel (y up).
inline engine::Color4B pixelUnder(const engine::Image& image, const engine::Vec2& point) {
    const int x = static_cast<int>(point.x);
    const int y = image.height - 1 - static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        ADD_FAILURE() << "point (" << point.x << ", " << point.y << ") lies outside the picture";
        return engine::Color4B(0, 0, 0, 0);
    }
    return pixelAt(image, x, y);
}

// Whether two colours agree within `tolerance` per channel; `withAlpha` false ignores alpha.
inline ::testing::AssertionResult colorNear(const engine::Color4B& actual,
                                            const engine::Color4B& expected, int tolerance = 2,
                                            bool withAlpha = true) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        (withAlpha && off(actual.a, expected.a))) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
               << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Names parameterised cases by their `name` field (dashes become underscores).
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        std::string name = param.param.name;
        for (char& ch : name) {
            ch = ch == '-' ? '_' : ch;
        }
        return name;
    }
};

// Writes a picture as PNG into the test artefacts folder for people to look at.
inline void saveArtifact(const engine::Image& image, const std::string& name) {
    std::filesystem::create_directories(CRUMBLETON_TEST_ARTIFACTS_DIR);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const std::string path = std::string(CRUMBLETON_TEST_ARTIFACTS_DIR) + "/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Draws one frame of `root` (visited with the identity) through `renderer` and returns the
// output's pixels.
inline engine::Image drawFrame(engine::SdlRenderer& renderer, engine::Node* root) {
    renderer.beginFrame();
    if (root != nullptr) {
        root->visit(&renderer, engine::AffineTransform::IDENTITY, 0);
    }
    engine::Image image;
    EXPECT_TRUE(renderer.readPixels(image));
    renderer.endFrame();
    return image;
}

// A hidden window on SDL's offscreen video driver (no display needed) with the software
// renderer, an SdlRenderer over it set on the director, and the design space mapped one point
// per pixel onto the window. The log lines of each test are collected (`lines`, `logged`).
class SdlRendererTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this the offscreen driver loads EGL to present the window surface, which
        // costs time and leaves the GL driver's allocations behind.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _videoStarted = true;
        _window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(_sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::SdlRenderer>(_sdl);
        director()->setRenderer(renderer.get());
        director()->setFrameSize(engine::Size(kWidth, kHeight));
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
    }

    void TearDown() override {
        EngineTest::TearDown();  // drops scenes, nodes and textures while the renderer lives
        renderer.reset();
        if (_sdl != nullptr) {
            SDL_DestroyRenderer(_sdl);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        if (_videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        stopCapture();
    }

    // Draws one frame of `root` (visited with the identity) and returns the window's pixels.
    engine::Image drawFrame(engine::Node* root) { return sdltest::drawFrame(*renderer, root); }

    // A texture holding `image` (autoreleased).
    static engine::Texture2D* texture(const std::string& name, engine::Image image) {
        return engine::Texture2D::createWithImage(name, std::move(image));
    }

    SDL_Renderer* sdl() const { return _sdl; }

    std::unique_ptr<engine::SdlRenderer> renderer;

private:
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdl = nullptr;
};

}  // namespace sdltest
