#include "engine/renderer/Renderer.h"

#include "engine/base/Log.h"

namespace engine {

std::array<Vec2, 4> worldCorners(const Rect& rect, const AffineTransform& transform) {
    return {transform.apply(Vec2(rect.getMinX(), rect.getMinY())),
            transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
            transform.apply(Vec2(rect.getMaxX(), rect.getMaxY())),
            transform.apply(Vec2(rect.getMinX(), rect.getMaxY()))};
}

Renderer::~Renderer() = default;

bool Renderer::pushRenderTarget(RenderTarget* /*target*/) {
    log("Renderer: this renderer has no offscreen targets");
    return false;
}

void Renderer::popRenderTarget() {}

void Renderer::pushOpacity(std::uint8_t opacity) {
    _opacityStack.push_back(_groupOpacity);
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

Color4B Renderer::applyGroupOpacity(const Color4B& color) const {
    if (_groupOpacity == 255) {
        return color;
    }
    return Color4B(
        color.r, color.g, color.b,
        static_cast<std::uint8_t>(static_cast<unsigned>(color.a) * _groupOpacity / 255u));
}

}  // namespace engine
