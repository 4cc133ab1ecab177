/*
 * Builds zero-filled RGBA pictures and checks that a pixel buffer fits its dimensions.
 */
#include "engine/platform/Image.h"

namespace engine {

Image Image::blank(int w, int h) {
    Image image;
    if (w < 1 || h < 1) {
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0);
    return image;
}

bool Image::isValid() const {
    // The signs are tested first, since a negative size would convert to a huge std::size_t.
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

}  // namespace engine
