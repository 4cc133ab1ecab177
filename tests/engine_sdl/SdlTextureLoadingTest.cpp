/*
 * Writes small pictures as real PNG files, then loads them back through the texture and sprite
 * frame caches with the SDL codec. Plain loads compare the pixels byte for byte with the generated
 * picture, on both the immediate and the asynchronous path. A truncated file has to give a null
 * texture and a logged reason on either path, and a sprite sheet has to lead from its plist to the
 * right picture and trimmed geometry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlImageCodec.h"
#include "engine/textures/TexturesTestSupport.h"

namespace {

using engine::Image;
using engine::Texture2D;
using engine::Value;
using engine::ValueMap;
using files_test::LogCapture;

// Picture files written as real PNGs and loaded through the caches with the SDL codec.
class SdlTextureLoadingTest : public texturestest::TexturesTest {
protected:
    void SetUp() override {
        TexturesTest::SetUp();
        engine::Platform::setImageCodec(&engine::SdlImageCodec::shared());
    }

    // A w x h picture whose pixel (x, y) is (x, y, 7, 255 - x).
    static Image gradient(int w, int h) {
        Image image = Image::blank(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t at = image.offsetOf(x, y);
                image.pixels[at] = static_cast<std::uint8_t>(x);
                image.pixels[at + 1] = static_cast<std::uint8_t>(y);
                image.pixels[at + 2] = 7;
                image.pixels[at + 3] = static_cast<std::uint8_t>(255 - x);
            }
        }
        return image;
    }
    void writePng(const std::string& relative, const Image& image) {
        std::string error;
        files_test::writeFile(dir / relative, "");
        ASSERT_TRUE(engine::SdlImageCodec::shared().savePng(image, dir / relative, error)) << error;
    }
};

TEST_F(SdlTextureLoadingTest, LoadsPngFilesNowAndOnTheWorker) {
    writePng("now.png", gradient(5, 3));
    writePng("later.png", gradient(9, 4));

    Texture2D* now = textures()->addImage("now.png");
    ASSERT_NE(now, nullptr);
    ASSERT_NE(now->getImage(), nullptr);
    EXPECT_EQ(now->getImage()->pixels, gradient(5, 3).pixels);

    // A list rather than a single pointer, so that a callback that never ran, ran twice or
    // delivered null can be told apart. The lambda captures it by reference, so finishAsync must
    // run before it goes out of scope.
    std::vector<Texture2D*> later;
    textures()->addImageAsync("later.png", [&](Texture2D* texture) { later.push_back(texture); });
    finishAsync();
    ASSERT_EQ(later.size(), 1u);
    ASSERT_NE(later[0], nullptr);
    EXPECT_EQ(later[0], textures()->getTextureForKey("later.png"));
    ASSERT_NE(later[0]->getImage(), nullptr);
    EXPECT_EQ(later[0]->getImage()->pixels, gradient(9, 4).pixels);
}

TEST_F(SdlTextureLoadingTest, ABrokenPngNamesTheFileAndTheDecoderError) {
    writePng("whole.png", gradient(8, 8));
    const std::string bytes = files_test::readFile(dir / "whole.png");
    // Half of the bytes still begin as a PNG but end too early, so the file is found and it is the
    // decoding that fails.
    write("cut.png", bytes.substr(0, bytes.size() / 2));
    for (bool async : {false, true}) {
        SCOPED_TRACE(async);
        LogCapture log;
        Texture2D* got = nullptr;
        if (async) {
            int calls = 0;
            textures()->addImageAsync("cut.png", [&](Texture2D* texture) {
                got = texture;
                ++calls;
            });
            finishAsync();
            // A failed load still has to report back, once and with null.
            EXPECT_EQ(calls, 1);
        } else {
            got = textures()->addImage("cut.png");
        }
        EXPECT_EQ(got, nullptr);
        EXPECT_TRUE(LogCapture::contains(dir / "cut.png"));
        EXPECT_TRUE(LogCapture::contains("Error reading the PNG file"));
    }
}

TEST_F(SdlTextureLoadingTest, ASheetOnARealPictureGivesTrimmedSprites) {
    writePng("art/sheet.png", gradient(32, 32));
    const ValueMap sheet{
        {"frames", Value(ValueMap{{"candy", Value(ValueMap{{"frame", Value("{{4,2},{10,12}}")},
                                                           {"offset", Value("{1,-1}")},
                                                           {"rotated", Value(false)},
                                                           {"sourceSize", Value("{14,16}")}})}})},
        {"metadata",
         Value(ValueMap{{"format", Value(2)}, {"textureFileName", Value("sheet.png")}})}};
    ASSERT_TRUE(files->writeValueMapToFile(sheet, dir / "art/sheet.plist"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("art/sheet.plist"));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("candy");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(14, 16));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(4, 2, 10, 12));
    // The sheet names its picture as plain "sheet.png", yet the cache key carries the folder of
    // the plist.
    EXPECT_EQ(sprite->getTexture(), textures()->getTextureForKey("art/sheet.png"));
    // The trimmed piece is centred in the source size and then moved by the offset: x = (14 - 10)
    // / 2 + 1 = 3, y = (16 - 12) / 2 - 1 = 1.
    EXPECT_EQ(sprite->getQuadRect(), engine::Rect(3, 1, 10, 12));
}

}  // namespace
