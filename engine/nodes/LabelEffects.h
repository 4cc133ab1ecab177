#pragma once

#include "engine/platform/Image.h"

namespace engine::labeleffects {

// The pictures a label's outline and shadow are drawn from, made once from the white text
// picture (alpha = coverage) whenever the text or the effect changes. Each result is white
// with the effect's coverage in its alpha, so that drawing tints it to the effect's colour,
// and is larger than its source by `padding` pixels on every side (the source sits at
// (padding, padding) inside it).

// The pixels an effect of `radius` pixels reaches beyond its source: the radius rounded up.
int padding(float radius);

// The source grown by `radius` pixels in every direction (a disc, with a soft one-pixel edge).
Image dilate(const Image& source, float radius);

// The source blurred by `radius` pixels (a Gaussian with σ = radius / 2, cut at the radius).
Image blur(const Image& source, float radius);

}  // namespace engine::labeleffects
