#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "screens/PopupWith2CandysMenuOwner.h"

namespace crumbleton {

// The analytics screen name of the rules popup.
inline constexpr const char* kEventScreenRules = "screen_rules";
// The sprite sheet of the menus' pictures.
inline constexpr const char* kSpritesheetMenus = "menus.plist";

// The rules of the game on two pages, the main goal and the line types, inside a two-candy
// popup. The top candy shows the main goal, the bottom one the line types; the candy of the
// page on screen is disabled, so a quick second tap cannot start a second switch.
//
// An animated page switch cross-fades the pages over 0.3 s. Its end is carried by an action
// of the popup's own layer (`kPageSwitchTag`), not by the pages' fades, so a page without
// children still switches, and a dismissal during the switch (which removes the layer with
// cleanup) cuts the switch short: its completion still runs and the popup's hold on itself
// ends either way.
class RulesMenuOwner : public PopupWith2CandysMenuOwner {
public:
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "rules";
    static constexpr const char* kMainGoalLayout = "menus/rules_content_main_goal.ccbi";
    static constexpr const char* kLineTypesLayout = "menus/rules_content_line_types.ccbi";
    static constexpr const char* kMainGoalLabelFrame = "label_main_goal.png";
    static constexpr const char* kLineTypesLabelFrame = "label_line_types.png";
    // The length of the cross-fade between pages, in seconds.
    static constexpr float kPageSwitchDuration = 0.3f;
    // The tag of the action that ends a page switch.
    static constexpr int kPageSwitchTag = 6520;

    // A rules popup read from `file` (autoreleased), or null when the popup or one of its
    // pages cannot be read.
    static RulesMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the popup and both pages, logs the screen view, sets the back key ("rules")
    // and shows the main goal with the top candy disabled and the bottom one enabled.
    bool init(const std::string& file) override;
    using PopupWith2CandysMenuOwner::init;

    // Shows `page` at the centre of the panel in place of the page shown now; `done` (may be
    // empty) runs once the switch is over. Animated, the old page's descendants fade out and
    // the new one's fade in, and the switch ends after 0.3 s, or earlier when cut short by a
    // dismissal or by the next switch. A popup that is not on the stage switches at once.
    void showContentNode(engine::Node* page, bool animated, std::function<void()> done);

    // Plays the lick, disables the top candy and shows the main goal; the bottom candy is
    // enabled again when the switch is over.
    void actionTopCandy(Ref* sender, engine::Control::EventType event) override;
    // Plays the lick, disables the bottom candy and shows the line types; the top candy is
    // enabled again when the switch is over.
    void actionBottomCandy(Ref* sender, engine::Control::EventType event) override;
    // Ends a running page switch (its completion runs), then dismisses the popup.
    void dismiss(bool animated) override;

    engine::Layer* getMainGoalContent() const { return _mainGoalContent.get(); }
    engine::Layer* getLineTypesContent() const { return _lineTypesContent.get(); }
    // The page on screen (the one being switched to once a switch has ended).
    engine::Node* getCurrentContent() const { return _currentContent.get(); }
    // Whether an animated switch has begun and not yet ended.
    bool isSwitchingPages() const { return _switchingPages; }

protected:
    RulesMenuOwner() = default;

private:
    engine::Layer* readPage(const std::string& file);
    void placePage(engine::Node* page);
    void finishSwitch(engine::RefPtr<engine::Node> page, const std::function<void()>& done);
    void switchWithCandy(engine::Control* pressed, engine::Control* other, engine::Node* page);

    engine::RefPtr<engine::Layer> _mainGoalContent;
    engine::RefPtr<engine::Layer> _lineTypesContent;
    engine::RefPtr<engine::Node> _currentContent;
    bool _switchingPages = false;
};

}  // namespace crumbleton
