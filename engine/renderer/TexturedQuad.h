#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/renderer/BlendMode.h"

namespace engine {

class Texture2D;

// One textured quad: a region of a texture drawn into a rectangle of node space.
struct TexturedQuad {
    const Texture2D* texture = nullptr;  ///< null draws nothing
    Rect textureRect;                    ///< region in the texture, in points
    bool textureRotated = false;         ///< region stored turned 90° clockwise in the texture
    bool flippedX = false;               ///< texture mirrored left to right inside the quad
    bool flippedY = false;               ///< texture mirrored top to bottom inside the quad
    Rect quad;                           ///< where the region goes, in node space
    AffineTransform transform;           ///< node space to world space
    Color4B color;                       ///< tint (rgb) and opacity (a)
    BlendMode blend = BlendMode::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
