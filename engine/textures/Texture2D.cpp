/*
 * Gives textures their name, size and optional pixels, and tracks whether those pixels sit in
 * memory or must be made again. The factories build an object, run an init method and delete the
 * object if that refuses, so callers get a ready texture or null. Pixels enter through setImage,
 * may leave in imageUploaded once a source is set, and come back through acquireImage. One scale
 * factor is shared by the whole process, so changing it alters the point size of every texture at
 * once.
 */
#include "engine/textures/Texture2D.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RedrawFlag.h"

namespace engine {

namespace {
// Texture pixels per point, shared by every texture.
float contentScaleFactor = 1.0f;
}  // namespace

Texture2D* Texture2D::create(const std::string& name, const Size& pixelSize) {
    auto* texture = new Texture2D();
    if (!texture->initWithName(name, pixelSize)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const std::string& name, Image image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(name, std::move(image))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createRenderTarget(const std::string& name, const Size& pixelSize) {
    Texture2D* texture = create(name, pixelSize);
    if (texture != nullptr) {
        texture->_renderTarget = true;
    }
    return texture;
}

bool Texture2D::initWithName(const std::string& name, const Size& pixelSize) {
    // Written as a negated test so that a NaN width or height is refused too, since comparing NaN
    // with > is false.
    if (!(pixelSize.width > 0.0f && pixelSize.height > 0.0f)) {
        log("Texture2D: \"%s\" has no pixels (%g x %g)", name.c_str(), pixelSize.width,
            pixelSize.height);
        return false;
    }
    _name = name;
    _pixelSize = pixelSize;
    return true;
}

bool Texture2D::initWithImage(const std::string& name, Image image) {
    // The name goes in first because setImage uses it in its log line.
    _name = name;
    return setImage(std::move(image));
}

bool Texture2D::setImage(Image image) {
    if (!image.isValid()) {
        log("Texture2D: \"%s\" got an invalid image (%d x %d, %zu bytes)", _name.c_str(),
            image.width, image.height, image.pixels.size());
        return false;
    }
    _pixelSize = Size(static_cast<float>(image.width), static_cast<float>(image.height));
    _image = std::make_unique<const Image>(std::move(image));
    // The old source would bring back the old picture; without one, the new pixels stay in memory
    // until another source is set.
    _imageSource = nullptr;
    ++_revision;
    RedrawFlag::raise();
    return true;
}

void Texture2D::setReleaseImageAfterUpload(ImageSource source) {
    if (!source || _image == nullptr) {
        log("Texture2D: \"%s\" has no pixels that could be made again; they stay in memory",
            _name.c_str());
        return;
    }
    _imageSource = std::move(source);
}

void Texture2D::imageUploaded() const {
    // Without a source nothing could restore the pixels. After the reset, pointers handed out
    // earlier by getImage or acquireImage dangle.
    if (_imageSource) {
        _image.reset();
    }
}

const Image* Texture2D::acquireImage() const {
    if (_image != nullptr || !_imageSource) {
        return _image.get();
    }
    Image image;
    std::string error;
    if (!_imageSource(image, error)) {
        log("Texture2D: cannot make the pixels of \"%s\" again: %s", _name.c_str(),
            error.c_str());
        return nullptr;
    }
    // The source must make the picture that was uploaded: other pixels would change the
    // texture's size under the sprites that show it.
    if (!image.isValid() || image.width != static_cast<int>(_pixelSize.width) ||
        image.height != static_cast<int>(_pixelSize.height)) {
        log("Texture2D: the pixels made again for \"%s\" are %d x %d instead of %g x %g",
            _name.c_str(), image.width, image.height, _pixelSize.width, _pixelSize.height);
        return nullptr;
    }
    // _revision stays as it is: the same picture is back, and a bump would make renderers upload
    // it again.
    _image = std::make_unique<const Image>(std::move(image));
    return _image.get();
}

Size Texture2D::getContentSize() const {
    // At a factor of 2, a 512 x 256 pixel texture measures 256 x 128 points.
    return _pixelSize / contentScaleFactor;
}

float Texture2D::getContentScaleFactor() {
    return contentScaleFactor;
}

void Texture2D::setContentScaleFactor(float factor) {
    contentScaleFactor = factor;
}

void Texture2D::setBackendHandle(std::unique_ptr<TextureHandle> handle) const {
    _backendHandle = std::move(handle);
}

}  // namespace engine
