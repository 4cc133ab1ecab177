#pragma once

#include "engine/platform/Image.h"

namespace crumbleton {

// The picture of the keyboard cursor: a rounded frame of `width` × `height` pixels (the frame's
// outer edge, the square it surrounds) with a soft glow of `glow` pixels on both sides of the
// stroke, drawn into an image grown by the glow on every side. Lemon light with a cream core, so
// it reads on every background without hiding the candy. An empty image for a size below 1.
engine::Image makeCursorFramePicture(int width, int height, int glow);

}  // namespace crumbleton
