#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "screens/PopupMenuOwner.h"

namespace framework {
class NativeHelper;
}

namespace crumbleton {

// The analytics screen name of the about popup.
inline constexpr const char* kEventScreenAbout = "screen_about";

// The about page: the game's name, its version, the credits and the maker, in a plain popup.
class AboutMenuOwner : public PopupMenuOwner {
public:
    // The layout of the popup around the page.
    static constexpr const char* kDefaultLayout = "menus/popup_menu.ccbi";
    // The layout of the page.
    static constexpr const char* kContentLayout = "menus/about_content.ccbi";
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "about";

    // An about popup read from `file` (autoreleased), or null when the popup or its page
    // cannot be read, or the page lacks "_labelVersion".
    static AboutMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the popup and its page, logs the screen view, sets the back key ("about") and
    // shows the version.
    bool init(const std::string& file) override;
    using PopupMenuOwner::init;

    // The version the page shows: the bundle's version from the native plugin, or this
    // build's own version when the plugin answers nothing (no plugin).
    static std::string versionText(framework::NativeHelper& native);

    // Takes the base members, then "_labelVersion".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    engine::Label* getVersionLabel() const { return _labelVersion.get(); }

protected:
    AboutMenuOwner() = default;

private:
    engine::RefPtr<engine::Label> _labelVersion;
};

}  // namespace crumbleton
