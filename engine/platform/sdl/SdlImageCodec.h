#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ImageCodec.h"

namespace engine {

// Decodes PNG and JPEG files with SDL_image into RGBA pixels (straight alpha, rows from the
// top) and writes PNG files. Calls from several threads are safe: they take turns, because
// SDL_image's lazy set-up of its decoders is not guarded. Failures report SDL_image's error
// text.
class SdlImageCodec : public ImageCodec {
public:
    // The instance the SDL back end installs into Platform.
    static SdlImageCodec& shared();

    bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) override;
    bool savePng(const Image& image, const std::string& path, std::string& error) override;

private:
    std::mutex _mutex;
};

}  // namespace engine
