/*
 * Builds the popup from two layout reads: the base class reads the frame, then the page is read
 * with this object as its owner. During the second read the version label arrives through
 * onAssignCCBMemberVariable, and init relies on it afterwards to show the text. If either read
 * fails, or the label is absent, create gives null.
 */
#include "screens/AboutMenuOwner.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Layer.h"
#include "framework/services/AnalyticsManager.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/NativeHelper.h"

namespace crumbleton {

AboutMenuOwner* AboutMenuOwner::create(const std::string& file) {
    auto* popup = new AboutMenuOwner();
    // Until autorelease is called the popup belongs to this function alone, so a failed one is
    // deleted directly.
    if (!popup->init(file)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool AboutMenuOwner::init(const std::string& file) {
    if (!PopupMenuOwner::init(file)) {
        return false;
    }
    engine::LayoutReader reader;
    auto* page = dynamic_cast<engine::Layer*>(reader.readNodeGraphFromFile(kContentLayout, this));
    if (page == nullptr) {
        engine::log("AboutMenuOwner: %s is not a layer layout", kContentLayout);
        return false;
    }
    // Checked before the screen view is logged and the page is attached, so a popup that fails
    // here leaves no analytics entry, and setString below has a label to work on.
    if (!_labelVersion) {
        engine::log("AboutMenuOwner: %s lacks _labelVersion", kContentLayout);
        return false;
    }
    framework::AnalyticsManager::getInstance()->logOpenScreen(kEventScreenAbout);
    setBackKeyHandler(kBackKeyName, [this] { dismiss(true); });
    // Placed by its centre at the centre of the panel.
    page->setIgnoreAnchorPointForPosition(false);
    // The page's position is relative to the panel it is added to: a panel of 600 × 400 puts it at
    // (300, 200).
    const engine::Size& size = getInfoBackground()->getContentSize();
    page->setPosition(size.width / 2.0f, size.height / 2.0f);
    getInfoBackground()->addChild(page);
    _labelVersion->setString(versionText(*framework::NativeHelper::getInstance()));
    return true;
}

std::string AboutMenuOwner::versionText(framework::NativeHelper& native) {
    std::string version = native.getBundleVersion();
    return version.empty() ? std::string(framework::build::kVersion) : version;
}

bool AboutMenuOwner::onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                               engine::Node* node) {
    if (PopupMenuOwner::onAssignCCBMemberVariable(target, memberVariableName, node)) {
        return true;
    }
    if (target != this || memberVariableName != "_labelVersion") {
        return false;
    }
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label == nullptr) {
        engine::log("AboutMenuOwner: _labelVersion is not a label");
        return false;
    }
    // Held by a RefPtr, so the label stays valid for getVersionLabel.
    _labelVersion = label;
    return true;
}

}  // namespace crumbleton
