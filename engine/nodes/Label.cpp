/*
 * Turns a string into a text picture, derives the outline and shadow pictures from it, and places
 * them when drawn. A change to the text, font, size, dimensions or horizontal alignment goes
 * through updateTexture, which renders, then rebuilds the outline, then the shadow, and last sets
 * the content size. That order matters because each step reads the textures left by the one
 * before. Pictures are made in pixels, while sizes, paddings and rectangles are kept in points;
 * the content scale factor converts between them. Drawing makes no pictures and only queues quads.
 */
#include "engine/nodes/Label.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LabelEffects.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/Renderer.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) {
        delete label;
        return nullptr;
    }
    // Comes only after a successful init; on failure the label has no pending release yet, so it
    // is deleted directly.
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The fields are written directly and not through the setters, so the single updateTexture
    // below renders once with all of them in place.
    _text = text;
    _fontFile = fontFile;
    if (fontSize > 0.0f) {
        _fontSize = fontSize;
    } else {
        // Zero, negative and NaN sizes end here, and the label is still created with the member's
        // default of 12.
        log("Label: font size %g is not positive; using %g", static_cast<double>(fontSize),
            static_cast<double>(_fontSize));
    }
    _dimensions = dimensions;
    _hAlignment = h;
    _vAlignment = v;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        updateTexture();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile != _fontFile) {
        _fontFile = fontFile;
        updateTexture();
    }
}

void Label::setFontSize(float fontSize) {
    // Also refuses NaN.
    if (!(fontSize > 0.0f)) {
        log("Label: font size %g is not positive; keeping %g", static_cast<double>(fontSize),
            static_cast<double>(_fontSize));
        return;
    }
    if (fontSize != _fontSize) {
        _fontSize = fontSize;
        updateTexture();
    }
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        updateTexture();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        updateTexture();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    // The vertical alignment only moves the finished texture inside the box.
    _vAlignment = alignment;
    RedrawFlag::raise();
}

void Label::updateTexture() {
    const float scale = Texture2D::getContentScaleFactor();
    Image image;
    bool rendered = false;
    if (!_text.empty()) {
        FontRasterizer* rasterizer = Platform::getFontRasterizer();
        if (rasterizer == nullptr) {
            log("Label: no font rasterizer is installed; \"%s\" is not drawn", _text.c_str());
        } else {
            TextStyle style;
            const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(_fontFile);
            // When the lookup finds no path, the name goes to the rasterizer as given, which
            // leaves it to resolve the font itself.
            style.fontFile = fullPath.empty() ? _fontFile : fullPath;
            // The rasterizer works in pixels: at scale 2 a 12 point font is rendered at 24, and a
            // wrap width of 100.3 points becomes 201 after rounding.
            style.fontSize = _fontSize * scale;
            style.wrapWidth = _dimensions.width > 0.0f
                                  ? static_cast<int>(std::lround(_dimensions.width * scale))
                                  : 0;
            style.alignment = _hAlignment;
            std::string error;
            rendered = rasterizer->render(style, _text, image, error);
            // An invalid picture counts as a failure even if render returned true, so it never
            // reaches a texture and is logged below.
            if (rendered && !image.isValid()) {
                error = "the rasterizer returned an invalid picture";
                rendered = false;
            }
            if (!rendered) {
                log("Label: cannot render \"%s\" with font \"%s\" at size %g: %s", _text.c_str(),
                    _fontFile.c_str(), static_cast<double>(_fontSize), error.c_str());
            }
        }
    }

    if (rendered) {
        // An existing texture object takes the new picture in place, so a hard shadow sharing that
        // object shows it too.
        if (_texture) {
            _texture->setImage(std::move(image));
        } else {
            _texture = Texture2D::createWithImage("label:" + _fontFile, std::move(image));
        }
    } else {
        // Empty text and failed rendering both drop the old texture, so a label never goes on
        // showing its previous string.
        _texture.reset();
    }
    _textSize = _texture ? _texture->getContentSize() : Size::ZERO;
    // The outline goes first because updateShadow picks the outline texture as its source when
    // there is one.
    updateOutline();
    updateShadow();

    // Example: dimensions of 200 by 0 around a text of 150 by 40 give a content size of 200 by 40.
    // A negative side follows the text just as a zero one does.
    if (_dimensions == Size::ZERO) {
        setContentSize(_textSize);
    } else {
        // A zero side of the box follows the text.
        setContentSize(Size(_dimensions.width > 0.0f ? _dimensions.width : _textSize.width,
                            _dimensions.height > 0.0f ? _dimensions.height : _textSize.height));
    }
}

