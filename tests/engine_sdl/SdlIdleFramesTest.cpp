#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "SdlApplicationTestSupport.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/Texture2D.h"

namespace sdlapptest {
namespace {

using engine::Director;

// A 16 x 16 picture of four coloured quarters.
engine::Image quarters() {
    engine::Image image = engine::Image::blank(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * 16 + x) * 4];
            p[0] = x < 8 ? 250 : 20;
            p[1] = y < 8 ? 200 : 40;
            p[2] = (x + y) % 3 == 0 ? 255 : 90;
            p[3] = 255;
        }
    }
    return image;
}

// Builds a scene that moves for 0.3 s, rests, changes once at 0.5 s and rests again.
void runChangingScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(40, 60, 90, 255)));
    engine::Texture2D* texture = engine::Texture2D::createWithImage("quarters", quarters());
    engine::Sprite* mover = engine::Sprite::createWithTexture(texture);
    mover->setPosition(100, 100);
    mover->setScale(4.0f);
    mover->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.2f, engine::Vec2(300, 50)), engine::FadeTo::create(0.1f, 128)}));
    scene->addChild(mover);
    engine::Sprite* still = engine::Sprite::createWithTexture(texture);
    still->setPosition(700, 500);
    still->setRotation(30.0f);
    still->setScale(6.0f);
    scene->addChild(still);
    engine::LayerColor* patch = engine::LayerColor::create(engine::Color4B(0, 200, 0, 255), 80, 60);
    patch->setPosition(850, 100);
    scene->addChild(patch);
    scene->scheduleOnce(
        [still, patch](float) {
            patch->setColor(engine::Color3B(220, 30, 30));
            still->setRotation(-45.0f);
        },
        0.5f, "change");
    Director::getInstance()->runWithScene(scene);
}

class SdlIdleFramesTest : public SdlAppTest {
protected:
    // Runs the changing scene for one second of frames and reads the window back after the
    // frames of `shots`; with `drawEveryFrame` every frame is made to draw.
    std::map<int, engine::Image> run(bool drawEveryFrame, std::vector<bool>* idleAfter = nullptr) {
        std::map<int, engine::Image> pictures;
        if (!app.init(config())) {
            ADD_FAILURE() << "the headless back end did not start";
            return pictures;
        }
        runChangingScene();
        Director* director = Director::getInstance();
        for (int frame = 1; frame <= 60; ++frame) {
            if (drawEveryFrame) {
                director->setNeedsRedraw();
            }
            EXPECT_TRUE(app.stepFrames(1));
            if (idleAfter != nullptr) {
                idleAfter->push_back(!director->needsNextFrame());
            }
            if (frame == 5 || frame == 15 || frame == 25 || frame == 31 || frame == 45 ||
                frame == 60) {
                EXPECT_TRUE(app.getRenderer()->readPixels(pictures[frame])) << frame;
            }
        }
        app.shutdown();
        director->reset();
        return pictures;
    }
};

TEST_F(SdlIdleFramesTest, FramesThatSkipDrawingLeaveThePictureThatDrawingEveryFrameMakes) {
    std::vector<bool> idle;
    const std::map<int, engine::Image> skipping = run(false, &idle);
    const std::map<int, engine::Image> drawing = run(true);
    ASSERT_EQ(skipping.size(), 6u);
    ASSERT_EQ(drawing.size(), 6u);
    for (const auto& [frame, picture] : skipping) {
        ASSERT_TRUE(picture.isValid()) << frame;
        EXPECT_TRUE(picture.pixels == drawing.at(frame).pixels) << "frame " << frame;
    }
    // The comparison covers frames that were skipped: at rest between the motion and the
    // change, and after the change.
    ASSERT_EQ(idle.size(), 60u);
    EXPECT_FALSE(idle[9]) << "moving at frame 10";
    EXPECT_TRUE(idle[24]) << "at rest at frame 25";
    EXPECT_TRUE(idle[44]) << "at rest at frame 45";
    // And the pictures differ where the scene changed, so the comparison can see a stale one.
    EXPECT_FALSE(skipping.at(5).pixels == skipping.at(25).pixels);
    EXPECT_FALSE(skipping.at(25).pixels == skipping.at(31).pixels);
}

}  // namespace
}  // namespace sdlapptest
