// Labels, 9-slice sprites and particles drawn by the SDL renderer on the software back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "SdlRendererTestSupport.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/textures/SpriteFrame.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using sdltest::colorNear;
using sdltest::pixelUnder;

// The nine colours of the nine cells, bottom row first, left to right.
const std::array<Color4B, 9> kCellColors = {
    Color4B(255, 0, 0, 255),     Color4B(0, 255, 0, 255),   Color4B(0, 0, 255, 255),
    Color4B(255, 255, 0, 255),   Color4B(255, 0, 255, 255), Color4B(0, 255, 255, 255),
    Color4B(255, 255, 255, 255), Color4B(128, 0, 0, 255),   Color4B(0, 128, 0, 255)};

// A 30 x 60 picture cut by the insets (5, 10, 15, 30): column edges 0, 5, 20, 30 from the
// left, row edges 0, 10, 40, 60 from the top.
Color4B cellColor(int u, int vFromTop) {
    // The edges are half open: u = 4 is still in the left column and u = 5 is the first of the
    // middle one.
    const int column = u < 5 ? 0 : (u < 20 ? 1 : 2);
    const int rowFromTop = vFromTop < 10 ? 0 : (vFromTop < 40 ? 1 : 2);
    // Rows are counted from the top here but the table starts at the bottom, hence 2 - rowFromTop.
    // Pixel (12, 50) is in column 1 and bottom row 2, which gives index 1, green.
    return kCellColors[static_cast<std::size_t>((2 - rowFromTop) * 3 + column)];
}

// An SdlRenderer over SDL's software renderer drawing into a plain surface: no video
// subsystem and no window, one design point per pixel.
class WidgetsOnSdlTest : public enginetest::EngineTest {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        EngineTest::SetUp();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(_surface, nullptr) << SDL_GetError();
        // The renderer draws straight into the surface's memory without owning it, so the surface
        // has to outlive it and is freed last in TearDown.
        _sdl = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::SdlRenderer>(_sdl);
        // The director gets a bare pointer while the fixture keeps ownership, so the base TearDown
        // runs before the renderer is reset.
        director()->setRenderer(renderer.get());
        director()->setFrameSize(Size(kWidth, kHeight));
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
    }
    void TearDown() override {
        EngineTest::TearDown();  // drops nodes and textures while the renderer lives
        renderer.reset();
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so either pointer can
        // still be null here.
        if (_sdl != nullptr) {
            SDL_DestroyRenderer(_sdl);
        }
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
    }

    // Draws one frame of `root` and returns its pixels.
    engine::Image drawFrame(engine::Node* root) { return sdltest::drawFrame(*renderer, root); }

    static engine::Texture2D* texture(const std::string& name, engine::Image image) {
        return engine::Texture2D::createWithImage(name, std::move(image));
    }

    std::unique_ptr<engine::SdlRenderer> renderer;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
};

// Draws the same nine-colour picture from an upright and a turned texture and samples the middle
// of each stretched cell. Both cases share one set of expected colours, so a wrong turn, mirror or
// inset in either path shows as a wrong cell.
TEST_F(WidgetsOnSdlTest, NineSlicePiecesOfPlainAndRotatedFramesShowTheirCells) {
    // Stored plain, and stored turned 90° clockwise (60 wide, 30 high).
    engine::Texture2D* plain =
        texture("cells", sdltest::makeImage(30, 60, [](int x, int y) { return cellColor(x, y); }));
    // Upright pixel (u, v) is stored at (59 - v, u), so the upright top left corner (0, 0) lands
    // at the top right, (59, 0). Solving for u and v gives the lookup cellColor(y, 59 - x).
    engine::Texture2D* turned =
        texture("cells-rotated",
                sdltest::makeImage(60, 30, [](int x, int y) { return cellColor(y, 59 - x); }));
    struct Case {
        const char* name;
        engine::SpriteFrame* frame;
    };
    // The rotated frame's rect keeps the upright 30 x 60 size although its texture is 60 x 30; the
    // flag tells the two apart.
    const Case cases[] = {
        {"plain", engine::SpriteFrame::create(plain, Rect(0, 0, 30, 60))},
        {"rotated",
         engine::SpriteFrame::create(turned, Rect(0, 0, 30, 60), true, Vec2::ZERO, Size(30, 60))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* root = engine::Node::create();
        engine::Scale9Sprite* sprite =
            engine::Scale9Sprite::createWithSpriteFrame(c.frame, Rect(5, 10, 15, 30));
        // The borders keep their size: 5 left, 30 - 5 - 15 = 10 right, 10 top and 60 - 10 - 30 =
        // 20 bottom. The middle therefore stretches from 15 x 30 to 125 x 70.
        sprite->setPreferredSize(Size(140, 100));
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(10, 10);
        root->addChild(sprite);
        const engine::Image frame = drawFrame(root);
        sdltest::saveArtifact(frame, std::string("widgets-nine-slice-") + c.name);

        // Node-space column edges 0, 5, 130, 140 and row edges 0, 20, 90, 100 (bottom up).
        const float columns[] = {2.5f, 67.5f, 135.0f};
        // Samples sit at the centres of the cells, such as (20 + 90) / 2 = 55, well away from
        // edges where neighbouring colours could mix.
        const float rows[] = {10.0f, 55.0f, 95.0f};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_TRUE(colorNear(pixelUnder(frame, Vec2(10 + columns[column], 10 + rows[row])),
                                      kCellColors[static_cast<std::size_t>(row * 3 + column)]))
                    << "row " << row << " column " << column;
            }
        }
        // The sprite ends at x = 10 + 140 = 150, so this point just beyond it must still show the
        // background.
        EXPECT_TRUE(colorNear(pixelUnder(frame, Vec2(152, 60)), sdltest::kBlack));
    }
}

