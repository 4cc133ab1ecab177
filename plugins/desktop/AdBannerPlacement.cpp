/*
 * Works out where a banner goes on the screen, in design points. A position number becomes a slot,
 * the view's scale becomes a points-per-pixel factor, and adBannerFrame combines both with the
 * requested size and margins into a rectangle. The functions keep no state of their own, and the y
 * axis grows upwards, so the smallest y is the bottom edge.
 */
#include "plugins/desktop/AdBannerPlacement.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace plugins {

bool adBannerSlotOfPosition(int position, AdBannerSlot& slot) {
    switch (position) {
        case 0:
        case 1:
            slot = AdBannerSlot::kBottomCentre;
            return true;
        case 2:
            slot = AdBannerSlot::kBottomLeft;
            return true;
        case 3:
            slot = AdBannerSlot::kBottomRight;
            return true;
        case 4:
            slot = AdBannerSlot::kTopCentre;
            return true;
        case 5:
            slot = AdBannerSlot::kTopLeft;
            return true;
        case 6:
            slot = AdBannerSlot::kTopRight;
            return true;
        default:
            // The slot is set even when the result is false, so a caller can go on with the
            // default place.
            slot = AdBannerSlot::kBottomCentre;
            return false;
    }
}

engine::Vec2 designPointsPerPixel() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect viewport = director->getViewportRect();
    const engine::Size& design = director->getWinSize();
    // Guards the divisions below; without a usable view one pixel counts as one point.
    if (viewport.size.width <= 0.0f || viewport.size.height <= 0.0f || design.width <= 0.0f ||
        design.height <= 0.0f) {
        return engine::Vec2(1.0f, 1.0f);
    }
    // A design 960 points wide in a viewport 1920 pixels wide gives 0.5 points per pixel.
    return engine::Vec2(design.width / viewport.size.width, design.height / viewport.size.height);
}

engine::Rect adBannerFrame(AdBannerSlot slot, const engine::Size& sizePixels,
                           const AdMarginsPixels& marginsPixels, const engine::Vec2& pointsPerPixel,
                           const engine::Rect& visible) {
    engine::Size size(sizePixels.width * pointsPerPixel.x, sizePixels.height * pointsPerPixel.y);
    // One missing dimension replaces both, giving 470 by 44.18 points.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        size = engine::Size(kDefaultBannerWidth, kDefaultBannerWidth * kBannerHeightRatio);
    }
    // The cut comes before the placing because std::clamp needs its upper limit not below its
    // lower one, and a banner wider than the visible area would reverse them.
    size.width = std::min(size.width, visible.size.width);
    size.height = std::min(size.height, visible.size.height);

    const bool top = slot == AdBannerSlot::kTopCentre || slot == AdBannerSlot::kTopLeft ||
                     slot == AdBannerSlot::kTopRight;
    const bool left = slot == AdBannerSlot::kBottomLeft || slot == AdBannerSlot::kTopLeft;
    const bool right = slot == AdBannerSlot::kBottomRight || slot == AdBannerSlot::kTopRight;

    // Centred slots keep this x, so the left and right margins do not move them.
    float x = visible.getMidX() - size.width / 2.0f;
    if (left) {
        x = visible.getMinX() + marginsPixels.left * pointsPerPixel.x;
    } else if (right) {
        x = visible.getMaxX() - size.width - marginsPixels.right * pointsPerPixel.x;
    }
    float y = visible.getMinY() + marginsPixels.bottom * pointsPerPixel.y;
    if (top) {
        y = visible.getMaxY() - size.height - marginsPixels.top * pointsPerPixel.y;
    }
    // Margins may not push the banner off the screen.
    x = std::clamp(x, visible.getMinX(), visible.getMaxX() - size.width);
    y = std::clamp(y, visible.getMinY(), visible.getMaxY() - size.height);
    return engine::Rect(x, y, size.width, size.height);
}

}  // namespace plugins