// Places the text in the content box with y pointing up, so TOP is the box height minus the text
// height. Offsets may be negative: a text 140 wide centred in a box of 100 starts at x = -20 and
// sticks out 20 on both sides.
Rect Label::textRect() const {
    const Size& box = getContentSize();
    float x = 0.0f;
    switch (_hAlignment) {
        case TextHAlignment::LEFT:
            x = 0.0f;
            break;
        case TextHAlignment::CENTER:
            x = (box.width - _textSize.width) / 2.0f;
            break;
        case TextHAlignment::RIGHT:
            x = box.width - _textSize.width;
            break;
    }
    float y = 0.0f;
    switch (_vAlignment) {
        case TextVAlignment::TOP:
            y = box.height - _textSize.height;
            break;
        case TextVAlignment::CENTER:
            y = (box.height - _textSize.height) / 2.0f;
            break;
        case TextVAlignment::BOTTOM:
            y = 0.0f;
            break;
    }
    return Rect(x, y, _textSize.width, _textSize.height);
}

// --- Effects ---------------------------------------------------------------------------------

namespace {
// Moves each edge outwards by the same amount: a 50 by 20 rectangle at (0, 0) grown by 3 becomes
// 56 by 26 at (-3, -3).
Rect grown(const Rect& rect, float by) {
    return Rect(rect.origin.x - by, rect.origin.y - by, rect.size.width + 2.0f * by,
                rect.size.height + 2.0f * by);
}

// The pixels an effect of `points` reaches at the current content scale.
float pixelsOf(float points) {
    return points * Texture2D::getContentScaleFactor();
}
}  // namespace

void Label::enableShadow(const Color4B& color, const Vec2& offset, float blurRadius) {
    // NaN already fails the comparison; isfinite is there for positive infinity.
    const float blur = blurRadius > 0.0f && std::isfinite(blurRadius) ? blurRadius : 0.0f;
    // Colour and offset are applied in draw, so only a new blur, or a shadow that was off, needs a
    // new picture.
    const bool remake = !_shadowEnabled || blur != _shadowBlur;
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blur;
    if (remake) {
        updateShadow();
    }
    RedrawFlag::raise();
}

void Label::disableShadow() {
    _shadowEnabled = false;
    // With the flag cleared, this only drops the label's reference to the shadow picture; a
    // texture shared with the text or outline stays in use there.
    updateShadow();
    RedrawFlag::raise();
}

void Label::enableOutline(const Color4B& color, float width) {
    // Written as a negated comparison so that NaN is refused as well. The stored width and colour
    // keep their earlier values.
    if (!(width > 0.0f) || !std::isfinite(width)) {
        log("Label: outline width %g is not positive; no outline", static_cast<double>(width));
        disableOutline();
        return;
    }
    const bool remake = !_outlineEnabled || width != _outlineWidth;
    _outlineEnabled = true;
    _outlineColor = color;
    _outlineWidth = width;
    if (remake) {
        updateOutline();
        updateShadow();  // the shadow falls from the outlined glyphs
    }
    RedrawFlag::raise();
}

void Label::disableOutline() {
    if (!_outlineEnabled) {
        return;
    }
    _outlineEnabled = false;
    updateOutline();
    // The shadow was made from the outlined glyphs and must now be made from the plain text
    // picture.
    updateShadow();
    RedrawFlag::raise();
}

