#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/BlendMode.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

// A node that stretches a picture to any size without stretching its border: the picture is
// cut into a 3 × 3 grid by the cap insets, the corners keep their size, the edges stretch in
// one direction and the centre in both.
//
// The cap insets are a rectangle in the picture's own space (points, origin at the bottom left
// of the visible picture, y up): its left and bottom edges are the widths of the left and
// bottom caps, and what lies beyond its right and top edges are the right and top caps.
// Rect::ZERO (or any rectangle that does not fit inside the picture) takes the middle third in
// each direction. When the preferred size is smaller than the two caps of a direction together,
// both caps shrink in proportion and the middle vanishes, so the pieces never overlap.
//
// A trimmed sprite frame is cut by its visible (trimmed) rectangle: the transparent border that
// trimming removed is not part of the picture. A rotated frame is cut in screen orientation and
// each piece's region is mapped back into the turned region of the texture.
class Scale9Sprite : public Node {
public:
    // An empty 9-slice sprite (draws nothing) (autoreleased).
    static Scale9Sprite* create();
    // A 9-slice sprite of a frame (autoreleased), or null without a frame.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // A 9-slice sprite of a frame of the sprite-frame cache (autoreleased), or null when missing.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);
    // A 9-slice sprite of a picture file through the texture cache (autoreleased), or null.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    // A 9-slice sprite of a whole texture (autoreleased), or null without a texture.
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect::ZERO);

    // Sets the node up with a frame (null: an empty sprite).
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Shows a frame; the preferred size stays unless it was never set (then it is the frame's).
    void setSpriteFrame(SpriteFrame* frame);
    // The frame shown, or null.
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // Sets the cap insets (see the class comment).
    void setCapInsets(const Rect& capInsets);
    // The cap insets as given.
    const Rect& getCapInsets() const { return _capInsets; }
    // Sets the size the picture is stretched to (the content size).
    void setPreferredSize(const Size& size);
    // The size the picture is stretched to.
    const Size& getPreferredSize() const { return getContentSize(); }
    // Sets the content size (the preferred size).
    void setContentSize(const Size& size) override;

    // Sets how the pieces are blended (premultiplied alpha by default).
    void setBlendMode(BlendMode mode) { _blend = mode; }
    // How the pieces are blended.
    BlendMode getBlendMode() const { return _blend; }

    // The up to nine pieces as drawn (node space, texture regions), bottom row first, left to
    // right; pieces of zero area are left out.
    std::vector<TexturedQuad> pieces() const;

    // Draws the pieces tinted by the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Scale9Sprite() = default;

private:
    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
    bool _sizeSet = false;
    BlendMode _blend = BlendMode::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
