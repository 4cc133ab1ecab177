#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "plugins/desktop/AdNetworkRequest.h"

namespace plugins {

// Where a banner goes on screen. The ads positions the screens pass through the plugin bridge:
//   0 the default place (bottom centre), 1 bottom centre, 2 bottom left, 3 bottom right,
//   4 top centre, 5 top left, 6 top right.
// Any other number is taken as the default place (with a log line from the plugin).
enum class AdBannerSlot { kBottomCentre, kBottomLeft, kBottomRight, kTopCentre, kTopLeft, kTopRight };

// The slot of an ads position; false (and the default slot) for a number outside the table.
bool adBannerSlotOfPosition(int position, AdBannerSlot& slot);

// The width a banner takes when its request gave no size, in design points, and the
// height-to-width ratio the screens use for banners.
constexpr float kDefaultBannerWidth = 470.0f;
constexpr float kBannerHeightRatio = 0.094f;

// Design points per device pixel on each axis: the inverse of the view's scale, with which the
// networks turn design sizes into the pixels they receive.
engine::Vec2 designPointsPerPixel();

// The banner's rectangle in design points inside `visible` (the visible part of the design
// area): `sizePixels` and `marginsPixels` turned into points with `pointsPerPixel`, the banner
// placed against the edges of its slot and moved inwards by the margins of those edges, then
// cut to the visible area. A size without width or height takes the default banner size.
engine::Rect adBannerFrame(AdBannerSlot slot, const engine::Size& sizePixels,
                           const AdMarginsPixels& marginsPixels, const engine::Vec2& pointsPerPixel,
                           const engine::Rect& visible);

}  // namespace plugins
