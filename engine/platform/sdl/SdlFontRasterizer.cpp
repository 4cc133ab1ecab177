/*
 * Turns a styled string into an RGBA image. render checks the text and size, gets an open font
 * from fontFor, lets SDL_ttf draw white glyphs, converts the surface to a fixed byte order and
 * copies it into an Image. Fonts stay open between calls and are shared by styles with the same
 * file and rounded size. `out` is assigned only on success.
 */
#include "engine/platform/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

SdlFontRasterizer& SdlFontRasterizer::shared() {
    static SdlFontRasterizer instance;
    return instance;
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts must be closed while SDL_ttf is still running, so this precedes TTF_Quit.
    closeFonts();
    if (_initialised) {
        TTF_Quit();
    }
}

void SdlFontRasterizer::closeFonts() {
    for (auto& entry : _fonts) {
        TTF_CloseFont(entry.second);
    }
    _fonts.clear();
}

TTF_Font* SdlFontRasterizer::fontFor(const std::string& file, int pixelSize, std::string& error) {
    if (!_initialised) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return nullptr;
        }
        _initialised = true;
    }
    const auto key = std::make_pair(file, pixelSize);
    const auto found = _fonts.find(key);
    if (found != _fonts.end()) {
        return found->second;
    }
    // SDL_ttf's sizes are points at 72 dots per inch, that is pixels.
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    // A failed open is not remembered, so a later render tries the file again.
    if (font == nullptr) {
        error = "cannot open font \"" + file + "\": " + TTF_GetError();
        return nullptr;
    }
    _fonts.emplace(key, font);
    return font;
}

bool SdlFontRasterizer::render(const TextStyle& style, const std::string& text, Image& out,
                               std::string& error) {
    if (text.empty()) {
        error = "empty text";
        return false;
    }
    // Written as a negation so that NaN is refused too.
    if (!(style.fontSize > 0.0f) || style.fontSize > 4096.0f) {
        error = "font size " + std::to_string(style.fontSize) + " is out of range";
        return false;
    }
    // 12.4 becomes 12 and shares that font; 0.3 rounds to 0 and is raised to 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TTF_Font* font = fontFor(style.fontFile, pixelSize, error);
    if (font == nullptr) {
        return false;
    }

    int align = TTF_WRAPPED_ALIGN_LEFT;
    if (style.alignment == TextHAlignment::CENTER) {
        align = TTF_WRAPPED_ALIGN_CENTER;
    } else if (style.alignment == TextHAlignment::RIGHT) {
        align = TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Alignment is stored in the font, which other styles may share, so it is set on each render;
    // otherwise the previous style's alignment would carry over.
    TTF_SetFontWrappedAlign(font, align);

    const SDL_Color white{255, 255, 255, 255};
    // The plain call does not break lines at '\n', so such text takes the wrapped path even
    // without a width. A wrap width of 0 then breaks at newlines only.
    const bool wrapped = style.wrapWidth > 0 || text.find('\n') != std::string::npos;
    SDL_Surface* rendered =
        wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                 static_cast<Uint32>(std::max(style.wrapWidth, 0)))
                : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (rendered == nullptr) {
        error = std::string("cannot render text: ") + TTF_GetError();
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        error = std::string("cannot convert the rendered text: ") + SDL_GetError();
        return false;
    }

    Image image = Image::blank(rgba->w, rgba->h);
    if (!image.isValid()) {
        SDL_FreeSurface(rgba);
        error = "the rendered text has no pixels";
        return false;
    }
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4u;
    // Copied row by row because the surface's pitch may include padding: 3 pixels use 12 bytes,
    // but a row may be longer.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + image.offsetOf(0, y),
                    source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(image);
    return true;
}

}  // namespace engine
