#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/plugin/Plugin.h"
#include "engine/plugin/PluginParameter.h"
#include "framework/ui/ModalPanelContainer.h"
#include "plugins/desktop/MessageBoxPanel.h"
#include "plugins/desktop/MessageBoxStyle.h"
#include "plugins/desktop/PicturesFolder.h"
#include "plugins/desktop/UrlLauncher.h"

namespace plugins {

// The desktop "PluginNative": the build's identity, tablet detection, web addresses opened in
// the browser, and the three dialogs whose answers the caller polls by tag.
//
// - "getBundleId", "getBundleVersion", "getBundleVersionNumber": from the build
//   (framework/services/BuildConfig.h).
// - "isTablet": the window's diagonal is at least kTabletDiagonalInches at the screen's DPI.
// - "openURL" (string): through the `UrlLauncher` (plain http and https addresses only);
//   true when xdg-open was started. Ended launches are reaped on a timer (every
//   kReapInterval seconds while any is pending), never by blocking.
// - "showMessageBox" (map "title", "message", "positive", "negative", "tag"): an in-game
//   `MessageBoxPanel` in a modal panel container on the director's overlay; a box shown while
//   another is up goes on top of it and the one beneath shows again once it is answered.
// - "saveImageToGallery" (map "file", "tag"): a copy of the picture in the pictures folder.
// - "showSharingDialog" (map "text", "file", "link", "tag"): `ShareDelivery` of the text and
//   the link (joined by a line break) and the picture.
// - "getMessageBoxResultByTag", "getSaveImageResultByTag", "getSharingDialogResultByTag"
//   (integer tag): -1 while undecided, 0 for no, 1 for yes; 0 for a tag never asked for.
//
// A request whose "tag" is missing or not a decimal integer is logged and ignored: nobody
// could ask for its answer. Asking again under a tag restarts its answer. Main thread only.
class DesktopNativePlugin : public engine::Plugin {
public:
    // The name the plugin is registered under.
    static constexpr const char* kName = "PluginNative";
    // The smallest screen diagonal, in inches, that counts as a tablet.
    static constexpr float kTabletDiagonalInches = 7.0f;
    // Seconds between two reaps of ended xdg-open children while any is pending.
    static constexpr float kReapInterval = 0.5f;
    // An answer of the result getters.
    static constexpr int kUndecided = -1;
    static constexpr int kNo = 0;
    static constexpr int kYes = 1;

    // A plugin with the default message-box look and the user's pictures folder (autoreleased).
    static DesktopNativePlugin* create();
    ~DesktopNativePlugin() override;

    // Whether a screen of `framePixels` at `dpi` is a tablet's (diagonal at least
    // kTabletDiagonalInches); false for an empty size or a DPI that is not positive.
    static bool isTabletScreen(const engine::Size& framePixels, float dpi);

    // Shows the message boxes asked for from now on in `style`.
    void setMessageBoxStyle(const MessageBoxStyle& style) { _style = style; }
    // Where pictures go (tests point it at a folder of their own).
    PicturesFolder& getPicturesFolder() { return _pictures; }
    // What opens web addresses.
    UrlLauncher& getUrlLauncher() { return _launcher; }
    // The message box on top, or null when none is shown.
    MessageBoxPanel* getShownMessageBox() const;

protected:
    void handleVoid(const std::string& method, const engine::PluginParameters& parameters) override;
    bool handleBool(const std::string& method, const engine::PluginParameters& parameters) override;
    int handleInt(const std::string& method, const engine::PluginParameters& parameters) override;
    std::string handleString(const std::string& method,
                             const engine::PluginParameters& parameters) override;

private:
    // Answers by tag, shared with the message boxes so that a box answered after the plugin
    // went away writes into no freed memory.
    using Results = std::map<int, int>;

    DesktopNativePlugin();

    bool openUrl(const std::string& url);
    void showMessageBox(const engine::PluginStringMap& info, int tag);
    void saveImage(const engine::PluginStringMap& info, int tag);
    void showSharingDialog(const engine::PluginStringMap& info, int tag);
    void reapLaunchesLater();
    static std::optional<int> tagOf(const engine::PluginStringMap& info, const std::string& method);
    static int resultOf(const Results& results, const engine::PluginParameters& parameters);

    MessageBoxStyle _style;
    PicturesFolder _pictures;
    UrlLauncher _launcher;
    std::shared_ptr<Results> _messageBoxResults = std::make_shared<Results>();
    Results _saveImageResults;
    Results _sharingResults;
    engine::RefPtr<framework::ModalPanelContainer> _container;
};

}  // namespace plugins
