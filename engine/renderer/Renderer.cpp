/*
 * Keeps the opacity and clip state that draws are subject to, and leaves the drawing itself to
 * subclasses. Opacity is one running product whose earlier values wait on a stack, so a pop
 * restores the former value exactly. Clips form a stack of stacks, one per output, and each push
 * stores a rectangle already cut down by the one below it, so the top entry alone is the clip in
 * force. Clip pushes and pops report to the back end through clipChanged, while scope changes and
 * resetClips do not.
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

std::array<Vec2, 4> worldCorners(const Rect& rect, const AffineTransform& transform) {
    return {transform.apply(Vec2(rect.getMinX(), rect.getMinY())),
            transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
            transform.apply(Vec2(rect.getMaxX(), rect.getMaxY())),
            transform.apply(Vec2(rect.getMinX(), rect.getMaxY()))};
}

namespace {
// The common part of two rectangles; a zero size when they do not overlap. A rectangle with a
// side that is not positive, or with a coordinate that is not finite, has no area.
Rect intersection(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    // The test is negated so that a NaN among the four values also counts as no overlap. Spans
    // that only touch, such as 0 to 10 and 10 to 20, give minX = maxX = 10 and a zero size.
    if (!(maxX > minX && maxY > minY)) {
        return Rect(std::isfinite(minX) ? minX : 0.0f, std::isfinite(minY) ? minY : 0.0f, 0.0f,
                    0.0f);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool hasArea(const Rect& rect) {
    return rect.size.width > 0.0f && rect.size.height > 0.0f && std::isfinite(rect.origin.x) &&
           std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
           std::isfinite(rect.size.height);
}
}  // namespace

Renderer::~Renderer() = default;

bool Renderer::pushRenderTarget(RenderTarget* /*target*/) {
    log("Renderer: this renderer has no offscreen targets");
    return false;
}

void Renderer::popRenderTarget() {}

void Renderer::pushOpacity(std::uint8_t opacity) {
    _opacityStack.push_back(_groupOpacity);
    // Integer division rounds down: 128 pushed inside 128 gives 16384 / 255 = 64.
    _groupOpacity =
        static_cast<std::uint8_t>(static_cast<unsigned>(_groupOpacity) * opacity / 255u);
}

void Renderer::popOpacity() {
    if (_opacityStack.empty()) {
        log("Renderer: popOpacity without a matching pushOpacity");
        return;
    }
    _groupOpacity = _opacityStack.back();
    _opacityStack.pop_back();
}

bool Renderer::pushClip(const Rect& rect) {
    std::vector<Rect>& clips = _clipScopes.back();
    // An unusable rectangle becomes a zero-sized clip instead of being refused, so each push
    // leaves an entry for its popClip.
    Rect clip = hasArea(rect) ? rect : Rect(rect.origin, Size::ZERO);
    if (!std::isfinite(clip.origin.x) || !std::isfinite(clip.origin.y)) {
        clip = Rect::ZERO;
    }
    if (!clips.empty()) {
        clip = intersection(clips.back(), clip);
    }
    clips.push_back(clip);
    // The stack is updated first, so an override of clipChanged can already read the intersected
    // clip from getClipRect.
    clipChanged(&rect);
    return hasArea(clip);
}

void Renderer::popClip() {
    std::vector<Rect>& clips = _clipScopes.back();
    if (clips.empty()) {
        log("Renderer: popClip without a matching pushClip");
        return;
    }
    clips.pop_back();
    clipChanged(nullptr);
}

Rect Renderer::getClipRect() const {
    const std::vector<Rect>& clips = _clipScopes.back();
    return clips.empty() ? Rect::ZERO : clips.back();
}

void Renderer::pushClipScope() {
    _clipScopes.emplace_back();
}

void Renderer::popClipScope() {
    // The window's scope has to stay, because the clip methods call back() on _clipScopes without
    // a check.
    if (_clipScopes.size() <= 1) {
        return;
    }
    if (!_clipScopes.back().empty()) {
        log("Renderer: a render target was popped with %zu clips still pushed; dropping them",
            _clipScopes.back().size());
    }
    _clipScopes.pop_back();
}

std::size_t Renderer::resetClips() {
    std::size_t left = 0;
    for (const auto& scope : _clipScopes) {
        left += scope.size();
    }
    _clipScopes.assign(1, {});
    return left;
}

Color4B Renderer::applyGroupOpacity(const Color4B& color) const {
    if (_groupOpacity == 255) {
        return color;
    }
    return Color4B(
        color.r, color.g, color.b,
        static_cast<std::uint8_t>(static_cast<unsigned>(color.a) * _groupOpacity / 255u));
}

}  // namespace engine
