/*
 * Moves pictures between memory and files by way of SDL surfaces that live only within one call.
 * `decode` reads the bytes into a surface of whatever format the file yields, converts that to
 * RGBA and copies the rows into an Image; `savePng` wraps an Image's own pixels in a surface and
 * writes it out. Both hold the same mutex for all their SDL work and clear SDL's error text first,
 * so a message does not carry an earlier call's text. A failure returns false with `error` set.
 */
#include "engine/platform/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace engine {

// SDL_PIXELFORMAT_RGBA32 is the packed format whose bytes lie in memory as R, G, B, A on any
// byte order (ABGR8888 on little-endian machines): exactly the layout of Image.
static_assert(SDL_BYTEORDER != SDL_LIL_ENDIAN || SDL_PIXELFORMAT_RGBA32 == SDL_PIXELFORMAT_ABGR8888);

namespace {

std::string sdlImageError(const char* what) {
    const char* text = IMG_GetError();
    std::string message = what;
    if (text != nullptr && text[0] != '\0') {
        message += ": ";
        message += text;
    }
    return message;
}

}  // namespace

SdlImageCodec& SdlImageCodec::shared() {
    static SdlImageCodec codec;
    return codec;
}

bool SdlImageCodec::decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "no bytes to decode";
        return false;
    }
    // SDL takes the size as an int, so a larger count would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture file too large";
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    SDL_ClearError();
    // SDL reads straight from `bytes` without copying, so the vector must stay unchanged until the
    // load is done.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        error = sdlImageError("cannot read the bytes");
        return false;
    }
    // The 1 hands `source` over: SDL_image closes it even when decoding fails, so no path below
    // closes it.
    SDL_Surface* loaded = IMG_Load_RW(source, 1);
    if (loaded == nullptr) {
        error = sdlImageError("cannot decode the picture");
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = sdlImageError("cannot convert the picture to RGBA");
        return false;
    }
    if (SDL_LockSurface(rgba) != 0) {
        error = sdlImageError("cannot read the converted picture");
        SDL_FreeSurface(rgba);
        return false;
    }
    Image image = Image::blank(rgba->w, rgba->h);
    if (!image.isValid()) {
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        error = "the picture has no pixels";
        return false;
    }
    // Rows are copied one at a time because the surface's `pitch` may exceed the pixel bytes of a
    // row: 3 pixels take 12 bytes, whatever the pitch.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4u;
    const auto* sourceRows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + image.offsetOf(0, y),
                    sourceRows + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // `out` is written only here, so a failed decode leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

bool SdlImageCodec::savePng(const Image& image, const std::string& path, std::string& error) {
    if (!image.isValid()) {
        error = "cannot save an invalid image (" + std::to_string(image.width) + " x " +
                std::to_string(image.height) + ")";
        return false;
    }
    // The row length is computed as an int: a width of 536870911 gives 2147483644 bytes, which
    // fits, and one pixel more would overflow.
    if (image.width > INT_MAX / 4) {
        error = "image too wide to save";
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    SDL_ClearError();
    // SDL only reads the pixels here, although the surface API takes a mutable pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = sdlImageError("cannot wrap the pixels");
        return false;
    }
    SDL_RWops* target = SDL_RWFromFile(path.c_str(), "wb");
    if (target == nullptr) {
        error = sdlImageError(("cannot open \"" + path + "\" for writing").c_str());
        SDL_FreeSurface(surface);
        return false;
    }
    // The 1 closes `target` on success and failure alike. Freeing the surface leaves the pixels
    // alone, since they belong to `image`.
    const int result = IMG_SavePNG_RW(surface, target, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = sdlImageError(("cannot write \"" + path + "\"").c_str());
        return false;
    }
    return true;
}

}  // namespace engine
