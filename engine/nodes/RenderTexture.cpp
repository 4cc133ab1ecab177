/*
 * Ties an offscreen texture, a render target and a sprite together, and brackets drawing by
 * pushing and popping the target on the shared renderer. begin pushes and sets _drawing, end pops
 * and resets it, and the clearing methods build on that pair. newImage pushes the target itself,
 * just long enough to read the pixels.
 */
#include "engine/nodes/RenderTexture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"
#include "engine/nodes/SceneServices.h"
#include "engine/renderer/Renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* node = new RenderTexture();
    if (!node->initWithSize(width, height)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: cannot make a texture of %d x %d points", width, height);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    const float scale = Texture2D::getContentScaleFactor();
    // Whole pixels: 101 points at a scale of 1.5 give 151.5, rounded to 152, while the content
    // size stays 101.
    const Size pixels(std::round(static_cast<float>(width) * scale),
                      std::round(static_cast<float>(height) * scale));
    _texture = Texture2D::createRenderTarget("RenderTexture", pixels);
    _target = RenderTarget::create(_texture.get());
    _sprite = Sprite::createWithTexture(_texture.get());
    if (!_texture || !_target || !_sprite) {
        return false;
    }
    const Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(_sprite.get());
    return true;
}

bool RenderTexture::begin() {
    // One flag cannot count nested calls: a second push would be left behind by the single pop in
    // end.
    if (_drawing) {
        log("RenderTexture: begin while already drawing into the texture; ignored");
        return false;
    }
    if (!SceneServices::getInstance()->getRenderer()->pushRenderTarget(_target.get())) {
        log("RenderTexture: the renderer cannot draw offscreen; the texture stays as it is");
        return false;
    }
    // What is drawn into the texture shows wherever the texture is drawn.
    RedrawFlag::raise();
    _drawing = true;
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Requested before begin, so the target already carries the clear when it is pushed.
    _target->requestClear(Color4F(r, g, b, a));
    if (!begin()) {
        Color4F dropped;
        _target->takePendingClear(dropped);  // a later begin must not clear
        return false;
    }
    return true;
}

void RenderTexture::end() {
    // Without a successful begin there is no push of ours to undo, and popping would remove
    // another target.
    if (!_drawing) {
        return;
    }
    _drawing = false;
    SceneServices::getInstance()->getRenderer()->popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (beginWithClear(r, g, b, a)) {
        end();
    }
}

Image RenderTexture::newImage() {
    Renderer* renderer = SceneServices::getInstance()->getRenderer();
    // Reading back is a separate interface that a renderer may lack, hence the runtime check.
    auto* reader = dynamic_cast<PixelReader*>(renderer);
    if (reader == nullptr) {
        log("RenderTexture: the renderer cannot read pixels back");
        return Image();
    }
    // Bypasses begin, so _drawing stays as it was and no redraw is raised for a mere read.
    if (!renderer->pushRenderTarget(_target.get())) {
        log("RenderTexture: the renderer cannot read the texture back");
        return Image();
    }
    Image image;
    reader->readPixels(image);
    renderer->popRenderTarget();
    return image;
}

}  // namespace engine
