// The progress scene of a slow launch drawn on the SDL software renderer with the game's
// font, saved for people to look at; the drops fill in the candy colours as pictures arrive.
#include "app/LoadingScene.h"

#include <gtest/gtest.h>

#include "board/BoardPiecesTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine_sdl/SdlRendererTestSupport.h"
#include "tests/support/OffscreenSdlTarget.h"

namespace crumbleton {
namespace {

class LoadingSceneScreenshotTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.open(1024, 768, "loading"));
        EngineTest::SetUp();
        boardtest::useGeneratedAssets();
        target.attachToDirector();
        engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Platform::setFontRasterizer(nullptr);
        boardtest::dropGeneratedAssets();
        target.close();
    }

    testsupport::OffscreenSdlTarget target;
};

TEST_F(LoadingSceneScreenshotTest, DropsFillInCandyColoursAsThePicturesArrive) {
    engine::RefPtr<LoadingScene> scene = LoadingScene::create();
    ASSERT_NE(scene, nullptr);
    director()->runWithScene(scene.get());
    director()->step(boardtest::kFrame);
    const engine::Image empty = sdltest::drawFrame(*target.renderer(), scene.get());

    scene->setProgress(5, 8);
    EXPECT_EQ(scene->getFilledDrops(), 5u);
    for (int i = 0; i < 30; ++i) {
        director()->step(boardtest::kFrame);  // the pops settle
    }
    const engine::Image half = sdltest::drawFrame(*target.renderer(), scene.get());
    sdltest::saveArtifact(half, "loading_scene");

    // The first drop turned from milk to cherry; the last is still milk; the cream around.
    const float rowWidth = 66.0f * static_cast<float>(LoadingScene::kDropCount - 1);
    const engine::Vec2 first(512.0f - rowWidth / 2.0f + 4.0f, 330.0f - 4.0f);
    const engine::Vec2 last(512.0f + rowWidth / 2.0f + 4.0f, 330.0f - 4.0f);
    const engine::Color4B milk = sdltest::pixelUnder(empty, first);
    EXPECT_EQ(sdltest::pixelUnder(empty, last), milk);
    const engine::Color4B cherry = sdltest::pixelUnder(half, first);
    EXPECT_GT(cherry.r, 200);
    EXPECT_LT(cherry.g, 90);
    EXPECT_EQ(sdltest::pixelUnder(half, last), milk);
    const engine::Color4B cream = sdltest::pixelUnder(half, engine::Vec2(40.0f, 40.0f));
    EXPECT_EQ(cream.r, 255);
    EXPECT_EQ(cream.g, 243);

    scene->setProgress(3, 0);  // nothing to load: all filled
    EXPECT_EQ(scene->getFilledDrops(), LoadingScene::kDropCount);
}

}  // namespace
}  // namespace crumbleton
