#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlRendererTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/textures/Texture2D.h"

namespace {

using engine::Image;
using engine::Sprite;
using engine::Texture2D;

// Textures that drop their pixels after upload, drawn through the SDL renderer: the picture
// must stay the same when the renderer holds the only copy and when a renderer has to make
// its copy again.
class SdlTextureReleaseTest : public sdltest::SdlRendererTest {
protected:
    // A 40 x 20 quadrants texture whose source counts its calls and fails once `failing` is set.
    Texture2D* releasingQuadrants() {
        Texture2D* made = texture("quadrants.png", sdltest::quadrants(40, 20));
        made->setReleaseImageAfterUpload([this](Image& image, std::string& error) {
            ++sourceCalls;
            if (failing) {
                error = "the file is gone";
                return false;
            }
            image = sdltest::quadrants(40, 20);
            return true;
        });
        return made;
    }

    // Whether the frame shows the quadrants picture centred at (80, 60).
    static bool showsQuadrants(const Image& frame) {
        return sdltest::colorNear(sdltest::pixelAt(frame, 61, 51), sdltest::kRed) &&
               sdltest::colorNear(sdltest::pixelAt(frame, 98, 51), sdltest::kGreen) &&
               sdltest::colorNear(sdltest::pixelAt(frame, 61, 68), sdltest::kBlue) &&
               sdltest::colorNear(sdltest::pixelAt(frame, 98, 68), sdltest::kWhite);
    }

    Sprite* centred(Texture2D* shown) {
        Sprite* sprite = Sprite::createWithTexture(shown);
        sprite->setPosition(80, 60);
        return sprite;
    }

    // Replaces the renderer, as after a lost device: the new one has no uploaded copies.
    void replaceRenderer() {
        renderer = std::make_unique<engine::SdlRenderer>(sdl());
        director()->setRenderer(renderer.get());
    }

    int sourceCalls = 0;
    bool failing = false;
};

TEST_F(SdlTextureReleaseTest, TheRendererHoldsTheOnlyCopyAndANewRendererMakesItsOwnAgain) {
    Texture2D* picture = releasingQuadrants();
    Sprite* sprite = centred(picture);

    EXPECT_TRUE(showsQuadrants(drawFrame(sprite)));
    EXPECT_EQ(picture->getImage(), nullptr) << "the pixels stay in memory after the upload";
    EXPECT_TRUE(showsQuadrants(drawFrame(sprite)));
    EXPECT_EQ(sourceCalls, 0) << "an uploaded picture was made again";

    replaceRenderer();
    EXPECT_TRUE(showsQuadrants(drawFrame(sprite)));
    EXPECT_EQ(sourceCalls, 1);
    EXPECT_EQ(picture->getImage(), nullptr) << "the pixels made again stay in memory";
}

TEST_F(SdlTextureReleaseTest, ASourceThatFailsIsLoggedAndDrawsNothing) {
    Texture2D* picture = releasingQuadrants();
    Sprite* sprite = centred(picture);
    ASSERT_TRUE(showsQuadrants(drawFrame(sprite)));

    failing = true;
    replaceRenderer();
    const Image frame = drawFrame(sprite);
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(frame, 61, 51), sdltest::kBlack));
    EXPECT_TRUE(logged("cannot make the pixels of \"quadrants.png\" again: the file is gone"));
    EXPECT_TRUE(logged("\"quadrants.png\" has no pixels to draw"));

    // Once the source works again, so does the picture.
    failing = false;
    picture->setBackendHandle(nullptr);
    EXPECT_TRUE(showsQuadrants(drawFrame(sprite)));
}

TEST_F(SdlTextureReleaseTest, PicturesWithoutASourceKeepTheirPixels) {
    // Labels and pictures made in memory are read again after they are drawn.
    Texture2D* picture = texture("made", sdltest::quadrants(40, 20));
    ASSERT_TRUE(showsQuadrants(drawFrame(centred(picture))));
    ASSERT_NE(picture->getImage(), nullptr);
    EXPECT_EQ(picture->getImage()->pixels, sdltest::quadrants(40, 20).pixels);
}

TEST_F(SdlTextureReleaseTest, NewPixelsSetAfterTheReleaseAreKeptAndDrawn) {
    Texture2D* picture = releasingQuadrants();
    Sprite* sprite = centred(picture);
    ASSERT_TRUE(showsQuadrants(drawFrame(sprite)));

    const Image white = sdltest::makeImage(40, 20, [](int, int) { return sdltest::kWhite; });
    ASSERT_TRUE(picture->setImage(white));
    EXPECT_TRUE(sdltest::colorNear(sdltest::pixelAt(drawFrame(sprite), 61, 51), sdltest::kWhite));
    EXPECT_FALSE(picture->releasesImageAfterUpload());
    ASSERT_NE(picture->getImage(), nullptr) << "pixels no source can make were dropped";
    EXPECT_EQ(picture->getImage()->pixels, white.pixels);
}

}  // namespace
