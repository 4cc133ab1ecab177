#pragma once

namespace engine {

// How a draw is combined with what is already on the target.
enum class BlendMode {
    ALPHA_PREMULTIPLIED,  ///< source colour already multiplied by its alpha (textures)
    ALPHA,                ///< plain alpha blending (solid colours)
    ADDITIVE,             ///< adds light (particles)
    NONE,                 ///< overwrites
    MULTIPLY,             ///< multiplies the target's colour by the source's, keeping its alpha (masks)
};

}  // namespace engine
