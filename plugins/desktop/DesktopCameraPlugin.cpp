/*
 * Answers the camera calls without touching hardware: each handler compares the method name with
 * the ones it knows, returns at once with nothing, false or an empty string, and hands other names
 * to the base `Plugin` handler of the same kind.
 */
#include "plugins/desktop/DesktopCameraPlugin.h"

namespace plugins {

DesktopCameraPlugin* DesktopCameraPlugin::create() {
    auto* plugin = new DesktopCameraPlugin();
    plugin->autorelease();
    return plugin;
}

DesktopCameraPlugin::DesktopCameraPlugin() : Plugin(kName) {}

void DesktopCameraPlugin::handleVoid(const std::string& method,
                                     const engine::PluginParameters& parameters) {
    // Listed by name so they end here silently; a name missing from this list goes to the base
    // handler.
    if (method == "initCamera" || method == "openCamera" || method == "closeCamera") {
        return;
    }
    Plugin::handleVoid(method, parameters);
}

bool DesktopCameraPlugin::handleBool(const std::string& method,
                                     const engine::PluginParameters& parameters) {
    if (method == "takePhoto" || method == "getIsCameraActive" ||
        method == "isCameraFacingSupported") {
        return false;
    }
    return Plugin::handleBool(method, parameters);
}

std::string DesktopCameraPlugin::handleString(const std::string& method,
                                              const engine::PluginParameters& parameters) {
    if (method == "getPhotoPath" || method == "getDetectedFaces") {
        return {};
    }
    return Plugin::handleString(method, parameters);
}

}  // namespace plugins
