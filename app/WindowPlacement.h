#pragma once

namespace crumbleton {

// The window as the player left it: its size when not full screen (screen coordinates) and
// whether it was in full screen. Kept in the user defaults under "window-width",
// "window-height" and "window-fullscreen".
struct WindowPlacement {
    // Sizes accepted from the store, per side; others fall back to the default size.
    static constexpr int kMinSide = 320;
    static constexpr int kMaxSide = 16384;
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 768;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullscreen = false;
};

// The stored placement. A stored size with a side outside kMinSide..kMaxSide (or only one side
// stored) gives the default 1024 x 768, with a log line; no stored size gives it silently.
WindowPlacement readWindowPlacement();

// Stores `placement` in the user defaults, in memory until the settings are saved (the exit
// hook does). A size outside the accepted range is not stored (the earlier one stays); the
// full-screen choice is stored all the same.
void storeWindowPlacement(const WindowPlacement& placement);

}  // namespace crumbleton
