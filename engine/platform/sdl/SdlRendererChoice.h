#pragma once

#include <string>
#include <vector>

namespace engine {

// How the window's pictures are drawn.
enum class SdlDrawing {
    // SDL's accelerated renderer (OpenGL and the like).
    Accelerated,
    // SDL's software renderer, straight into the window's own surface, which is shown without
    // any GL: no GL library, driver or shader compiler is loaded at all.
    Software,
};

// Which drawing the back end asks for.
enum class SdlRendererPreference {
    // Accelerated when the machine has a graphics device for it, software otherwise: without
    // a GPU, GL is Mesa's software rasteriser, which costs its compiler's 50 MB and a slower
    // start for frames that SDL's own software renderer draws as fast.
    Automatic,
    Accelerated,
    Software,
};

// What decides the drawing.
struct SdlGraphicsSituation {
    SdlRendererPreference preference = SdlRendererPreference::Automatic;
    // No window on screen (SDL's offscreen driver): always software.
    bool headless = false;
    // The machine has a device for hardware GL (see `hasGraphicsDevice`).
    bool hasGraphicsDevice = true;
    // SDL_RENDER_DRIVER from the environment ("" when unset): a renderer the user named wins
    // over the preference; "software" means software drawing.
    std::string requestedRenderDriver;
};

// The drawings to try, in order, until one starts: the chosen one, then the other as the
// fallback (headless: software only).
std::vector<SdlDrawing> chooseDrawings(const SdlGraphicsSituation& situation);

// Whether the machine has a device that drives GL in hardware: a DRM render node
// (`devices`/dri/renderD*) or a vendor GPU device (`devices`/nvidia0). Without one, GL on Linux
// can only be a software rasteriser. Other systems always count as having one.
bool hasGraphicsDevice(const std::string& devices = "/dev");

}  // namespace engine
