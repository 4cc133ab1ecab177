#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/renderer/BlendMode.h"

namespace engine {

// One solid rectangle of node space in one colour.
struct SolidRect {
    Rect rect;                  ///< in node space
    AffineTransform transform;  ///< node space to world space
    Color4B color;              ///< colour (rgb) and opacity (a)
    BlendMode blend = BlendMode::ALPHA;
};

}  // namespace engine
