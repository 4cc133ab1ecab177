/*
 * Puts text on the system clipboard through a single instance built on first use, and hands back
 * SDL's message when the copy fails.
 */
#include "engine/platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace engine {

SdlClipboard& SdlClipboard::shared() {
    static SdlClipboard instance;
    return instance;
}

bool SdlClipboard::setText(const std::string& text, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "SDL video is not started";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
