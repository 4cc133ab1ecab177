/*
 * Wraps the native platform plugin and turns its dialogs, whose answers have to be polled, into
 * callbacks. A request takes a tag, stores the callback under it, calls the plugin and starts the
 * polling. Each `update` then asks for the result of the pending tags, delivers the decided ones
 * and stops the polling once nothing is left. The three dialog kinds share this code and differ in
 * their `PendingDialogs`, which holds the tags, the callbacks and the name of the result method.
 */
#include "framework/services/NativeHelper.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/plugin/PluginRegistry.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginNative";
// The one result that keeps a tag pending. Any other value decides it, so even -2 would be
// delivered as true.
constexpr int kUndecided = -1;

using engine::PluginParameter;

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        // The length test comes first and ends a text shorter than the prefix: "ht" fails at index
        // 2 without being read past its end.
        if (i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

NativeHelper* NativeHelper::getInstance() {
    static NativeHelper* instance = new NativeHelper();
    return instance;
}

// The plugin is looked up once, so one registered later is not noticed by this instance. The
// lambda may keep `this` because the helper cannot be copied, and `_polling`, declared last, is
// destroyed before the maps that `update` uses.
NativeHelper::NativeHelper()
    : _plugin(engine::PluginRegistry::getInstance()->loadPlugin(kPluginName)),
      _polling([this](float dt) { update(dt); }) {}

NativeHelper::~NativeHelper() = default;

std::string NativeHelper::getBundleId() {
    return _plugin ? _plugin->callString("getBundleId") : std::string();
}

std::string NativeHelper::getBundleVersion() {
    return _plugin ? _plugin->callString("getBundleVersion") : std::string();
}

int NativeHelper::getBundleVersionNumber() {
    return _plugin ? _plugin->callInt("getBundleVersionNumber") : 0;
}

bool NativeHelper::isTablet() { return _plugin && _plugin->callBool("isTablet"); }

bool NativeHelper::isOpenableURL(const std::string& url) {
    // `front` needs a non-empty string, so the `empty` test has to stand before it.
    if (url.size() > kMaxURLLength || url.empty() || url.front() == '-') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses the space, the control characters below it and DEL. Bytes from 0x80 up pass;
        // without the unsigned cast they would be negative where char is signed, and be refused.
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    for (const char* scheme : {"https://", "http://"}) {
        if (startsWithIgnoringCase(url, scheme)) {
            return url.size() > std::char_traits<char>::length(scheme);
        }
    }
    return false;
}

bool NativeHelper::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        // The address itself is not logged: it may hold control characters.
        engine::log("NativeHelper: not opening a URL that is not a plain http or https address (%zu "
            "bytes)",
            url.size());
        return false;
    }
    if (!_plugin) {
        engine::log("NativeHelper: no native plugin to open the URL");
        return false;
    }
    return _plugin->callBool("openURL", {PluginParameter::string(url)});
}

int NativeHelper::showMessageBox(const std::string& title, const std::string& message,
                                 const std::string& positiveText,
                                 const std::string& negativeText, ResultCallback callback) {
    return request(_messageBoxes, "showMessageBox",
                   {{"title", title},
                    {"message", message},
                    {"positive", positiveText},
                    {"negative", negativeText}},
                   std::move(callback));
}

int NativeHelper::saveImageToGallery(const std::string& path, ResultCallback callback) {
    return request(_imageSaves, "saveImageToGallery", {{"file", path}}, std::move(callback));
}

int NativeHelper::showSharingDialog(const std::string& text, const std::string& path,
                                    const std::string& link, ResultCallback callback) {
    // Only the parts that are given become keys, so the plugin sees an absent key instead of an
    // empty text.
    engine::PluginStringMap parameters;
    if (!text.empty()) {
        parameters["text"] = text;
    }
    if (!path.empty()) {
        parameters["file"] = path;
    }
    if (!link.empty()) {
        parameters["link"] = link;
    }
    return request(_sharingDialogs, "showSharingDialog", std::move(parameters),
                   std::move(callback));
}

