/*
 * Shows one region of a texture as a single quad. The factories find or check their source, then
 * set the sprite up through initWithTexture or initWithSpriteFrame. Texture, region, rotation flag
 * and trim offset are shared state: setTexture, setTextureRect and setSpriteFrame rewrite them,
 * while getQuadRect and draw read them. The setters here raise the redraw flag when they change
 * what is shown.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

// The empty rectangle matters later: the first setTexture with a real texture sees it and takes
// the whole texture as the region.
Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(nullptr, Rect::ZERO, false)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        log("Sprite: cannot create a sprite from a null texture");
        return nullptr;
    }
    // The rectangle is built from the size in points, not pixels, because regions are kept in
    // points.
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        log("Sprite: cannot create a sprite from a null texture");
        return nullptr;
    }
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect, rotated)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        log("Sprite: cannot create a sprite from the picture \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("Sprite: cannot create a sprite from the sprite frame \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _texture = texture;
    // Passing the region's own size as the untrimmed size makes the content box fit the region
    // exactly, with no trim offset.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Sprite: cannot create a sprite from a null sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) {
        return false;
    }
    // This has to come after initWithTexture, whose setTextureRect call clears the frame and the
    // offset and sizes the node to the trimmed region. Setting the frame last restores all three.
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    RedrawFlag::raise();
    _texture = texture;
    // Only an empty region is replaced: with a 64 x 32 point texture it becomes (0, 0, 64, 32). A
    // region that is already set stays, so textures with the same layout can be swapped.
    if (texture != nullptr && _rect.size == Size::ZERO) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    RedrawFlag::raise();
    // A region set directly no longer belongs to a frame, so the frame and its offset are dropped;
    // the texture stays as it is.
    _spriteFrame.reset();
    _rect = rect;
    _rectRotated = rotated;
    _offset = Vec2::ZERO;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Sprite: ignoring a null sprite frame");
        return;
    }
    // Holds the new frame for the whole method, since replacing the old frame or texture may
    // release what else kept it alive.
    RefPtr<SpriteFrame> keep(frame);
    RedrawFlag::raise();
    _spriteFrame = frame;
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rectRotated = frame->isRotated();
    _offset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
}

// Compares values rather than frame pointers, so a different frame object with the same texture,
// region, rotation and offset also counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _offset;
}

void Sprite::setFlippedX(bool flipped) {
    _flippedX = flipped;
    RedrawFlag::raise();
}

void Sprite::setFlippedY(bool flipped) {
    _flippedY = flipped;
    RedrawFlag::raise();
}

// Centres the trimmed part in the content box and shifts it by the offset. With content 100 wide,
// a trimmed width of 60 and an offset of 5, x is 20 + 5 = 25; flipped, it is 100 - 25 - 60 = 15,
// the same distance from the other edge. The rotation flag plays no part, so the region's width
// and height are taken as those of the upright image.
Rect Sprite::getQuadRect() const {
    const Size& content = getContentSize();
    const Size& trimmed = _rect.size;
    float x = (content.width - trimmed.width) / 2.0f + _offset.x;
    float y = (content.height - trimmed.height) / 2.0f + _offset.y;
    // Mirroring the image mirrors where the trimmed part sits inside the box too.
    if (_flippedX) {
        x = content.width - x - trimmed.width;
    }
    if (_flippedY) {
        y = content.height - y - trimmed.height;
    }
    return Rect(x, y, trimmed.width, trimmed.height);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t /*flags*/) {
    if (!_texture || renderer == nullptr) {
        return;
    }
    TexturedQuad quad;
    quad.texture = _texture.get();
    quad.textureRect = _rect;
    quad.textureRotated = _rectRotated;
    quad.flippedX = _flippedX;
    quad.flippedY = _flippedY;
    quad.quad = getQuadRect();
    quad.transform = transform;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.blend = _blend;
    renderer->drawTexturedQuad(quad);
}

}  // namespace engine
