#pragma once

#include <string>

#include "engine/math/Color.h"

namespace plugins {

// The look of the in-game message boxes: a plain panel with a title, a message and one or two
// buttons in one TrueType font. The defaults match the game's interface (its UI font, chocolate
// text on cream, a cherry "yes" and a cocoa "no"); the application may pass its own.
struct MessageBoxStyle {
    // The TrueType file, resolved through FileUtils.
    std::string fontFile = "fonts/happy_sans.ttf";
    float titleFontSize = 40.0f;
    float messageFontSize = 28.0f;
    float buttonFontSize = 30.0f;
    // The panel's width in design points; its height follows the texts.
    float width = 600.0f;
    engine::Color4B panelColor{255, 246, 232, 255};
    engine::Color3B titleColor{74, 44, 29};
    engine::Color3B messageColor{74, 44, 29};
    engine::Color4B positiveButtonColor{226, 76, 112, 255};
    engine::Color4B negativeButtonColor{150, 111, 86, 255};
    engine::Color3B buttonTextColor{255, 255, 255};
};

}  // namespace plugins
