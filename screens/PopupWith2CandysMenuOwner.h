#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/Control.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

// A popup with two candy buttons, a top and a bottom one, each carrying a picture label.
// The candies' handlers do nothing here; popups built on it override them.
class PopupWith2CandysMenuOwner : public PopupMenuOwner {
public:
    // The layout of the popup.
    static constexpr const char* kDefaultLayout = "menus/popup_menu_with_2_candys.ccbi";
    // The name of a candy's label among its children.
    static constexpr const char* kCandyLabelName = "candyLabel";

    // A popup read from `file` (autoreleased), or null when it cannot be read or lacks the
    // popup's members or the two candies.
    static PopupWith2CandysMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the layout; fails without "_controlTopCandy" and "_controlBottomCandy".
    bool init(const std::string& file) override;
    using PopupMenuOwner::init;

    // Shows `frame` on the top candy.
    virtual void setTopCandyLabel(engine::SpriteFrame* frame);
    // Shows `frame` on the bottom candy.
    virtual void setBottomCandyLabel(engine::SpriteFrame* frame);
    // The top candy's handler; does nothing here.
    virtual void actionTopCandy(Ref* sender, engine::Control::EventType event);
    // The bottom candy's handler; does nothing here.
    virtual void actionBottomCandy(Ref* sender, engine::Control::EventType event);
    // Puts a sprite of `frame` at the centre of `node`, in place of its earlier label.
    virtual void setCandyLabel(engine::Node* node, engine::SpriteFrame* frame);

    // Resolves the base names, then "actionTopCandy" and "actionBottomCandy" (held while the
    // popup's input is held).
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the base members, then "_controlTopCandy" and "_controlBottomCandy".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    // The top candy.
    engine::Control* getTopCandy() const { return _controlTopCandy.get(); }
    // The bottom candy.
    engine::Control* getBottomCandy() const { return _controlBottomCandy.get(); }

protected:
    PopupWith2CandysMenuOwner() = default;

private:
    engine::RefPtr<engine::Control> _controlTopCandy;
    engine::RefPtr<engine::Control> _controlBottomCandy;
};

}  // namespace crumbleton
