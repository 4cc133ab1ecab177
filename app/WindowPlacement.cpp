/*
 * Keeps the window's size and full-screen choice in the user defaults between runs. Reading and
 * storing apply the same range check to the size, and width and height are accepted or refused as
 * a pair. The full-screen choice is independent of that check in both directions.
 */
#include "app/WindowPlacement.h"

#include "engine/base/Log.h"
#include "engine/files/UserDefault.h"

namespace crumbleton {

namespace {

constexpr const char* kWidthKey = "window-width";
constexpr const char* kHeightKey = "window-height";
constexpr const char* kFullscreenKey = "window-fullscreen";

// Both limits are themselves accepted.
bool acceptedSide(int side) {
    return side >= WindowPlacement::kMinSide && side <= WindowPlacement::kMaxSide;
}

}  // namespace

WindowPlacement readWindowPlacement() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    WindowPlacement placement;
    placement.fullscreen = store->getBoolForKey(kFullscreenKey, false);
    // 0 stands for "none stored": it is outside the accepted range anyway.
    const int width = store->getIntegerForKey(kWidthKey, 0);
    const int height = store->getIntegerForKey(kHeightKey, 0);
    if (width == 0 && height == 0) {
        return placement;
    }
    // One bad side rejects both: a stored width with no height reads as 0 for the height, so the
    // default size is used and the full-screen choice already read is kept.
    if (!acceptedSide(width) || !acceptedSide(height)) {
        engine::log(
            "WindowPlacement: the stored window size %d x %d is outside %d..%d; "
            "using %d x %d",
            width, height, WindowPlacement::kMinSide, WindowPlacement::kMaxSide,
            WindowPlacement::kDefaultWidth, WindowPlacement::kDefaultHeight);
        return placement;
    }
    placement.width = width;
    placement.height = height;
    return placement;
}

void storeWindowPlacement(const WindowPlacement& placement) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kFullscreenKey, placement.fullscreen);
    // A size outside the range leaves the one stored earlier untouched, so the next run still
    // finds a usable pair.
    if (acceptedSide(placement.width) && acceptedSide(placement.height)) {
        store->setIntegerForKey(kWidthKey, placement.width);
        store->setIntegerForKey(kHeightKey, placement.height);
    }
}

}  // namespace crumbleton
