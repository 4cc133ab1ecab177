/*
 * Turns draw calls into records that tests can read instead of pixels. Each draw is stored with
 * its corners in world space, its colour after group opacity and the clip in force at that moment.
 * Clip changes go into a second list that notes its place among the draws. Both lists survive the
 * end of a frame and are emptied when the next one begins.
 */
#include "engine/renderer/NullRenderer.h"

#include "engine/textures/Texture2D.h"

namespace engine {

namespace {
Rect boundsOf(const std::array<Vec2, 4>& corners) {
    // Starts at a corner and not at the origin, which would otherwise be pulled into the bounds.
    Rect bounds(corners[0], Size());
    for (const Vec2& corner : corners) {
        bounds = bounds.unionWithRect(Rect(corner, Size()));
    }
    return bounds;
}
}  // namespace

void NullRenderer::beginFrame() {
    _draws.clear();
    _clipChanges.clear();
    resetClips();
}

void NullRenderer::endFrame() {
    ++_frames;
}

void NullRenderer::drawTexturedQuad(const TexturedQuad& quad) {
    if (quad.texture == nullptr) {
        return;
    }
    Draw draw;
    draw.kind = Kind::TEXTURED_QUAD;
    draw.textureName = quad.texture->getName();
    draw.textureRect = quad.textureRect;
    draw.textureRotated = quad.textureRotated;
    draw.flippedX = quad.flippedX;
    draw.flippedY = quad.flippedY;
    draw.corners = worldCorners(quad.quad, quad.transform);
    draw.bounds = boundsOf(draw.corners);
    // Group opacity goes in before the split, because the Color3B keeps no alpha.
    const Color4B color = applyGroupOpacity(quad.color);
    draw.color = Color3B(color);
    draw.opacity = color.a;
    draw.blend = quad.blend;
    recordClip(draw);
    _draws.push_back(std::move(draw));
}

void NullRenderer::drawSolidRect(const SolidRect& rect) {
    Draw draw;
    draw.kind = Kind::SOLID_RECT;
    draw.corners = worldCorners(rect.rect, rect.transform);
    draw.bounds = boundsOf(draw.corners);
    const Color4B color = applyGroupOpacity(rect.color);
    draw.color = Color3B(color);
    draw.opacity = color.a;
    draw.blend = rect.blend;
    recordClip(draw);
    _draws.push_back(std::move(draw));
}

void NullRenderer::recordClip(Draw& draw) const {
    draw.clipped = isClipping();
    draw.clip = getClipRect();
}

void NullRenderer::clipChanged(const Rect* pushed) {
    ClipChange change;
    change.push = pushed != nullptr;
    change.requested = pushed != nullptr ? *pushed : Rect::ZERO;
    change.clipped = isClipping();
    change.clip = getClipRect();
    // Two draws, a push, one more draw and a pop record 2 for the push and 3 for the pop.
    change.drawsBefore = _draws.size();
    _clipChanges.push_back(change);
}

void NullRenderer::clear() {
    _draws.clear();
    _clipChanges.clear();
    resetClips();
    _frames = 0;
}

}  // namespace engine
