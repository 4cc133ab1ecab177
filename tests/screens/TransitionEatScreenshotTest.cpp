// The eat transition drawn on the SDL software renderer at the game's resolution, one
// screenshot per bite (written to the test artefacts under eat_transition/): wherever a bite's
// mask is opaque the incoming scene shows, wherever it is transparent the outgoing one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/TextureCache.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "framework/sound/SoundManager.h"
#include "screens/TransitionEat.h"
#include "screens/TransitionEatConstants.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace {

using engine::Color4B;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr const char* kAssets = CRUMBLETON_ASSETS_DIR "/";
const Color4B kOutgoing(200, 40, 0, 255);
const Color4B kIncoming(0, 100, 250, 255);

// The picture of bite `n`'s mask, decoded from the generated assets.
engine::Image maskOfBite(int bite) {
    const std::string path =
        std::string(kAssets) + "images/hd/eat_transition/eat_mask_" + std::to_string(bite) + ".png";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    engine::Image image;
    std::string error;
    EXPECT_TRUE(engine::SdlImageCodec::shared().decode(bytes, image, error)) << path << error;
    return image;
}

// What a screenshot shows against what a mask asks for, counted over every second pixel in
// both directions; pixels on the mask's soft rims are left out.
struct MaskCheck {
    int eaten = 0;
    int kept = 0;
    int wrong = 0;
    std::string firstWrong;
};

MaskCheck compare(const engine::Image& shot, const engine::Image& mask) {
    MaskCheck check;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            // The mask is stretched over the screen; the generated ones are screen-sized.
            const int mx = x * mask.width / kWidth;
            const int my = y * mask.height / kHeight;
            const std::uint8_t alpha = mask.pixels[mask.offsetOf(mx, my) + 3];
            if (alpha != 0 && alpha != 255) {
                continue;
            }
            const bool eaten = alpha == 255;
            (eaten ? check.eaten : check.kept) += 1;
            const Color4B got = sdltest::pixelAt(shot, x, y);
            if (!sdltest::colorNear(got, eaten ? kIncoming : kOutgoing, 3, false)) {
                if (check.wrong++ == 0) {
                    check.firstWrong =
                        "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                        (eaten ? "eaten" : "kept") + ": " +
                        sdltest::colorNear(got, eaten ? kIncoming : kOutgoing, 3, false).message();
                }
            }
        }
    }
    return check;
}

// A hidden 1024 x 768 window on the software renderer, the design area one point per pixel,
// the generated assets on the search path and their pictures decoded by the SDL codec.
class TransitionEatScreenshotTest : public enginetest::EngineTest, protected testsupport::LogLines {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
        ASSERT_TRUE(target.open(kWidth, kHeight, "eat"));
        target.attachToDirector();
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({kAssets, std::string(kAssets) + "images/"});
        files->setSearchResolutionsOrder({"hd"});
    }

    void TearDown() override {
        EngineTest::TearDown();  // drops scenes and nodes while the renderer lives
        engine::TextureCache::getInstance()->removeAllTextures();
        framework::SoundManager::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Platform::setImageCodec(nullptr);
        target.close();
        stopCapture();
    }

    static engine::Scene* coloured(const Color4B& colour) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(colour));
        return scene;
    }

    // The window as the running scene draws it now, saved as eat_transition/<name>.png.
    engine::Image screenshot(const std::string& name) {
        engine::Image shot = sdltest::drawFrame(*target.renderer(), director()->getRunningScene());
        std::filesystem::create_directories(std::string(CRUMBLETON_TEST_ARTIFACTS_DIR) +
                                            "/eat_transition");
        sdltest::saveArtifact(shot, "eat_transition/" + name);
        return shot;
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(TransitionEatScreenshotTest, EachBiteShowsTheIncomingSceneExactlyWhereItsMaskEats) {
    director()->runWithScene(coloured(kOutgoing));
    director()->step(0.0f);
    engine::Scene* incoming = coloured(kIncoming);
    director()->replaceScene(crumbleton::TransitionEat::create(0.5f, incoming));
    director()->step(0.0f);

    for (int bite = 1; bite <= 6; ++bite) {
        if (bite > 1) {
            director()->step(crumbleton::kEatBiteInterval);
        }
        ASSERT_NE(director()->getRunningScene(), incoming) << "ended before bite " << bite;
        const engine::Image shot = screenshot("bite_" + std::to_string(bite));
        const engine::Image mask = maskOfBite(bite);
        ASSERT_TRUE(mask.isValid());
        const MaskCheck check = compare(shot, mask);
        EXPECT_EQ(check.wrong, 0) << "bite " << bite << ", first at " << check.firstWrong;
        EXPECT_GT(check.eaten, 0) << "bite " << bite << " eats nothing";
        if (bite < 6) {
            EXPECT_GT(check.kept, 0) << "bite " << bite << " leaves nothing";
        }
    }
    director()->step(crumbleton::kEatBiteInterval);
    ASSERT_EQ(director()->getRunningScene(), incoming);
    const engine::Image last = screenshot("bite_7");
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(last, 0, 0), kIncoming, 3, false));
    EXPECT_TRUE(
        sdltest::colorNear(sdltest::pixelAt(last, kWidth / 2, kHeight / 2), kIncoming, 3, false));
}

}  // namespace
