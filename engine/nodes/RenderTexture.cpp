#include "engine/nodes/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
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
    return true;
}

bool RenderTexture::begin() {
    return false;
}

bool RenderTexture::beginWithClear(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {
    return false;
}

void RenderTexture::end() {}

void RenderTexture::clear(float /*r*/, float /*g*/, float /*b*/, float /*a*/) {}

Image RenderTexture::newImage() {
    return Image();
}

}  // namespace engine
