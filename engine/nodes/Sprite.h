#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RedrawFlag.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A node that shows a region of a texture (one textured quad), tinted by its colour.
//
// The content size is the untrimmed size of the region; a trimmed region is drawn at its
// place inside that box, so trimming never moves the visible image.
class Sprite : public Node {
public:
    // A sprite without a texture (draws nothing) (autoreleased).
    static Sprite* create();
    // A sprite showing the whole texture (autoreleased), or null without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    // A sprite showing `rect` (points) of the texture (autoreleased), or null without a texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    // A sprite showing a sprite frame (autoreleased), or null without a frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite showing the whole picture file `file`, loaded through the texture cache
    // (autoreleased), or null and a log line when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // A sprite showing the frame stored under `name` in the sprite-frame cache
    // (autoreleased), or null and a log line when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Sets the sprite up to show `rect` of `texture` (a null texture shows nothing).
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    // Sets the sprite up to show a frame; false without one.
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Sets the texture, keeping the current rectangle (an empty one becomes the whole texture).
    void setTexture(Texture2D* texture);
    // The texture, or null.
    Texture2D* getTexture() const { return _texture.get(); }

    // Shows `rect` (points) of the texture, untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    // Shows `rect` of the texture as the trimmed part of an image of `untrimmedSize`, centred.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The region of the texture shown, in points.
    const Rect& getTextureRect() const { return _rect; }
    // Whether the region is stored turned 90° clockwise in the texture.
    bool isTextureRectRotated() const { return _rectRotated; }

    // Shows a frame: its texture, region, rotation and trimming; null logs and is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // The frame last set, or null when the sprite shows a texture rectangle set directly.
    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    // Whether the sprite shows exactly this frame's texture and region.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Mirrors the image left to right.
    void setFlippedX(bool flipped);
    // Whether the image is mirrored left to right.
    bool isFlippedX() const { return _flippedX; }
    // Mirrors the image top to bottom.
    void setFlippedY(bool flipped);
    // Whether the image is mirrored top to bottom.
    bool isFlippedY() const { return _flippedY; }

    // Sets how the sprite is blended (premultiplied alpha by default).
    void setBlendMode(BlendMode mode) {
        _blend = mode;
        RedrawFlag::raise();
    }
    // How the sprite is blended.
    BlendMode getBlendMode() const { return _blend; }

    // The rectangle of node space the quad covers (the trimmed part inside the content box).
    Rect getQuadRect() const;

    // Draws the quad with the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _spriteFrame;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offset;  ///< trimmed centre minus untrimmed centre
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
