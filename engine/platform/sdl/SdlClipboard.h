#pragma once

#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

// The system clipboard through SDL (SDL_SetClipboardText); needs SDL's video subsystem, which
// `SdlApplication::init` starts before installing it. Main thread only.
class SdlClipboard : public Clipboard {
public:
    // The instance the SDL back end installs into Platform.
    static SdlClipboard& shared();

    bool setText(const std::string& text, std::string& error) override;
};

}  // namespace engine
