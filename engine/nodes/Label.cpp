#include "engine/nodes/Label.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, h, v)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = h;
    _vAlignment = v;
    updateTexture();
    return true;
}

void Label::setString(const std::string& text) { _text = text; }
void Label::setFontFile(const std::string& fontFile) { _fontFile = fontFile; }
void Label::setFontSize(float fontSize) { _fontSize = fontSize; }
void Label::setDimensions(const Size& dimensions) { _dimensions = dimensions; }
void Label::setHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
void Label::setVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }
void Label::updateTexture() {}
Rect Label::textRect() const { return Rect(Vec2::ZERO, _textSize); }
void Label::draw(Renderer* /*renderer*/, const AffineTransform& /*transform*/,
                 std::uint32_t /*flags*/) {}

}  // namespace engine
