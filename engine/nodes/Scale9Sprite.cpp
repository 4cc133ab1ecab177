#include "engine/nodes/Scale9Sprite.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createWithSpriteFrame(nullptr); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& /*name*/,
                                                      const Rect& /*capInsets*/) {
    return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& /*file*/, const Rect& /*capInsets*/) {
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* /*texture*/, const Rect& /*capInsets*/) {
    return nullptr;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _frame = frame;
    _capInsets = capInsets;
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) { _frame = frame; }
void Scale9Sprite::setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }
void Scale9Sprite::setContentSize(const Size& size) {
    _sizeSet = true;
    Node::setContentSize(size);
}
std::vector<TexturedQuad> Scale9Sprite::pieces() const { return {}; }
void Scale9Sprite::draw(Renderer* /*renderer*/, const AffineTransform& /*transform*/,
                        std::uint32_t /*flags*/) {}

}  // namespace engine
