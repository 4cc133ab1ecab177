#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "engine/platform/FontRasterizer.h"

#include <SDL_ttf.h>

namespace engine {

// Renders text with SDL_ttf: white glyphs whose alpha is the coverage, one line per '\n'
// (and wrapped lines when a wrap width is given) aligned by the style's alignment.
//
// SDL_ttf is initialised on first use; each (file, pixel size) pair is opened once and kept
// open until `closeFonts` or the end of the program. Main thread only.
class SdlFontRasterizer : public FontRasterizer {
public:
    // The one rasterizer of the program.
    static SdlFontRasterizer& shared();

    // Renders `text`; false with `error` for empty text, an unreadable font or a failed render.
    bool render(const TextStyle& style, const std::string& text, Image& out,
                std::string& error) override;

    // Closes every open font (the next render opens them again).
    void closeFonts();
    // The number of fonts kept open.
    std::size_t openFontCount() const { return _fonts.size(); }

    ~SdlFontRasterizer() override;

private:
    SdlFontRasterizer() = default;
    // The open font for the file and pixel size, opening it on first use; null with `error`.
    TTF_Font* fontFor(const std::string& file, int pixelSize, std::string& error);

    bool _initialised = false;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

}  // namespace engine
