#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/platform/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// An offscreen place to draw into: a render-target texture seen as a design space of its own.
//
// While a renderer has the target pushed (`Renderer::pushRenderTarget`), points (y up) map onto
// the texture by its own size: (0, 0) is the bottom-left corner of the texture and
// `getSize()` its top-right corner, whatever the window or the design resolution.
class RenderTarget : public Ref {
public:
    // A target drawing into `texture` (autoreleased), or null (with a log line) for a null
    // texture or one that is not a render target.
    static RenderTarget* create(Texture2D* texture);

    // Sets the target up; false for a null texture or one that is not a render target.
    bool initWithTexture(Texture2D* texture);

    // The texture drawn into.
    Texture2D* getTexture() const { return _texture.get(); }
    // The size of the target's space in points (the texture's content size).
    Size getSize() const;

    // Asks the renderer to fill the target with `color` (colour and alpha replaced) when it is
    // next pushed.
    void requestClear(const Color4F& color);
    // Whether a clear is pending; hands its colour over and forgets it (renderers call this).
    bool takePendingClear(Color4F& color);

private:
    RenderTarget() = default;

    RefPtr<Texture2D> _texture;
    Color4F _clearColor;
    bool _clearPending = false;
};

// A renderer that can read back what it has drawn, for tests and screenshots: the pixels of
// the current output (the pushed render target, or the window) as straight-alpha RGBA.
class PixelReader {
public:
    virtual ~PixelReader() = default;
    // Fills `out` with the current output's pixels; false (and `out` untouched) when it cannot.
    virtual bool readPixels(Image& out) = 0;
};

}  // namespace engine
