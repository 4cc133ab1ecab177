#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"

namespace framework {

// Posts a text, a link and a picture to social services through the share plugin
// "PluginSocialShare", optionally with a screenshot of what the window shows, and hands each
// outcome the plugin reports to keyed listeners, called in key order.
//
// Without the plugin (or with one of another kind) nothing is sent and no outcome arrives.
// The account values given to `initWithIdentifiers` go to the plugin only; none is logged.
// `getInstance` gives the process-wide manager (never destroyed); tests make their own
// instances, which load the plugin registered at that moment. Main thread only.
class SharingManager {
public:
    // How the plugin may post; sent as the "mode" text (see `sharingModeString`).
    enum ShareMode {
        kShareModeSilentIfAvailable = 1,
        kShareModeSilentIfLoggedIn = 2,
        kShareModeAnyWithoutLoggingIn = 3,
        kShareModeWithUIIfAvailable = 4,
    };

    // The outcome of a share: the plugin's codes 0 to 2, anything else is "unknown".
    enum ShareResult {
        kShareResultSucceeded = 0,
        kShareResultFailed = 1,
        kShareResultCancelled = 2,
        kShareResultUnknown = 3,
    };

    using Listener = std::function<void(ShareResult result, const std::string& message)>;

    // The file a screenshot to share is written to, in the writable folder. The capture is a
    // PNG file, so its name says so.
    static constexpr const char* kScreenshotFileName = "screenshot.png";

    static SharingManager* getInstance();

    // A manager holding the share plugin registered now, listening to its outcomes.
    SharingManager();
    // Stops listening to the plugin; a screenshot still being taken is then shared by nobody.
    ~SharingManager();

    SharingManager(const SharingManager&) = delete;
    SharingManager& operator=(const SharingManager&) = delete;

    // "SILENT_IF_AVAILABLE", "SILENT_IF_LOGGED_IN", "ANY_WITHOUT_LOGGING_IN",
    // "WITH_UI_IF_AVAILABLE" for modes 1 to 4; "" for any other value (no mode is sent).
    static std::string sharingModeString(int mode);
    // Codes 0, 1 and 2 as themselves, every other code as `kShareResultUnknown`.
    static ShareResult shareResultFromPluginResult(int code);

    // Sends the accounts of the services to the plugin: each identifier that is given (not
    // null), the log-out texts, and "services", the enabled services joined by ",":
    // "Facebook" (its app id given), "Twitter" (consumer key and secret given), "GooglePlus"
    // (its id given, even if empty), "Vkontakte" (its app id given).
    void initWithIdentifiers(const char* facebookAppId, const char* twitterConsumerKey,
                             const char* twitterConsumerSecret, const char* twitterCallbackUrl,
                             const char* vkontakteAppId, const char* googlePlusAppId);
    // The same without a Twitter callback URL and with an empty Google Plus id.
    void initWithIdentifiers(const char* facebookAppId, const char* twitterConsumerKey,
                             const char* twitterConsumerSecret, const char* vkontakteAppId);

    // Asks the plugin to post: "title", "message", "short_message", "link", "image" (each
    // only when not empty) and "mode" (only when the mode has a text).
    void share(const std::string& title, const std::string& message,
               const std::string& shortMessage, const std::string& link,
               const std::string& imagePath, int mode);
    // The same without a short message.
    void share(const std::string& title, const std::string& message, const std::string& link,
               const std::string& imagePath, int mode);

    // Saves the next drawn frame as `kScreenshotFileName` in the writable folder and, once it
    // is written, shares it as the image; when the capture fails nothing is shared (logged).
    void shareScreenshot(const std::string& title, const std::string& message,
                         const std::string& shortMessage, const std::string& link, int mode);
    // The same without a short message.
    void shareScreenshot(const std::string& title, const std::string& message,
                         const std::string& link, int mode);

    // Adds (or replaces) the listener under `key`.
    void addCallback(const std::string& key, Listener listener);
    // Removes the listener under `key` (from inside a listener too).
    void removeCallback(const std::string& key);

private:
    void onPluginResult(int code, const std::string& message);

    engine::RefPtr<engine::SharePlugin> _plugin;
    std::map<std::string, Listener> _listeners;
    // Lets a pending screenshot find out whether this manager still exists.
    std::shared_ptr<SharingManager*> _self;
};

}  // namespace framework
