#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/renderer/RenderTarget.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A node that owns an offscreen texture, draws node trees into it and shows it through a
// sprite child.
//
// Between `begin` (or `beginWithClear`) and `end`, everything drawn through the director's
// renderer goes into the texture: call `visit` on the nodes to draw (with the identity as the
// parent transform, so that a node at (x, y) lands at (x, y) of the texture, y up).
// The node's content size is the texture's size in points, anchored in the middle; the sprite
// fills it. On a renderer without offscreen targets `begin` logs and returns false, `end` does
// nothing and the texture stays transparent.
class RenderTexture : public Node {
public:
    // A render texture of `width` × `height` points (autoreleased), or null for an empty size.
    static RenderTexture* create(int width, int height);

    // Sets the node up; false for an empty size.
    bool initWithSize(int width, int height);

    // Starts drawing into the texture, keeping what it holds; false when the renderer cannot.
    bool begin();
    // Starts drawing into the texture after filling it with the colour (components 0 to 1).
    bool beginWithClear(float r, float g, float b, float a);
    // Ends drawing into the texture (after a `begin` that succeeded).
    void end();
    // Fills the texture with the colour (components 0 to 1), replacing colour and alpha.
    void clear(float r, float g, float b, float a);

    // The sprite showing the texture (a child of this node).
    Sprite* getSprite() const { return _sprite.get(); }
    // The texture drawn into.
    Texture2D* getTexture() const { return _texture.get(); }
    // The target the renderer draws into between `begin` and `end`.
    RenderTarget* getRenderTarget() const { return _target.get(); }

    // The texture's pixels read back (RGBA, rows from the top), or an empty image (with a log
    // line) when the renderer cannot read them.
    Image newImage();

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<RenderTarget> _target;
    RefPtr<Sprite> _sprite;
    bool _drawing = false;
};

}  // namespace engine
