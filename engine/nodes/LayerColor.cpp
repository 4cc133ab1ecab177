/*
 * Keeps a fill in the node's own colour and opacity and hands it to the renderer as one solid
 * rectangle on each draw. Each factory ends up in `initWithColor`.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/nodes/SceneServices.h"

namespace engine {

namespace {
// Takes ownership of `layer`: a failed one is deleted here, a good one goes to the autorelease
// pool.
LayerColor* finish(LayerColor* layer, bool initialised) {
    if (!initialised) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
}  // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return finish(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size& size = SceneServices::getInstance()->getDesignSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return finish(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    const Size& size = SceneServices::getInstance()->getDesignSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color));
    setOpacity(color.a);
    // This must follow `Layer::init`, which sets the window's size and would overwrite it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform,
                      std::uint32_t /*flags*/) {
    if (renderer == nullptr) {
        return;
    }
    SolidRect rect;
    // The rectangle starts at the node's own origin; position, scale and rotation come in through
    // `transform`.
    rect.rect = Rect(Vec2::ZERO, getContentSize());
    rect.transform = transform;
    rect.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    rect.blend = _blend;
    renderer->drawSolidRect(rect);
}

}  // namespace engine
