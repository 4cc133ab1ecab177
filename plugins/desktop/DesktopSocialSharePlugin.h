#pragma once

#include <string>

#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginParameter.h"
#include "plugins/desktop/PicturesFolder.h"

namespace plugins {

// The desktop "PluginSocialShare". No social service is reached from the desktop: a share puts
// the message (or, without one, the title) and the link on the clipboard, joined by a line
// break, and saves the picture "image" into the pictures folder (`ShareDelivery`). The listener
// then gets kShared, or kFailed when something asked for could not be done (or nothing was
// asked for), in a later frame.
//
// The developer info (service ids, consumer keys and secrets, log-out texts) is not needed for
// that: it is neither kept nor logged; only the names of the services asked for are logged.
class DesktopSocialSharePlugin : public engine::SharePlugin {
public:
    // The name the plugin is registered under.
    static constexpr const char* kName = "PluginSocialShare";
    // The listener codes.
    static constexpr int kShared = 0;
    static constexpr int kFailed = 2;

    // A share plugin saving into the user's pictures folder (autoreleased).
    static DesktopSocialSharePlugin* create();

    // Logs which services were asked for ("services"); keeps nothing.
    void configureDeveloperInfo(const engine::PluginStringMap& info) override;
    // Copies the text, saves the picture and posts the outcome.
    void share(const engine::PluginStringMap& info) override;

    // Where pictures go (tests point it at a folder of their own).
    PicturesFolder& getPicturesFolder() { return _pictures; }

private:
    DesktopSocialSharePlugin();

    PicturesFolder _pictures;
};

}  // namespace plugins