void Label::updateOutline() {
    // Cleared before the early return, so that without an outline draw grows the text rectangle by
    // nothing.
    _outlinePadding = 0.0f;
    if (!_outlineEnabled || !_texture || _texture->getImage() == nullptr) {
        _outlineTexture.reset();
        return;
    }
    const float radius = pixelsOf(_outlineWidth);
    Image image = labeleffects::dilate(*_texture->getImage(), radius);
    // The padding is counted in pixels and stored in points: 4 pixels at scale 2 are 2 points.
    _outlinePadding =
        static_cast<float>(labeleffects::padding(radius)) / Texture2D::getContentScaleFactor();
    if (_outlineTexture) {
        _outlineTexture->setImage(std::move(image));
    } else {
        _outlineTexture =
            Texture2D::createWithImage("label-outline:" + _fontFile, std::move(image));
    }
}

void Label::updateShadow() {
    _shadowPadding = 0.0f;
    // Expects updateOutline to have run already, otherwise the shadow would take the shape of a
    // stale outline.
    Texture2D* source = _outlineTexture ? _outlineTexture.get() : _texture.get();
    if (!_shadowEnabled || source == nullptr || source->getImage() == nullptr) {
        _shadowTexture.reset();
        return;
    }
    const float radius = pixelsOf(_shadowBlur);
    if (labeleffects::padding(radius) == 0) {
        _shadowTexture = source;  // a hard shadow is the source picture itself
        return;
    }
    Image image = labeleffects::blur(*source->getImage(), radius);
    _shadowPadding =
        static_cast<float>(labeleffects::padding(radius)) / Texture2D::getContentScaleFactor();
    // After a hard shadow this may still be the text's or outline's own texture. Writing the
    // blurred picture into it would overwrite the glyphs, so a separate texture is made in that
    // case.
    if (_shadowTexture && _shadowTexture != _texture && _shadowTexture != _outlineTexture) {
        _shadowTexture->setImage(std::move(image));
    } else {
        _shadowTexture = Texture2D::createWithImage("label-shadow:" + _fontFile, std::move(image));
    }
}

void Label::drawPicture(Renderer* renderer, const AffineTransform& transform, Texture2D* texture,
                        const Rect& rect, const Color4B& color) {
    TexturedQuad quad;
    quad.texture = texture;
    quad.textureRect = Rect(Vec2::ZERO, texture->getContentSize());
    quad.quad = rect;
    quad.transform = transform;
    // The two alphas multiply and the fraction is cut off: a colour alpha of 77 at a displayed
    // opacity of 128 gives 38.
    quad.color = Color4B(
        color.r, color.g, color.b,
        static_cast<std::uint8_t>(static_cast<unsigned>(color.a) * getDisplayedOpacity() / 255u));
    renderer->drawTexturedQuad(quad);
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t /*flags*/) {
    // Without a text texture the effects are not drawn either.
    if (renderer == nullptr || !_texture) {
        return;
    }
    const Rect text = textRect();
    const Rect outline = grown(text, _outlinePadding);
    if (_shadowEnabled && _shadowTexture) {
        // The shadow picture extends beyond the one it was made from: with an outline padding of 2
        // and a shadow padding of 3 it reaches 5 points past the text on each side, before the
        // offset.
        Rect shadow = grown(_outlineTexture ? outline : text, _shadowPadding);
        shadow.origin += _shadowOffset;
        drawPicture(renderer, transform, _shadowTexture.get(), shadow, _shadowColor);
    }
    if (_outlineEnabled && _outlineTexture) {
        drawPicture(renderer, transform, _outlineTexture.get(), outline, _outlineColor);
    }
    // The alpha is a full 255 because drawPicture multiplies the displayed opacity in; passing the
    // opacity here would apply it twice.
    drawPicture(renderer, transform, _texture.get(), text, Color4B(getDisplayedColor(), 255));
}

}  // namespace engine
