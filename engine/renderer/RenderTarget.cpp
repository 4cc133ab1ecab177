/*
 * Wraps a render-target texture and holds at most one clear request until the drawing side takes
 * it.
 */
#include "engine/renderer/RenderTarget.h"

#include "engine/base/Log.h"

namespace engine {

RenderTarget* RenderTarget::create(Texture2D* texture) {
    auto* target = new RenderTarget();
    if (!target->initWithTexture(texture)) {
        // Deleted directly, as the target has not yet been handed to the autorelease pool.
        delete target;
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool RenderTarget::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        log("RenderTarget: cannot draw into a null texture");
        return false;
    }
    if (!texture->isRenderTarget()) {
        log("RenderTarget: \"%s\" is not a render-target texture", texture->getName().c_str());
        return false;
    }
    _texture = texture;
    return true;
}

Size RenderTarget::getSize() const {
    return _texture->getContentSize();
}

void RenderTarget::requestClear(const Color4F& color) {
    // A second request before the first is taken replaces its colour, so only the last one counts.
    _clearColor = color;
    _clearPending = true;
}

bool RenderTarget::takePendingClear(Color4F& color) {
    // With nothing pending, the caller's colour is left unchanged.
    if (!_clearPending) {
        return false;
    }
    color = _clearColor;
    _clearPending = false;
    return true;
}

}  // namespace engine
