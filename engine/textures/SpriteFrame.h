#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A region of a texture that a sprite shows, as packed in a sprite sheet.
//
// Sheets trim the transparent border of each image: `getRect` is the trimmed part as it
// appears on screen, `getOriginalSize` the size of the untrimmed image, and `getOffset` how
// far the centre of the trimmed part lies from the centre of the untrimmed image (y up).
// A rotated frame is stored in the texture turned 90° clockwise: its region there starts at
// `getRect().origin` with width and height swapped.
class SpriteFrame : public Ref {
public:
    // A frame showing `rect` of `texture` untrimmed (autoreleased), or null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // A trimmed, possibly rotated frame (autoreleased), or null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    // Sets the frame up; false without a texture. An original size smaller than the trimmed
    // rectangle logs and is widened to it.
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    // A copy of the frame (autoreleased).
    SpriteFrame* clone() const;

    // The texture the frame is part of.
    Texture2D* getTexture() const { return _texture.get(); }
    // The trimmed region in the texture, in points (its size as shown on screen).
    const Rect& getRect() const { return _rect; }
    // Whether the region is stored turned 90° clockwise in the texture.
    bool isRotated() const { return _rotated; }
    // The size of the trimmed part, as shown on screen.
    const Size& getTrimmedSize() const { return _rect.size; }
    // The offset of the trimmed part's centre from the untrimmed image's centre.
    const Vec2& getOffset() const { return _offset; }
    // The size of the untrimmed image.
    const Size& getOriginalSize() const { return _originalSize; }
    // The bottom-left corner of the trimmed part inside the untrimmed image.
    Vec2 getTrimmedOrigin() const;

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
