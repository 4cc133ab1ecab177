#pragma once

#include <string>

#include "engine/platform/Image.h"

namespace engine {

// Horizontal placement of lines of text inside a label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
// Vertical placement of a label's text inside its box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What a label asks the font rasterizer for.
struct TextStyle {
    std::string fontFile;   ///< a TrueType file, resolved through FileUtils by the caller
    float fontSize = 12.0f; ///< in pixels
    int wrapWidth = 0;      ///< wrap lines longer than this many pixels; 0 wraps only at '\n'
    TextHAlignment alignment = TextHAlignment::LEFT;
};

// Renders UTF-8 text with a TrueType font into a white picture whose alpha is the coverage,
// so that drawing tints it to any colour.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // Renders `text` into `out`; on failure (unreadable font, empty text) returns false and
    // sets `error`. Lines are separated by '\n'.
    virtual bool render(const TextStyle& style, const std::string& text, Image& out,
                        std::string& error) = 0;
};

}  // namespace engine
