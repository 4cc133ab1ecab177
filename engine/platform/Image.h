#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: 8-bit RGBA pixels, straight (not premultiplied) alpha, rows from the
// top, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width × height × 4 bytes

    // An image of `w` × `h` pixels, all transparent black (an empty image for a size below 1).
    static Image blank(int w, int h);

    // Whether the image has pixels and its buffer matches its size.
    bool isValid() const;
    // The byte offset of pixel (x, y), y counted from the top row.
    std::size_t offsetOf(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) * 4u;
    }
};

}  // namespace engine
