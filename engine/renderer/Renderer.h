#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/RedrawFlag.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/BlendMode.h"
#include "engine/renderer/SolidRect.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

class RenderTarget;

// The four corners of a node-space rectangle in world space: bottom left, bottom right,
// top right, top left.
std::array<Vec2, 4> worldCorners(const Rect& rect, const AffineTransform& transform);

// Where scene drawing goes: a window, an offscreen target, or a recorder in tests.
//
// A frame is `beginFrame`, any number of draws, `endFrame`. Opacity groups fade whole
// subtrees: while groups are pushed, every draw's opacity is multiplied by their factors.
// Clips limit draws to an axis-aligned rectangle of world space; nested clips intersect, and
// every output (the window, each pushed render target) has clips of its own.
class Renderer {
public:
    // Releases the renderer's resources.
    virtual ~Renderer();

    // Starts a frame (clears the target).
    virtual void beginFrame() = 0;
    // Ends the frame (presents it).
    virtual void endFrame() = 0;

    // Draws one textured quad.
    virtual void drawTexturedQuad(const TexturedQuad& quad) = 0;
    // Draws one solid rectangle.
    virtual void drawSolidRect(const SolidRect& rect) = 0;

    // Sets the colour the next frame is cleared to (black by default).
    virtual void setClearColor(const Color4F& color) {
        _clearColor = color;
        RedrawFlag::raise();
    }
    // The colour frames are cleared to.
    const Color4F& getClearColor() const { return _clearColor; }

    // Redirects the following draws into an offscreen target until `popRenderTarget`;
    // returns false when the renderer has no offscreen targets (the base has none).
    virtual bool pushRenderTarget(RenderTarget* target);
    // Ends the innermost `pushRenderTarget` that succeeded.
    virtual void popRenderTarget();

    // Multiplies the opacity of the following draws by `opacity` / 255 until `popOpacity`.
    void pushOpacity(std::uint8_t opacity);
    // Ends the innermost `pushOpacity`.
    void popOpacity();
    // The product of the pushed opacities, 255 with none pushed.
    std::uint8_t getGroupOpacity() const { return _groupOpacity; }

    // Limits the following draws to `rect` (world space: design points on the window, the
    // target's own points inside a render target) intersected with the clip in force, until
    // the matching `popClip`. Clips belong to the output they were pushed on: a render target
    // pushed later starts unclipped, and popping it brings the enclosing clip back. Returns
    // whether anything is left to draw into (false for an empty intersection, an empty or a
    // non-finite rectangle); the clip is pushed either way and must be popped.
    bool pushClip(const Rect& rect);
    // Ends the innermost `pushClip` of the current output (one without a push logs).
    void popClip();
    // Whether a clip is in force on the current output.
    bool isClipping() const { return !_clipScopes.back().empty(); }
    // The clip in force on the current output (world space); Rect::ZERO when there is none.
    Rect getClipRect() const;

protected:
    // Called after every `pushClip` (with the rectangle asked for) and `popClip` (with null),
    // once the clip in force has changed; back ends apply the new clip here.
    virtual void clipChanged(const Rect* pushed) { (void)pushed; }
    // Back ends with render targets call this when a target is pushed: it starts unclipped.
    void pushClipScope();
    // ... and this when the target is popped: the enclosing output's clips are in force again.
    void popClipScope();
    // Forgets every clip and render-target scope (for the start of a frame); returns how many
    // clips were still pushed.
    std::size_t resetClips();

    // A colour's alpha multiplied by the current group opacity.
    Color4B applyGroupOpacity(const Color4B& color) const;

private:
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::uint8_t> _opacityStack;
    std::uint8_t _groupOpacity = 255;
    // One stack of clips in force per output, the window's first; each entry is already
    // intersected with the one below it.
    std::vector<std::vector<Rect>> _clipScopes{1};
};

}  // namespace engine
