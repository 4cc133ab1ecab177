#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The three spans of one direction: where each starts and ends in the picture and in the node.
struct Spans {
    std::array<float, 4> source;  ///< edges in the picture: 0, cap, far cap, picture length
    std::array<float, 4> target;  ///< edges in the node: 0, cap, far cap, node length
};

// Cuts one direction of `length` (picture) stretched to `size` (node) with caps `nearCap` and
// `farCap`; caps wider than the size together shrink in proportion and the middle vanishes.
Spans cut(float length, float nearCap, float farCap, float size) {
    size = std::max(size, 0.0f);
    Spans spans;
    spans.source = {0.0f, nearCap, length - farCap, length};
    const float caps = nearCap + farCap;
    if (caps <= size) {
        spans.target = {0.0f, nearCap, size - farCap, size};
    } else {
        const float nearEdge = nearCap * size / caps;
        spans.target = {0.0f, nearEdge, nearEdge, size};
    }
    return spans;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createWithSpriteFrame(nullptr);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("Scale9Sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        log("Scale9Sprite: cannot load \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
    if (texture == nullptr) {
        log("Scale9Sprite: cannot make a 9-slice sprite from a null texture");
        return nullptr;
    }
    return createWithSpriteFrame(
        SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSize())), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _capInsets = capInsets;
    if (frame != nullptr) {
        setSpriteFrame(frame);
    }
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    RedrawFlag::raise();
    _frame = frame;
    if (frame != nullptr && !_sizeSet) {
        Node::setContentSize(frame->getRect().size);
    }
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    RedrawFlag::raise();
    _capInsets = capInsets;
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) {
    _sizeSet = true;
    Node::setContentSize(size);
}

std::vector<TexturedQuad> Scale9Sprite::pieces() const {
    std::vector<TexturedQuad> result;
    if (!_frame) {
        return result;
    }
    const Rect& frameRect = _frame->getRect();
    const float width = frameRect.size.width;
    const float height = frameRect.size.height;
    if (!(width > 0.0f && height > 0.0f)) {
        return result;
    }

    // The centre piece, y down from the picture's top-left corner.
    Rect centre = _capInsets;
    const bool fits = centre.origin.x >= 0.0f && centre.origin.y >= 0.0f &&
                      centre.size.width >= 0.0f && centre.size.height >= 0.0f &&
                      centre.getMaxX() <= width && centre.getMaxY() <= height;
    if (centre == Rect::ZERO || !fits) {
        if (centre != Rect::ZERO) {
            log("Scale9Sprite: cap insets (%g, %g, %g, %g) do not fit the %g x %g picture; using "
                "the middle third",
                static_cast<double>(centre.origin.x), static_cast<double>(centre.origin.y),
                static_cast<double>(centre.size.width), static_cast<double>(centre.size.height),
                static_cast<double>(width), static_cast<double>(height));
        }
        centre = Rect(width / 3.0f, height / 3.0f, width / 3.0f, height / 3.0f);
    }

    const Size& size = getContentSize();
    const Spans columns = cut(width, centre.getMinX(), width - centre.getMaxX(), size.width);
    // Rows are cut bottom up (node space is y up): the bottom cap lies below the centre.
    const Spans rows = cut(height, height - centre.getMaxY(), centre.getMinY(), size.height);

    TexturedQuad quad;
    quad.texture = _frame->getTexture();
    quad.textureRotated = _frame->isRotated();
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.blend = _blend;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float x0 = columns.target[column];
            const float x1 = columns.target[column + 1];
            const float y0 = rows.target[row];
            const float y1 = rows.target[row + 1];
            const float u0 = columns.source[column];
            const float u1 = columns.source[column + 1];
            const float v0 = rows.source[row];  // y up from the picture's bottom
            const float v1 = rows.source[row + 1];
            if (!(x1 > x0 && y1 > y0 && u1 > u0 && v1 > v0)) {
                continue;
            }
            quad.quad = Rect(x0, y0, x1 - x0, y1 - y0);
            // Texture regions are y down from the texture's top; a rotated picture is stored
            // turned clockwise, so its columns run down the texture and its rows along it.
            if (quad.textureRotated) {
                quad.textureRect =
                    Rect(frameRect.origin.x + v0, frameRect.origin.y + u0, u1 - u0, v1 - v0);
            } else {
                quad.textureRect = Rect(frameRect.origin.x + u0, frameRect.origin.y + height - v1,
                                        u1 - u0, v1 - v0);
            }
            result.push_back(quad);
        }
    }
    return result;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform,
                        std::uint32_t /*flags*/) {
    if (renderer == nullptr) {
        return;
    }
    for (TexturedQuad& quad : pieces()) {
        quad.transform = transform;
        renderer->drawTexturedQuad(quad);
    }
}

}  // namespace engine
