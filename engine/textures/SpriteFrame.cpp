/*
 * Builds frames in two steps, allocation and then initWithTexture, and hands them out
 * autoreleased. The short create and clone both go through the full create, so the same checks
 * apply to every frame made here. The original size is kept at least as large as the trimmed one,
 * which getTrimmedOrigin relies on for margins that are not negative.
 */
#include "engine/textures/SpriteFrame.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        // The failed frame was not autoreleased yet, so it is deleted directly.
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    if (texture == nullptr) {
        log("SpriteFrame: cannot make a frame without a texture");
        return false;
    }
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    if (originalSize.width < rect.size.width || originalSize.height < rect.size.height) {
        log("SpriteFrame: original size %g x %g is smaller than the trimmed %g x %g; widening",
            originalSize.width, originalSize.height, rect.size.width, rect.size.height);
        // Each axis widens on its own: an original of 10 x 50 around a trimmed 20 x 30 becomes 20
        // x 50.
        _originalSize = Size(std::max(originalSize.width, rect.size.width),
                             std::max(originalSize.height, rect.size.height));
    }
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return create(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

Vec2 SpriteFrame::getTrimmedOrigin() const {
    // Half the spare space centres the trimmed part and the offset then shifts it: widths 100 and
    // 60 with offset 5 give 20 + 5 = 25.
    return Vec2((_originalSize.width - _rect.size.width) / 2.0f + _offset.x,
                (_originalSize.height - _rect.size.height) / 2.0f + _offset.y);
}

}  // namespace engine
