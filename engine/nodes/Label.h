#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/nodes/Node.h"
#include "engine/platform/FontRasterizer.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A node showing one text in a TrueType font.
//
// The text is rendered white by the installed FontRasterizer into a texture as soon as a setter
// changes the text, font file, font size, dimensions or alignment, and kept until the next such
// change (setting an equal value renders nothing); the node's displayed colour
// and opacity tint it when drawn, so colour and fade changes never render text again.
//
// Without dimensions the content size is the rendered text's size. With dimensions the content
// size is the dimensions: lines wrap at their width (a height of 0 takes the text's height) and
// the text sits inside the box by the horizontal and vertical alignments (a text larger than the
// box overflows it evenly by the same rules). Empty text, or a font that cannot be rendered,
// draws nothing (the content size is then zero or the dimensions); a failure logs once per
// change of what is to be rendered. The vertical alignment only moves the finished texture
// inside the box, so changing it renders nothing. The default anchor is the middle.
class Label : public Node {
public:
    // A label (autoreleased), or null when `init` fails. `fontFile` resolves through FileUtils.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);

    // Sets the label up; false never happens today but keeps the factory pattern.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment h, TextVAlignment v);

    // Sets the text (UTF-8, '\n' separates lines).
    void setString(const std::string& text);
    // The text.
    const std::string& getString() const { return _text; }

    // Sets the TrueType file.
    void setFontFile(const std::string& fontFile);
    // The TrueType file as given.
    const std::string& getFontFile() const { return _fontFile; }
    // Sets the font size in points (a size that is not positive logs and is ignored).
    void setFontSize(float fontSize);
    // The font size in points.
    float getFontSize() const { return _fontSize; }

    // Sets the box the text is placed in (ZERO: the box is the text itself).
    void setDimensions(const Size& dimensions);
    // The box the text is placed in.
    const Size& getDimensions() const { return _dimensions; }
    // Sets the horizontal alignment of the lines inside the box.
    void setHorizontalAlignment(TextHAlignment alignment);
    // The horizontal alignment.
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    // Sets the vertical alignment of the text inside the box.
    void setVerticalAlignment(TextVAlignment alignment);
    // The vertical alignment.
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // The texture holding the rendered text, or null when there is nothing to show.
    Texture2D* getTextTexture() const { return _texture.get(); }
    // The size of the rendered text in points (zero when there is nothing to show).
    const Size& getTextSize() const { return _textSize; }

    // Draws the text texture as one quad tinted by the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Label() = default;

private:
    // Renders the text again (a setter changed what it depends on) and updates the size.
    void updateTexture();
    // The rectangle of node space the text goes to.
    Rect textRect() const;

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;

    RefPtr<Texture2D> _texture;
    Size _textSize;  ///< the rendered text in points
};

}  // namespace engine
