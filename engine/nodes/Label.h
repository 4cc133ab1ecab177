#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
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
//
// Effects: a shadow and an outline, drawn by the label itself before the text (shadow, then
// outline, then text). Each is drawn from a picture made once from the text picture (the
// outline grown around the glyphs, the shadow blurred from the glyphs or, with an outline,
// from the outlined glyphs) and made again only when the text picture or the effect's width
// or blur changes; colours, offsets and opacity changes make nothing. Effect pictures are
// white and tinted by the effect's colour (not by the label's colour); their alpha is
// multiplied by the label's displayed opacity. They reach beyond the content size, which
// stays the text's.
class Label : public Node {
public:
    // The interface's text shadow: chocolate (#4A2C1D) at 30 %.
    static constexpr Color4B kDefaultShadowColor{74, 44, 29, 77};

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

    // --- Effects -------------------------------------------------------------------------------

    // Draws a shadow under the text: its shape in `color` (the alpha is the shadow's
    // strength), moved by `offset` (the label's own points, y up: (2, -2) lies below right),
    // softened over `blurRadius` points (0: a hard shadow). A negative or non-finite radius
    // counts as 0.
    void enableShadow(const Color4B& color = kDefaultShadowColor, const Vec2& offset = Vec2(2, -2),
                      float blurRadius = 2.0f);
    // Stops drawing the shadow and drops its picture.
    void disableShadow();
    // Whether the shadow is drawn.
    bool isShadowEnabled() const { return _shadowEnabled; }
    // The shadow's colour and strength.
    const Color4B& getShadowColor() const { return _shadowColor; }
    // How far the shadow lies from the text, in the label's points.
    const Vec2& getShadowOffset() const { return _shadowOffset; }
    // How far the shadow is softened, in points.
    float getShadowBlurRadius() const { return _shadowBlur; }

    // Draws an outline `width` points wide around the glyphs in `color`, over the shadow and
    // under the text; a width that is not positive and finite logs and turns the outline off.
    void enableOutline(const Color4B& color, float width);
    // Stops drawing the outline and drops its picture.
    void disableOutline();
    // Whether the outline is drawn.
    bool isOutlineEnabled() const { return _outlineEnabled; }
    // The outline's colour.
    const Color4B& getOutlineColor() const { return _outlineColor; }
    // The outline's width in points.
    float getOutlineWidth() const { return _outlineWidth; }

    // The picture the shadow is drawn from (the text's or the outline's own without blur), or
    // null when no shadow is drawn.
    Texture2D* getShadowTexture() const { return _shadowTexture.get(); }
    // The picture the outline is drawn from, or null when no outline is drawn.
    Texture2D* getOutlineTexture() const { return _outlineTexture.get(); }

    // Draws the shadow and the outline (when enabled) and the text texture, tinted by the
    // displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Label() = default;

private:
    // Renders the text again (a setter changed what it depends on) and updates the size.
    void updateTexture();
    // The rectangle of node space the text goes to.
    Rect textRect() const;
    // Makes the outline picture again from the text picture (or drops it).
    void updateOutline();
    // Makes the shadow picture again from the text or outline picture (or drops it).
    void updateShadow();
    // Queues one quad of `texture` over `rect` in `color` (alpha times the displayed opacity).
    void drawPicture(Renderer* renderer, const AffineTransform& transform, Texture2D* texture,
                     const Rect& rect, const Color4B& color);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12.0f;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;

    RefPtr<Texture2D> _texture;
    Size _textSize;  ///< the rendered text in points

    bool _shadowEnabled = false;
    Color4B _shadowColor = kDefaultShadowColor;
    Vec2 _shadowOffset;
    float _shadowBlur = 0.0f;
    RefPtr<Texture2D> _shadowTexture;
    float _shadowPadding = 0.0f;  ///< points the shadow picture reaches beyond its source

    bool _outlineEnabled = false;
    Color4B _outlineColor;
    float _outlineWidth = 0.0f;
    RefPtr<Texture2D> _outlineTexture;
    float _outlinePadding = 0.0f;  ///< points the outline picture reaches beyond the text
};

}  // namespace engine
