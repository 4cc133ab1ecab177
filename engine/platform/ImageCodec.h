#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Image.h"

namespace engine {

// Turns encoded picture files (PNG, JPEG, ...) into pixels and pixels into PNG files.
// `decode` may be called from a worker thread at the same time as from the main thread.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // Decodes an encoded picture into `out`; on failure returns false and sets `error`.
    virtual bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) = 0;
    // Writes `image` as a PNG file at `path`; on failure returns false and sets `error`.
    virtual bool savePng(const Image& image, const std::string& path, std::string& error) = 0;
};

}  // namespace engine
