/*
 * Answers plugin calls that arrive as a method name plus parameters, split over four handlers by
 * return type; a name that a handler does not know goes on to the base Plugin. The three dialog
 * requests carry a tag, and their answers land in one result map per kind, which handleInt reads
 * back. Saving and sharing settle their answer within the call, while a message box stays
 * undecided until its button callback writes to the shared map. Opening an address may also start
 * a timer that runs until the launcher has nothing left to reap.
 */
#include "plugins/desktop/DesktopNativePlugin.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "framework/services/BuildConfig.h"
#include "plugins/desktop/ShareDelivery.h"

namespace plugins {

namespace {

// Together with the plugin as target this key identifies the timer, so scheduling, the check for a
// running one and unscheduling must all use the same pair.
constexpr const char* kReapTimerKey = "reap_url_launches";

// The value of `key` in `info`, or "".
std::string valueOf(const engine::PluginStringMap& info, const std::string& key) {
    const auto found = info.find(key);
    return found == info.end() ? std::string() : found->second;
}

}  // namespace

DesktopNativePlugin* DesktopNativePlugin::create() {
    auto* plugin = new DesktopNativePlugin();
    plugin->autorelease();
    return plugin;
}

DesktopNativePlugin::DesktopNativePlugin() : Plugin(kName) {}

DesktopNativePlugin::~DesktopNativePlugin() {
    // The timer's lambda captures this plugin by raw pointer, so it must be gone from the
    // scheduler before the members it uses are destroyed.
    engine::Director::getInstance()->getScheduler()->unschedule(kReapTimerKey, this);
}

bool DesktopNativePlugin::isTabletScreen(const engine::Size& framePixels, float dpi) {
    // Written as a negated comparison so that a NaN DPI is rejected too; `dpi <= 0` would let it
    // through.
    if (!(dpi > 0.0f) || framePixels.width <= 0.0f || framePixels.height <= 0.0f) {
        return false;
    }
    // For example, 1920x1200 pixels have a diagonal of about 2264 pixels: at 240 DPI that is 9.4
    // inches, a tablet. 1280x720 at the same DPI gives about 6.1 inches, which is not.
    const float diagonalInches = std::hypot(framePixels.width, framePixels.height) / dpi;
    return diagonalInches >= kTabletDiagonalInches;
}

MessageBoxPanel* DesktopNativePlugin::getShownMessageBox() const {
    // The plugin keeps its reference after a container has left the screen, so having a parent,
    // not being set, is what tells whether it is shown.
    if (!_container || _container->getParent() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<MessageBoxPanel*>(_container->getContentNode());
}

void DesktopNativePlugin::handleVoid(const std::string& method,
                                     const engine::PluginParameters& parameters) {
    // Unknown names are passed on before the tag is looked at; otherwise a call meant for the base
    // class would be logged and dropped for lacking one.
    const bool known = method == "showMessageBox" || method == "saveImageToGallery" ||
                       method == "showSharingDialog";
    if (!known) {
        Plugin::handleVoid(method, parameters);
        return;
    }
    // The conditional yields a temporary map, which this reference keeps alive to the end of the
    // method. A call without parameters gives an empty map and so stops at the tag check below.
    const engine::PluginStringMap& info =
        parameters.empty() ? engine::PluginStringMap() : parameters.front().asStringMap();
    const std::optional<int> tag = tagOf(info, method);
    if (!tag) {
        return;
    }
    if (method == "showMessageBox") {
        showMessageBox(info, *tag);
    } else if (method == "saveImageToGallery") {
        saveImage(info, *tag);
    } else {
        showSharingDialog(info, *tag);
    }
}

bool DesktopNativePlugin::handleBool(const std::string& method,
                                     const engine::PluginParameters& parameters) {
    // Measured afresh at each call, so the answer can change with the window's frame size.
    if (method == "isTablet") {
        return isTabletScreen(engine::Director::getInstance()->getFrameSize(),
                              engine::Device::getDPI());
    }
    if (method == "openURL") {
        return openUrl(parameters.empty() ? std::string() : parameters.front().asString());
    }
    return Plugin::handleBool(method, parameters);
}

int DesktopNativePlugin::handleInt(const std::string& method,
                                   const engine::PluginParameters& parameters) {
    if (method == "getBundleVersionNumber") {
        return framework::build::kVersionNumber;
    }
    if (method == "getMessageBoxResultByTag") {
        return resultOf(*_messageBoxResults, parameters);
    }
    if (method == "getSaveImageResultByTag") {
        return resultOf(_saveImageResults, parameters);
    }
    if (method == "getSharingDialogResultByTag") {
        return resultOf(_sharingResults, parameters);
    }
    return Plugin::handleInt(method, parameters);
}

std::string DesktopNativePlugin::handleString(const std::string& method,
                                              const engine::PluginParameters& parameters) {
    if (method == "getBundleId") {
        return framework::build::kBundleId;
    }
    if (method == "getBundleVersion") {
        return framework::build::kVersion;
    }
    return Plugin::handleString(method, parameters);
}

bool DesktopNativePlugin::openUrl(const std::string& url) {
    const bool started = _launcher.open(url);
    // Checked whether or not this launch started, since children of earlier launches may still be
    // waiting to be reaped.
    if (_launcher.getPendingCount() > 0) {
        reapLaunchesLater();
    }
    return started;
}

void DesktopNativePlugin::reapLaunchesLater() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // One timer serves all launches; opening another address while it runs neither adds a second
    // nor restarts the interval.
    if (scheduler->isScheduled(kReapTimerKey, this)) {
        return;
    }
    scheduler->schedule(
        [this](float) {
            // The timer removes itself once the launcher reports 0, and the next openUrl that
            // leaves something pending schedules it again.
            if (_launcher.reapFinished() == 0) {
                engine::Director::getInstance()->getScheduler()->unschedule(kReapTimerKey, this);
            }
        },
        this, kReapInterval, false, kReapTimerKey);
}

// With tag 7, polls give -1 from the moment the box is made until a button is pressed, then 1 for
// the positive one or 0 for the other. The undecided mark is written before the box goes on
// screen, so it cannot overwrite an answer.
void DesktopNativePlugin::showMessageBox(const engine::PluginStringMap& info, int tag) {
    const MessageBoxText text{valueOf(info, "title"), valueOf(info, "message"),
                              valueOf(info, "positive"), valueOf(info, "negative")};
    // The callback captures this copy of the shared pointer and the tag, but not the plugin, so
    // the map lives as long as a box can still answer.
    std::shared_ptr<Results> results = _messageBoxResults;
    MessageBoxPanel* box = MessageBoxPanel::create(
        text, _style, [results, tag](bool positive) { (*results)[tag] = positive ? kYes : kNo; });
    if (box == nullptr) {
        // No box means no callback will ever come, so the answer is settled here; left undecided,
        // a polling caller would wait forever.
        engine::log("PluginNative: cannot make the message box %d", tag);
        (*results)[tag] = kNo;
        return;
    }
    (*results)[tag] = kUndecided;

    // A container on screen takes the new box on top; otherwise (none yet, or the last one is
    // leaving) a new container is presented on the overlay, which may have been replaced since.
    if (_container && _container->getParent() != nullptr && !_container->isDismissing()) {
        _container->pushContentNode(box, true);
        return;
    }
    // The assignment replaces the plugin's reference to the former container. The box is pushed
    // before presenting, so the container already has its content when it appears.
    _container = framework::ModalPanelContainer::create(
        nullptr, engine::Director::getInstance()->getOverlay());
    _container->pushContentNode(box, false);
    _container->present(true);
}

void DesktopNativePlugin::saveImage(const engine::PluginStringMap& info, int tag) {
    // The copy is made within this call, so a poll straight afterwards gets the final answer. A
    // missing "file" is passed on as an empty name, and an empty result counts as no.
    _saveImageResults[tag] = _pictures.saveCopyOf(valueOf(info, "file")).empty() ? kNo : kYes;
}

void DesktopNativePlugin::showSharingDialog(const engine::PluginStringMap& info, int tag) {
    const std::string text = ShareDelivery::joinLines(valueOf(info, "text"), valueOf(info, "link"));
    _sharingResults[tag] =
        ShareDelivery::deliver(text, valueOf(info, "file"), _pictures) ? kYes : kNo;
}

std::optional<int> DesktopNativePlugin::tagOf(const engine::PluginStringMap& info,
                                              const std::string& method) {
    // The whole text must be one int: "12" and "-3" pass, "12a" stops before the end, "+5" and "
    // 5" are refused by from_chars, and "99999999999" is out of range.
    const std::string text = valueOf(info, "tag");
    int tag = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, tag);
    if (text.empty() || error != std::errc() || stop != end) {
        engine::log("PluginNative: %s without a valid \"tag\", ignored", method.c_str());
        return std::nullopt;
    }
    return tag;
}

int DesktopNativePlugin::resultOf(const Results& results,
                                  const engine::PluginParameters& parameters) {
    if (parameters.empty()) {
        return kNo;
    }
    // Looked up with find, so polling an unknown tag adds no entry. Reading does not remove an
    // answer either; it can be polled again until the tag is reused.
    const auto found = results.find(parameters.front().asInteger());
    return found == results.end() ? kNo : found->second;
}

}  // namespace plugins
