#include "engine/platform/sdl/SdlImageCodec.h"

namespace engine {

SdlImageCodec& SdlImageCodec::shared() {
    static SdlImageCodec codec;
    return codec;
}

bool SdlImageCodec::decode(const std::vector<std::uint8_t>& /*bytes*/, Image& /*out*/,
                           std::string& error) {
    error = "not ready";
    return false;
}

bool SdlImageCodec::savePng(const Image& /*image*/, const std::string& /*path*/,
                            std::string& error) {
    error = "not ready";
    return false;
}

}  // namespace engine
