#pragma once

namespace engine {

// How the design resolution maps onto the window.
enum class ResolutionPolicy {
    EXACT_FIT,     ///< stretches to the window (aspect ratio not kept)
    NO_BORDER,     ///< fills the window, cropping the design area
    SHOW_ALL,      ///< shows the whole design area, letter-boxed
    FIXED_HEIGHT,  ///< keeps the design height; the width follows the window
    FIXED_WIDTH,   ///< keeps the design width; the height follows the window
};

}  // namespace engine
