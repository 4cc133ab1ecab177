/*
 * Turns share requests into string maps for the share plugin and passes the plugin's result codes
 * back to keyed listeners. The plugin is looked up once, in the constructor, and the account
 * values are normally sent before the first share. Every share overload ends in the six-argument
 * `share`; a screenshot gets there later, from a capture callback that first checks that the
 * manager still exists. Results take the opposite path: plugin listener, `onPluginResult`, code
 * mapping, then the listeners in `_listeners`. A result carries no request id, so listeners cannot
 * tell which share it belongs to.
 */
#include "framework/services/SharingManager.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/ScreenCapture.h"
#include "engine/files/FileUtils.h"
#include "engine/plugin/PluginRegistry.h"

namespace framework {

namespace {

constexpr const char* kPluginName = "PluginSocialShare";

// The log-out dialog's texts. The framework has no localization tables yet, so the plugin
// gets the English texts of the keys "ShareLogOutMessage", "YES" and "NO".
constexpr const char* kLogOutMessage = "Do you want to log out?";
constexpr const char* kLogOutYes = "Yes";
constexpr const char* kLogOutNo = "No";

// Leaves the key out altogether for an empty value, so the plugin sees a missing entry and not an
// empty text.
void putIfNotEmpty(engine::PluginStringMap& map, const char* key, const std::string& value) {
    if (!value.empty()) {
        map[key] = value;
    }
}

}  // namespace

SharingManager* SharingManager::getInstance() {
    // The first call runs the constructor and so fixes which plugin is used; a plugin registered
    // after that is not picked up.
    static SharingManager* instance = new SharingManager();
    return instance;
}

SharingManager::SharingManager()
    : _plugin(engine::PluginRegistry::getInstance()->loadPluginOfKind<engine::SharePlugin>(
          kPluginName)),
      _self(std::make_shared<SharingManager*>(this)) {
    // `_plugin` is null when no matching plugin was loaded, so each use of it is guarded. The
    // listener captures `this`, which is why the destructor has to clear it.
    if (_plugin) {
        _plugin->setListener(
            [this](int code, const std::string& message) { onPluginResult(code, message); });
    }
}

SharingManager::~SharingManager() {
    if (_plugin) {
        // The plugin is reference counted and may outlive this manager; a listener left in place
        // would then call into a destroyed object.
        _plugin->setListener(nullptr);
    }
}

std::string SharingManager::sharingModeString(int mode) {
    switch (mode) {
        case kShareModeSilentIfAvailable:
            return "SILENT_IF_AVAILABLE";
        case kShareModeSilentIfLoggedIn:
            return "SILENT_IF_LOGGED_IN";
        case kShareModeAnyWithoutLoggingIn:
            return "ANY_WITHOUT_LOGGING_IN";
        case kShareModeWithUIIfAvailable:
            return "WITH_UI_IF_AVAILABLE";
        default:
            // The empty text makes `putIfNotEmpty` in `share` drop the "mode" entry, for example
            // for mode 0 or 5.
            return {};
    }
}

SharingManager::ShareResult SharingManager::shareResultFromPluginResult(int code) {
    // The cast is reached only for the three listed codes, so no value outside the enum gets
    // through: 2 becomes `kShareResultCancelled`, while -1 or 7 becomes `kShareResultUnknown`.
    switch (code) {
        case kShareResultSucceeded:
        case kShareResultFailed:
        case kShareResultCancelled:
            return static_cast<ShareResult>(code);
        default:
            return kShareResultUnknown;
    }
}

void SharingManager::initWithIdentifiers(const char* facebookAppId,
                                         const char* twitterConsumerKey,
                                         const char* twitterConsumerSecret,
                                         const char* twitterCallbackUrl,
                                         const char* vkontakteAppId,
                                         const char* googlePlusAppId) {
    engine::PluginStringMap info;
    std::string services;
    // Puts the comma before every name but the first, so the list never starts or ends with one.
    // With only the Facebook and Vkontakte ids given, the result is "Facebook,Vkontakte".
    auto enable = [&services](const char* service) {
        services += services.empty() ? service : std::string(",") + service;
    };
    auto putIfGiven = [&info](const char* key, const char* value) {
        // Null means "not given" and is tested first because a `std::string` must not be assigned
        // from a null pointer. An empty text counts as given and is sent.
        if (value != nullptr) {
            info[key] = value;
        }
    };
    putIfGiven("fb_app_id", facebookAppId);
    putIfGiven("tw_consumer_key", twitterConsumerKey);
    putIfGiven("tw_consumer_secret", twitterConsumerSecret);
    putIfGiven("tw_callback_url", twitterCallbackUrl);
    putIfGiven("vk_app_id", vkontakteAppId);
    putIfGiven("gp_app_id", googlePlusAppId);
    info["log_out_message"] = kLogOutMessage;
    info["log_out_yes"] = kLogOutYes;
    info["log_out_no"] = kLogOutNo;
    if (facebookAppId != nullptr) {
        enable("Facebook");
    }
    // Twitter needs both values to be listed as a service, but either one alone is still put into
    // `info` above.
    if (twitterConsumerKey != nullptr && twitterConsumerSecret != nullptr) {
        enable("Twitter");
    }
    if (googlePlusAppId != nullptr) {
        enable("GooglePlus");
    }
    if (vkontakteAppId != nullptr) {
        enable("Vkontakte");
    }
    info["services"] = services;
    if (!_plugin) {
        engine::log("SharingManager: no sharing plugin; the services stay off");
        return;
    }
    _plugin->configureDeveloperInfo(info);
}

void SharingManager::initWithIdentifiers(const char* facebookAppId,
                                         const char* twitterConsumerKey,
                                         const char* twitterConsumerSecret,
                                         const char* vkontakteAppId) {
    // Six arguments select the long overload, so this does not call itself. The empty Google Plus
    // id is not null and therefore enables that service: with only a Facebook id, "services"
    // becomes "Facebook,GooglePlus".
    initWithIdentifiers(facebookAppId, twitterConsumerKey, twitterConsumerSecret, nullptr,
                        vkontakteAppId, "");
}

void SharingManager::share(const std::string& title, const std::string& message,
                           const std::string& shortMessage, const std::string& link,
                           const std::string& imagePath, int mode) {
    if (!_plugin) {
        engine::log("SharingManager: no sharing plugin; nothing is shared");
        return;
    }
    engine::PluginStringMap info;
    putIfNotEmpty(info, "title", title);
    putIfNotEmpty(info, "message", message);
    putIfNotEmpty(info, "short_message", shortMessage);
    putIfNotEmpty(info, "link", link);
    putIfNotEmpty(info, "image", imagePath);
    putIfNotEmpty(info, "mode", sharingModeString(mode));
    _plugin->share(info);
}

void SharingManager::share(const std::string& title, const std::string& message,
                           const std::string& link, const std::string& imagePath, int mode) {
    share(title, message, "", link, imagePath, mode);
}

void SharingManager::shareScreenshot(const std::string& title, const std::string& message,
                                     const std::string& shortMessage, const std::string& link,
                                     int mode) {
    // The name is fixed, so each new screenshot is written to the same path as the one before.
    const std::string path =
        engine::FileUtils::getInstance()->getWritablePath() + kScreenshotFileName;
    // The capture finishes in a later frame, when this manager may be gone. The callback holds
    // only a weak reference, which expires with `_self`, and its own copies of the texts, since
    // the caller's strings may no longer exist by then.
    std::weak_ptr<SharingManager*> self = _self;
    engine::ScreenCapture::saveNextFrame(
        path, [self, title, message, shortMessage, link, mode](bool saved,
                                                               const std::string& file) {
            const std::shared_ptr<SharingManager*> manager = self.lock();
            if (!manager) {
                return;
            }
            if (!saved) {
                engine::log("SharingManager: the screenshot could not be taken; nothing is shared");
                return;
            }
            (*manager)->share(title, message, shortMessage, link, file, mode);
        });
}

void SharingManager::shareScreenshot(const std::string& title, const std::string& message,
                                     const std::string& link, int mode) {
    shareScreenshot(title, message, "", link, mode);
}

void SharingManager::addCallback(const std::string& key, Listener listener) {
    // An existing listener under the same key is replaced, so two users sharing a key would
    // silence each other.
    _listeners[key] = std::move(listener);
}

void SharingManager::removeCallback(const std::string& key) { _listeners.erase(key); }

void SharingManager::onPluginResult(int code, const std::string& message) {
    const ShareResult result = shareResultFromPluginResult(code);
    // The keys at the start: a listener may add or remove listeners while they are called.
    std::vector<std::string> keys;
    keys.reserve(_listeners.size());
    for (const auto& entry : _listeners) {
        keys.push_back(entry.first);
    }
    for (const std::string& key : keys) {
        // Looked up again for each key, because an earlier listener may have changed the map. With
        // keys a, b and c, if a removes b and adds d, then b is skipped, c is called and d waits
        // for the next result.
        auto found = _listeners.find(key);
        if (found == _listeners.end()) {
            continue;
        }
        // A copy: the listener may remove itself.
        Listener listener = found->second;
        // An empty `std::function` can be stored under a key, and calling one would throw.
        if (listener) {
            listener(result, message);
        }
    }
}

}  // namespace framework
