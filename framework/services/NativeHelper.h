#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/plugin/Plugin.h"
#include "framework/services/PollingUpdate.h"

namespace framework {

// The bridge to the native platform plugin "PluginNative": the bundle's identity, tablet
// detection, opening a web page outside the game, and three native dialogs (message box,
// saving an image to the gallery, the sharing sheet) whose answers are polled by tag.
//
// Each kind of dialog has its own tags, counted from 0. A request stores its callback under
// its tag; `update` asks the plugin for each pending tag's result: -1 is "no answer yet",
// any other value calls the callback once with (value != 0) and forgets the tag.
//
// Who polls: while any callback is pending the helper runs `update` itself, once per frame,
// through a `PollingUpdate` on the director's scheduler, and stops when nothing is pending.
// Owners need not call `update` (calling it as well is harmless).
//
// Without the plugin every getter answers 0, "" or false, `openURL` fails, and every request
// still returns a tag whose result reads 0 ("no"): its callback gets false in the next poll,
// so no caller waits forever.
//
// `getInstance` gives the process-wide helper (never destroyed); tests make their own
// instances, which load the plugin registered at that moment. Main thread only.
class NativeHelper {
public:
    using ResultCallback = std::function<void(bool accepted)>;

    // The longest URL `openURL` passes on, in bytes.
    static constexpr std::size_t kMaxURLLength = 2048;

    static NativeHelper* getInstance();

    // A helper holding the plugin "PluginNative" registered now (null when there is none).
    NativeHelper();
    ~NativeHelper();

    NativeHelper(const NativeHelper&) = delete;
    NativeHelper& operator=(const NativeHelper&) = delete;

    std::string getBundleId();
    std::string getBundleVersion();
    int getBundleVersionNumber();
    bool isTablet();

    // Whether `url` is one the game may hand to the platform to open: an http:// or https://
    // address (scheme in any case) with something after the scheme, no spaces or control
    // characters, not starting with "-", at most `kMaxURLLength` bytes. Everything else
    // (file:, javascript:, store-app schemes, ...) is refused.
    static bool isOpenableURL(const std::string& url);
    // Asks the platform to open `url` in the browser; true when the plugin reports that it
    // started doing so. A URL that `isOpenableURL` refuses is not passed on (a log line).
    bool openURL(const std::string& url);

    // Shows a message box with two buttons; `callback` gets true for the positive one.
    int showMessageBox(const std::string& title, const std::string& message,
                       const std::string& positiveText, const std::string& negativeText,
                       ResultCallback callback);
    // Saves the picture file at `path` into the gallery; `callback` gets whether it was saved.
    int saveImageToGallery(const std::string& path, ResultCallback callback);
    // Opens the sharing sheet with whichever of the text, the picture and the link are not
    // empty; `callback` gets whether something was shared.
    int showSharingDialog(const std::string& text, const std::string& path,
                          const std::string& link, ResultCallback callback);

    // Forget a pending callback (it is never called).
    void removeMessageBoxCallback(int tag);
    void removeSaveImageCallback(int tag);
    void removeSharingDialogCallback(int tag);

    // The plugin's result for a tag: -1 while undecided, then 0 for no, other for yes; 0
    // without the plugin.
    int getMessageBoxResultByTag(int tag);
    int getSaveImageResultByTag(int tag);
    int getSharingDialogResultByTag(int tag);

    // Polls the pending dialogs (see the class comment).
    void update(float dt);

    // Whether any callback is pending.
    bool hasPendingCallbacks() const;

private:
    // The pending callbacks of one kind of dialog.
    struct PendingDialogs {
        explicit PendingDialogs(const char* method) : resultMethod(method) {}

        const char* resultMethod;  ///< the plugin method that answers a tag's result
        int nextTag = 0;
        std::map<int, ResultCallback> callbacks;
    };

    int request(PendingDialogs& dialogs, const char* method, engine::PluginStringMap parameters,
                ResultCallback callback);
    int resultByTag(const PendingDialogs& dialogs, int tag);
    void poll(PendingDialogs& dialogs);
    void forget(PendingDialogs& dialogs, int tag);

    engine::RefPtr<engine::Plugin> _plugin;
    PendingDialogs _messageBoxes{"getMessageBoxResultByTag"};
    PendingDialogs _imageSaves{"getSaveImageResultByTag"};
    PendingDialogs _sharingDialogs{"getSharingDialogResultByTag"};
    PollingUpdate _polling;
};

}  // namespace framework
