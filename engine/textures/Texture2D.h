#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/platform/Image.h"

namespace engine {

// What a renderer back end keeps for a texture it has uploaded (an SDL texture, say).
// The back end subclasses it; the texture owns it and destroys it with itself.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

// An image that sprites draw from: its name (the path it was loaded from), its size and,
// for a texture made from pixels, those pixels.
//
// Three kinds exist: a texture with pixels (`createWithImage`), a render target that a
// renderer draws into (`createRenderTarget`), and a bare texture with a name and a size only
// (`create`, used where no pixels are needed, such as tests on the null renderer). A renderer
// uploads a texture on first use and keeps what it made in the texture's back-end handle;
// `setImage` bumps the revision so that the renderer uploads the new pixels.
//
// A texture with pixels that can be made again (a picture file, say) may let them go once a
// renderer holds its uploaded copy (`setReleaseImageAfterUpload`): the picture then sits in
// memory once instead of twice. A renderer that needs the pixels again (a new renderer, a
// lost device) gets them back through `acquireImage`, which makes them from the source.
class Texture2D : public Ref {
public:
    // Makes the texture's pixels again: true with `image` filled, false with `error` set.
    using ImageSource = std::function<bool(Image& image, std::string& error)>;

    // A bare texture named `name` of `pixelSize` pixels (autoreleased), or null for an empty size.
    static Texture2D* create(const std::string& name, const Size& pixelSize);
    // A texture showing `image` (autoreleased), or null for an invalid image.
    static Texture2D* createWithImage(const std::string& name, Image image);
    // A render target of `pixelSize` pixels, transparent at first (autoreleased), or null for
    // an empty size.
    static Texture2D* createRenderTarget(const std::string& name, const Size& pixelSize);

    // Sets a bare texture up; false when the size is not positive.
    bool initWithName(const std::string& name, const Size& pixelSize);
    // Sets the texture up with pixels; false (with a log line) for an invalid image.
    bool initWithImage(const std::string& name, Image image);

    // Replaces the pixels (and the size); false (with a log line) for an invalid image, which
    // leaves the texture as it was. The new pixels are kept (the source, if any, is forgotten:
    // it no longer makes them).
    bool setImage(Image image);

    // From now on the pixels are dropped when a renderer reports their upload
    // (`imageUploaded`) and made again through `source` when asked for (`acquireImage`).
    // Ignored (with a log line) for a texture without pixels or with an empty source.
    void setReleaseImageAfterUpload(ImageSource source);
    // Whether the pixels are dropped after upload.
    bool releasesImageAfterUpload() const { return static_cast<bool>(_imageSource); }
    // Told by a renderer that now holds its own copy of the current pixels: drops them when
    // the texture releases its pixels after upload, else keeps them.
    void imageUploaded() const;
    // The pixels, made again through the source when they were dropped; null for a bare
    // texture or a render target, and null with a log line when the source fails (the
    // texture then stays without pixels until the next call).
    const Image* acquireImage() const;

    // The name (usually the file path) of the image.
    const std::string& getName() const { return _name; }
    // The width in pixels.
    float getPixelsWide() const { return _pixelSize.width; }
    // The height in pixels.
    float getPixelsHigh() const { return _pixelSize.height; }
    // The size in pixels.
    const Size& getPixelSize() const { return _pixelSize; }
    // The size in points (pixels divided by the content scale factor).
    Size getContentSize() const;

    // How many texture pixels make one point, for every texture (1 until set; the director
    // sets it through `Director::setContentScaleFactor`).
    static float getContentScaleFactor();
    // Sets how many texture pixels make one point; the caller checks that it is positive.
    static void setContentScaleFactor(float factor);

    // The pixels held in memory, or null for a bare texture, a render target or pixels
    // dropped after upload (`acquireImage` makes those again).
    const Image* getImage() const { return _image.get(); }
    // Whether renderers draw into this texture.
    bool isRenderTarget() const { return _renderTarget; }
    // Counts changes of the pixels; a renderer re-uploads when it differs from what it saw.
    std::uint32_t getRevision() const { return _revision; }

    // What the renderer made of this texture, or null before its first use.
    TextureHandle* getBackendHandle() const { return _backendHandle.get(); }
    // Stores what the renderer made of this texture (replacing and destroying any earlier one).
    void setBackendHandle(std::unique_ptr<TextureHandle> handle) const;

private:
    Texture2D() = default;

    std::string _name;
    Size _pixelSize;
    // Dropped after upload and made again lazily through the const renderer interface.
    mutable std::unique_ptr<const Image> _image;
    ImageSource _imageSource;
    bool _renderTarget = false;
    std::uint32_t _revision = 0;
    // The back end fills this lazily while drawing through a const texture.
    mutable std::unique_ptr<TextureHandle> _backendHandle;
};

}  // namespace engine
