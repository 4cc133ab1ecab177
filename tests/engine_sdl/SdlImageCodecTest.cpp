/*
 * Checks the decoding and saving of pictures against SDL and SDL_image used directly, so that a
 * mistake shared by the codec's two directions cannot hide. One small pattern is the reference: it
 * is written by SDL and decoded by the codec, then saved by the codec and read back both ways.
 * JPEG, being lossy, is compared within a margin. The remaining tests cover failures, which must
 * give a reason, and decoding on several threads through the one shared codec.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FilesTestSupport.h"
#include "engine/platform/Image.h"
#include "engine/platform/sdl/SdlImageCodec.h"

namespace {

using engine::Image;
using engine::SdlImageCodec;

// An aggregate, so that the tables below can be written as plain braces. The defaulted comparison
// covers all four channels, which makes EXPECT_EQ check alpha as strictly as colour.
struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A 3 x 2 picture whose pixels all differ, with several levels of alpha.
const Rgba kPattern[2][3] = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
    {{10, 20, 30, 40}, {200, 150, 100, 255}, {1, 2, 3, 254}},
};

// offsetOf gives the index of the pixel's first byte; the channels follow it in the order r, g, b,
// a. The coordinates are not checked here, so they must lie inside the image.
Rgba pixelAt(const Image& image, int x, int y) {
    const std::size_t at = image.offsetOf(x, y);
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// The iterator pair picks the vector's range constructor, which turns each char into an unsigned
// byte. Zero bytes inside the file survive, since the length comes from the string and not from a
// terminator.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    const std::string text = files_test::readFile(path);
    return {text.begin(), text.end()};
}

// Writes the pattern with SDL alone (colours mapped by SDL for a format whose byte order
// differs from ours), so that decoding is checked against SDL rather than against savePng.
std::string writePatternWithSdl(const std::string& path) {
    // ARGB8888 describes a packed 32-bit value, so the pixels are written as whole integers made
    // by SDL_MapRGBA, whatever the byte order of the machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return SDL_GetError();
    }
    // The pitch is the length of a row in bytes and may exceed the 12 that three pixels need, so
    // the step to row y is made on a byte pointer before the cast to 32-bit pixels.
    for (int y = 0; y < 2; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            const Rgba& c = kPattern[y][x];
            row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        }
    }
    // The result is kept so that the surface is freed on success and on failure alike. An empty
    // string means success, which lets callers compare with "" and see SDL's message when it
    // differs.
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return result == 0 ? "" : IMG_GetError();
}

// The same pattern as an engine image, filled without the codec: the input for savePng and the
// expected pixels after a round trip.
Image patternImage() {
    Image image = Image::blank(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rgba& c = kPattern[y][x];
            const std::size_t at = image.offsetOf(x, y);
            image.pixels[at] = c.r;
            image.pixels[at + 1] = c.g;
            image.pixels[at + 2] = c.b;
            image.pixels[at + 3] = c.a;
        }
    }
    return image;
}

class SdlImageCodecTest : public ::testing::Test {
protected:
    files_test::TempDir dir;
    SdlImageCodec& codec = SdlImageCodec::shared();
};

// The pattern tells straight alpha from premultiplied: pixel (1, 0) must keep green 255 at alpha
// 128, where premultiplying would give 128, and pixel (2, 0) must keep blue 255 at alpha 0. Since
// the two rows differ, a picture decoded upside down fails as well.
TEST_F(SdlImageCodecTest, DecodesPngAsStraightRgbaRowsFromTheTop) {
    ASSERT_EQ(writePatternWithSdl(dir / "pattern.png"), "");
    Image image;
    std::string error;
    ASSERT_TRUE(codec.decode(bytesOf(dir / "pattern.png"), image, error)) << error;
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    ASSERT_TRUE(image.isValid());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixelAt(image, x, y), kPattern[y][x]) << x << "," << y;
        }
    }
}

TEST_F(SdlImageCodecTest, SavesPngThatSdlReadsBackExactly) {
    std::string error;
    ASSERT_TRUE(codec.savePng(patternImage(), dir / "saved.png", error)) << error;
    SDL_Surface* loaded = IMG_Load((dir / "saved.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load chooses the surface format from the file, so the pixels are converted to a known
    // 32-bit layout before they are read as integers. The conversion makes a new surface, which is
    // why the loaded one can be freed at once.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 3);
    ASSERT_EQ(surface->h, 2);
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            Rgba c{};
            SDL_GetRGBA(row[x], surface->format, &c.r, &c.g, &c.b, &c.a);
            EXPECT_EQ(c, kPattern[y][x]) << x << "," << y;
        }
    }
    SDL_FreeSurface(surface);

    Image again;
    ASSERT_TRUE(codec.decode(bytesOf(dir / "saved.png"), again, error)) << error;
    EXPECT_EQ(again.pixels, patternImage().pixels);
}

TEST_F(SdlImageCodecTest, DecodesJpegOpaqueWithItsColours) {
    // Top half orange, bottom half dark blue: lossy, so compare within a margin.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_Rect top{0, 0, 16, 8};
    SDL_Rect bottom{0, 8, 16, 8};
    SDL_FillRect(surface, &top, SDL_MapRGB(surface->format, 230, 120, 20));
    SDL_FillRect(surface, &bottom, SDL_MapRGB(surface->format, 10, 20, 90));
    const int saved = IMG_SaveJPG(surface, (dir / "two.jpg").c_str(), 95);
    SDL_FreeSurface(surface);
    ASSERT_EQ(saved, 0) << IMG_GetError();

    Image image;
    std::string error;
    ASSERT_TRUE(codec.decode(bytesOf(dir / "two.jpg"), image, error)) << error;
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    // Each colour channel may be off by up to 12 either way, but alpha must be exactly 255.
    auto near = [](Rgba got, Rgba want) {
        auto close = [](int a, int b) { return a - b <= 12 && b - a <= 12; };
        return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && got.a == 255;
    };
    // Both points lie well away from the colour edge between rows 7 and 8, where JPEG compression
    // blurs the most.
    EXPECT_TRUE(near(pixelAt(image, 4, 2), {230, 120, 20, 255}));
    EXPECT_TRUE(near(pixelAt(image, 12, 13), {10, 20, 90, 255}));
}

TEST_F(SdlImageCodecTest, RefusesBytesThatAreNoPicture) {
    std::string error;
    ASSERT_TRUE(codec.savePng(patternImage(), dir / "good.png", error)) << error;
    const std::vector<std::uint8_t> good = bytesOf(dir / "good.png");
    ASSERT_GT(good.size(), 40u);

    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so damage from byte 33 on
    // leaves the size readable and spoils what follows. XOR with a non-zero value changes every
    // byte it touches; the length check above ensures that there are some.
    std::vector<std::uint8_t> corrupt = good;
    for (std::size_t i = 33; i < corrupt.size(); ++i) {
        corrupt[i] = static_cast<std::uint8_t>(corrupt[i] ^ 0x5a);
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"corrupt after the header", corrupt},
    };
    // A failed decode must leave its output alone: the image starts as 1 x 1 and must still be 1
    // wide. The error is cleared for each case, so a message left by the previous one cannot pass
    // for a new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image untouched = Image::blank(1, 1);
        error.clear();
        EXPECT_FALSE(codec.decode(c.bytes, untouched, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(untouched.width, 1);
    }
    // SDL_image's own explanation comes through.
    Image image;
    codec.decode({'h', 'e', 'l', 'l', 'o'}, image, error);
    // The first letter is left out so that the match does not depend on its case.
    EXPECT_NE(error.find("nsupported"), std::string::npos) << error;
}

TEST_F(SdlImageCodecTest, SavingFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(codec.savePng(Image{}, dir / "empty.png", error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // The folders in this path are not created, so the file cannot be opened; the message must
    // name the path that failed.
    const std::string unwritable = dir / "no/such/folder/out.png";
    EXPECT_FALSE(codec.savePng(patternImage(), unwritable, error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

TEST_F(SdlImageCodecTest, DecodesFromSeveralThreadsAtOnce) {
    std::string error;
    ASSERT_TRUE(codec.savePng(patternImage(), dir / "shared.png", error)) << error;
    const std::vector<std::uint8_t> bytes = bytesOf(dir / "shared.png");
    const std::vector<std::uint8_t> expected = patternImage().pixels;
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    // One counter per thread: each thread writes only its own element, so no lock is needed. The
    // encoded bytes and the expected pixels are shared but only read.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run; the
        // rest is captured by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t]() {
            for (int round = 0; round < kRounds; ++round) {
                Image image;
                std::string threadError;
                if (!codec.decode(bytes, image, threadError) || image.pixels != expected) {
                    ++wrong[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    // The joins must come before the counters are read, and before the locals that the threads
    // refer to go away.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

}  // namespace
