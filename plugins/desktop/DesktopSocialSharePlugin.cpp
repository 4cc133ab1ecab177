/*
 * Turns a share request into a local delivery of text and picture, then reports a single outcome
 * code to the listener. Configuration only logs, so sharing does not depend on it having been
 * called first.
 */
#include "plugins/desktop/DesktopSocialSharePlugin.h"

#include "engine/base/Log.h"
#include "plugins/desktop/ShareDelivery.h"

namespace plugins {

namespace {

std::string valueOf(const engine::PluginStringMap& info, const std::string& key) {
    const auto found = info.find(key);
    return found == info.end() ? std::string() : found->second;
}

}  // namespace

DesktopSocialSharePlugin* DesktopSocialSharePlugin::create() {
    auto* plugin = new DesktopSocialSharePlugin();
    plugin->autorelease();
    return plugin;
}

DesktopSocialSharePlugin::DesktopSocialSharePlugin() : SharePlugin(kName) {}

void DesktopSocialSharePlugin::configureDeveloperInfo(const engine::PluginStringMap& info) {
    // The services' ids and secrets serve nothing here; they are dropped with the map.
    const std::string services = valueOf(info, "services");
    engine::log(
        "PluginSocialShare: sharing goes to the clipboard and the pictures folder "
        "(services asked for: %s)",
        services.empty() ? "none" : services.c_str());
}

void DesktopSocialSharePlugin::share(const engine::PluginStringMap& info) {
    std::string message = valueOf(info, "message");
    // A missing message and an empty one are the same here, because valueOf gives "" for both;
    // either way the title steps in.
    if (message.empty()) {
        message = valueOf(info, "title");
    }
    const std::string text = ShareDelivery::joinLines(message, valueOf(info, "link"));
    const bool shared = ShareDelivery::deliver(text, valueOf(info, "image"), _pictures);
    // Success and failure take the same path, so the listener is sent one code for every share
    // call.
    postToListener(shared ? kShared : kFailed, {});
}

}  // namespace plugins