int NativeHelper::request(PendingDialogs& dialogs, const char* method,
                          engine::PluginStringMap parameters, ResultCallback callback) {
    // Tags count separately for each kind, so a message box and an image save can both hold tag 0.
    // A tag only has meaning together with its own kind's result and remove methods.
    const int tag = dialogs.nextTag++;
    parameters["tag"] = std::to_string(tag);
    // An empty callback is stored too, so its tag is polled like the others; `poll` tests it
    // before calling.
    dialogs.callbacks[tag] = std::move(callback);
    if (_plugin) {
        _plugin->callVoid(method, {PluginParameter::stringMap(std::move(parameters))});
    } else {
        // The callback stays pending here and is not called at once. The next poll reads 0 for its
        // tag and delivers false.
        engine::log("NativeHelper: no native plugin for \"%s\"; it answers no", method);
    }
    _polling.start();
    return tag;
}

void NativeHelper::removeMessageBoxCallback(int tag) { forget(_messageBoxes, tag); }
void NativeHelper::removeSaveImageCallback(int tag) { forget(_imageSaves, tag); }
void NativeHelper::removeSharingDialogCallback(int tag) { forget(_sharingDialogs, tag); }

// Drops only the callback; the plugin is not told, so the dialog itself is not closed. An unknown
// tag erases nothing.
void NativeHelper::forget(PendingDialogs& dialogs, int tag) {
    dialogs.callbacks.erase(tag);
    if (!hasPendingCallbacks()) {
        _polling.stop();
    }
}

int NativeHelper::getMessageBoxResultByTag(int tag) { return resultByTag(_messageBoxes, tag); }
int NativeHelper::getSaveImageResultByTag(int tag) { return resultByTag(_imageSaves, tag); }
int NativeHelper::getSharingDialogResultByTag(int tag) {
    return resultByTag(_sharingDialogs, tag);
}

int NativeHelper::resultByTag(const PendingDialogs& dialogs, int tag) {
    // Without a plugin the answer must be 0 and not -1, or the callbacks would stay pending
    // forever.
    return _plugin ? _plugin->callInt(dialogs.resultMethod, {PluginParameter::integer(tag)}) : 0;
}

void NativeHelper::update(float /*dt*/) {
    poll(_messageBoxes);
    poll(_imageSaves);
    poll(_sharingDialogs);
    // Checked after all three polls, because a callback may have started a new dialog that still
    // needs the polling.
    if (!hasPendingCallbacks()) {
        _polling.stop();
    }
}

void NativeHelper::poll(PendingDialogs& dialogs) {
    // The tags pending when the poll starts: a callback may remove other entries or start new
    // dialogs (polled from the next frame on), so the map is looked up again for each tag.
    std::vector<int> tags;
    tags.reserve(dialogs.callbacks.size());
    for (const auto& entry : dialogs.callbacks) {
        tags.push_back(entry.first);
    }
    for (const int tag : tags) {
        auto found = dialogs.callbacks.find(tag);
        if (found == dialogs.callbacks.end()) {
            continue;
        }
        const int result = resultByTag(dialogs, tag);
        if (result == kUndecided) {
            continue;
        }
        // The callback is moved out and its entry erased before the call. It can then start or
        // remove dialogs, or even call `update`, without being run a second time, and `found` is
        // not used after the map may have changed.
        ResultCallback callback = std::move(found->second);
        dialogs.callbacks.erase(found);
        if (callback) {
            callback(result != 0);
        }
    }
}

// One `_polling` serves all three kinds, so it may stop only when each of their maps is empty.
bool NativeHelper::hasPendingCallbacks() const {
    return !_messageBoxes.callbacks.empty() || !_imageSaves.callbacks.empty() ||
           !_sharingDialogs.callbacks.empty();
}

}  // namespace framework
