#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

// An image that sprites draw from: its name (the path it was loaded from) and its size.
// The pixels live in the renderer's backend; this object only identifies them.
class Texture2D : public Ref {
public:
    // A texture named `name` of `pixelSize` pixels (autoreleased), or null for an empty size.
    static Texture2D* create(const std::string& name, const Size& pixelSize);

    // Sets the texture up; false when the size is not positive.
    bool initWithName(const std::string& name, const Size& pixelSize);

    // The name (usually the file path) of the image.
    const std::string& getName() const { return _name; }
    // The width in pixels.
    float getPixelsWide() const { return _pixelSize.width; }
    // The height in pixels.
    float getPixelsHigh() const { return _pixelSize.height; }
    // The size in pixels.
    const Size& getPixelSize() const { return _pixelSize; }
    // The size in points (pixels divided by the director's content scale factor).
    Size getContentSize() const;

private:
    Texture2D() = default;

    std::string _name;
    Size _pixelSize;
};

}  // namespace engine
