#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/RedrawFlag.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/BlendMode.h"
#include "engine/renderer/TexturedQuad.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// A node that stretches a picture to any size without stretching its border: the picture is
// cut into a 3 × 3 grid by the cap insets, the corners keep their size, the edges stretch in
// one direction and the centre in both.
//
// The cap insets are the rectangle of the centre piece in the picture's own space, measured
// like a picture editor does: in points from the top-left corner of the visible picture, y
// down. The left and top caps are its x and y; the right and bottom caps are what lies beyond
// its right and bottom edges. Rect::ZERO, or a rectangle reaching outside the picture (which
// also logs), takes the middle third in each direction. When the preferred size is smaller
// than the two caps of a direction together, both caps shrink in proportion and the middle
// vanishes, so the pieces never overlap.
//
// A trimmed sprite frame is cut by its visible (trimmed) rectangle: the transparent border that
// trimming removed is not part of the picture and the offset is not used. A rotated frame is
// cut in screen orientation and each piece's region is mapped into the turned region of the
// texture (each piece is itself a rotated region, as the renderer expects of rotated quads).
class Scale9Sprite : public Node {
public:
    // An empty 9-slice sprite (draws nothing) (autoreleased).
    static Scale9Sprite* create();
    // A 9-slice sprite of a frame (autoreleased), or null without a frame.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);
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
    void setBlendMode(BlendMode mode) {
        _blend = mode;
        RedrawFlag::raise();
    }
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