TEST_F(WidgetsOnSdlTest, ParticleBlendFunctionsAddOrBlendOnScreen) {
    // White leaves the particle's own start colour as the only source of colour.
    engine::Texture2D* white =
        texture("spark", sdltest::makeImage(8, 8, [](int, int) { return sdltest::kWhite; }));
    struct Case {
        int source;
        int destination;
        int expectedRed;  ///< two overlapping particles of red 0.4 on black
    };
    // Red 0.4 is 102 of 255. The first two pairs expect the overlapping particles to add up, 102 +
    // 102 = 204; the last expects the opaque second particle to cover the first, leaving 102.
    const Case cases[] = {{770, 1, 204}, {1, 1, 204}, {770, 771, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << "/" << c.destination);
        engine::Node* root = engine::Node::create();
        for (int i = 0; i < 2; ++i) {
            engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary({
                {"maxParticles", engine::Value(1)},
                {"emissionRate", engine::Value(1000)},
                {"particleLifespan", engine::Value(10)},
                {"startParticleSize", engine::Value(20)},
                {"startColorRed", engine::Value(0.4)},
                {"startColorGreen", engine::Value(0)},
                {"startColorBlue", engine::Value(0)},
                {"startColorAlpha", engine::Value(1)},
                {"blendFuncSource", engine::Value(c.source)},
                {"blendFuncDestination", engine::Value(c.destination)},
            });
            system->setTexture(white);
            system->setPosition(80, 60);
            root->addChild(system);
            // At 1000 particles a second this step has time for about 16, but maxParticles holds
            // each system to one. The lifespan of 10 seconds keeps it alive for the frame, so
            // exactly two particles overlap.
            system->update(1.0f / 60.0f);
            ASSERT_EQ(system->getParticleCount(), 1);
        }
        const engine::Image frame = drawFrame(root);
        EXPECT_TRUE(colorNear(pixelUnder(frame, Vec2(80, 60)), Color4B(c.expectedRed, 0, 0, 255), 3,
                              false));
        // A particle of size 20 reaches 10 points from its centre, up to y = 70, so y = 75 stays
        // black.
        EXPECT_TRUE(colorNear(pixelUnder(frame, Vec2(80, 75)), sdltest::kBlack, 2, false));
    }
}

TEST_F(WidgetsOnSdlTest, ALabelShowsItsTextInItsColourInsideItsBox) {
    const char* font = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    if (!std::filesystem::exists(font)) {
        GTEST_SKIP() << "the font " << font << " is missing (install the package fonts-quicksand)";
    }
    engine::Platform::setFontRasterizer(&engine::SdlFontRasterizer::shared());
    engine::Node* root = engine::Node::create();
    engine::Label* label = engine::Label::createWithTTF("Hi!", font, 40);
    label->setColor(engine::Color3B(255, 128, 0));
    label->setPosition(80, 60);
    root->addChild(label);
    const engine::Image frame = drawFrame(root);
    // The rasterizer is a platform-wide setting that would outlast this test, so it is cleared
    // once the frame is drawn.
    engine::Platform::setFontRasterizer(nullptr);
    sdltest::saveArtifact(frame, "widgets-label");

    // The label's parent sits untransformed at the origin, so this box is in the same points as
    // the frame's pixels.
    const Rect box = label->getBoundingBox();
    int inked = 0;
    int outside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B pixel = sdltest::pixelAt(frame, x, y);
            if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) {
                continue;
            }
            // Tests the centre of the pixel, with y turned to point up: row 0 of 120 becomes
            // 119.5.
            const Vec2 point(static_cast<float>(x) + 0.5f,
                             static_cast<float>(frame.height - 1 - y) + 0.5f);
            if (!box.containsPoint(point)) {
                ++outside;
            }
            // Tinted text over black: orange scaled by the coverage.
            EXPECT_NEAR(pixel.g * 2, pixel.r, 4);
            EXPECT_EQ(pixel.b, 0);
            // Only pixels with almost full coverage count; the blended rims of the glyphs stay
            // below this red value.
            inked += pixel.r > 250 ? 1 : 0;
        }
    }
    // An empty frame would pass every check in the loop and the outside count, so this one proves
    // that text was drawn.
    EXPECT_GT(inked, 50) << "fully covered pixels show the label's colour";
    EXPECT_EQ(outside, 0);
}

}  // namespace
