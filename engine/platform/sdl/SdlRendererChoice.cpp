/*
 * Decides which drawing the window tries first and looks for graphics hardware in the device
 * directory. The choice reads only the situation it is given, so the result of the hardware check
 * has to be stored there beforehand.
 */
#include "engine/platform/sdl/SdlRendererChoice.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::vector<SdlDrawing> chooseDrawings(const SdlGraphicsSituation& situation) {
    if (situation.headless) {
        return {SdlDrawing::Software};
    }
    bool software = false;
    // Any other named driver, say "opengl", puts Accelerated first, even with a Software
    // preference or no device.
    if (!situation.requestedRenderDriver.empty()) {
        software = situation.requestedRenderDriver == "software";
    } else if (situation.preference == SdlRendererPreference::Automatic) {
        software = !situation.hasGraphicsDevice;
    } else {
        software = situation.preference == SdlRendererPreference::Software;
    }
    if (software) {
        return {SdlDrawing::Software, SdlDrawing::Accelerated};
    }
    return {SdlDrawing::Accelerated, SdlDrawing::Software};
}

bool hasGraphicsDevice(const std::string& devices) {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(fs::path(devices) / "nvidia0", error)) {
        return true;
    }
    fs::directory_iterator entry(fs::path(devices) / "dri", error);
    if (error) {
        return false;
    }
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        if (error) {
            return false;
        }
        // Searching from position 0 tests the prefix only: "renderD128" matches, "card0" does not.
        if (entry->path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

}  // namespace engine
