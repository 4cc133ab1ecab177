#include "engine/platform/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

namespace engine {

SdlFontRasterizer& SdlFontRasterizer::shared() {
    static SdlFontRasterizer instance;
    return instance;
}

SdlFontRasterizer::~SdlFontRasterizer() { closeFonts(); }

void SdlFontRasterizer::closeFonts() {
    for (auto& entry : _fonts) {
        TTF_CloseFont(entry.second);
    }
    _fonts.clear();
}

TTF_Font* SdlFontRasterizer::fontFor(const std::string& /*file*/, int /*pixelSize*/,
                                     std::string& error) {
    error = "not implemented yet";
    return nullptr;
}

bool SdlFontRasterizer::render(const TextStyle& style, const std::string& /*text*/,
                               Image& /*out*/, std::string& error) {
    return fontFor(style.fontFile, static_cast<int>(style.fontSize), error) != nullptr;
}

}  // namespace engine
