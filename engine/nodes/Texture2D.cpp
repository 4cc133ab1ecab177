/*
 * Names an image, records its size in pixels, and converts that size to points on request.
 */
#include "engine/nodes/Texture2D.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const Size& pixelSize) {
    auto* texture = new Texture2D();
    if (!texture->initWithName(name, pixelSize)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithName(const std::string& name, const Size& pixelSize) {
    // The negated test also rejects NaN, which fails every ordered comparison, along with zero and
    // negative sizes.
    if (!(pixelSize.width > 0.0f && pixelSize.height > 0.0f)) {
        log("Texture2D: \"%s\" has no pixels (%g x %g)", name.c_str(), pixelSize.width,
            pixelSize.height);
        return false;
    }
    _name = name;
    _pixelSize = pixelSize;
    return true;
}

// Worked out on each call, so it follows the current scale factor: 200 x 100 pixels at factor 2
// give 100 x 50 points.
Size Texture2D::getContentSize() const {
    return _pixelSize / Director::getInstance()->getContentScaleFactor();
}

}  // namespace engine
