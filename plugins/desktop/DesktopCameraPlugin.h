#pragma once

#include <string>

#include "engine/plugin/Plugin.h"

namespace plugins {

// The desktop's "PluginCamera": a desktop has no camera the game uses, so the camera is
// reported unavailable. "initCamera", "openCamera" and "closeCamera" do nothing; every
// boolean method ("takePhoto", "getIsCameraActive", "isCameraFacingSupported") answers
// false and every string method ("getPhotoPath", "getDetectedFaces") "".
class DesktopCameraPlugin : public engine::Plugin {
public:
    // The plugin's registry name.
    static constexpr const char* kName = "PluginCamera";

    // A new plugin (autoreleased); the application registers it with the PluginRegistry.
    static DesktopCameraPlugin* create();

protected:
    void handleVoid(const std::string& method, const engine::PluginParameters& parameters) override;
    bool handleBool(const std::string& method, const engine::PluginParameters& parameters) override;
    std::string handleString(const std::string& method,
                             const engine::PluginParameters& parameters) override;

private:
    DesktopCameraPlugin();
};

}  // namespace plugins
