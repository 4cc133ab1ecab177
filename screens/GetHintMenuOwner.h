#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"
#include "screens/PopupMenuOwner.h"

namespace crumbleton {

// The analytics screen name of the get-hint popup.
inline constexpr const char* kEventScreenGetHint = "screen_get_hint";
// The events of the player's answer (category "application").
inline constexpr const char* kEventGetHintYes = "get_hint_yes";
inline constexpr const char* kEventGetHintNo = "get_hint_no";

// The popup the game screen opens when the player asks for a hint with none left: it offers a
// hint for watching a video. The yes candy reports `onConfirm` and closes at once; the back
// candy reports `onCancel`, wobbles and closes; the back key ("get_hint") closes without a
// report. The yes candy swings in and out with the popup, the mirror of the back candy.
class GetHintMenuOwner : public PopupMenuOwner {
public:
    // The layout of the popup.
    static constexpr const char* kDefaultLayout = "menus/get_hint_popup_menu.ccbi";
    // The back-key name of the popup.
    static constexpr const char* kBackKeyName = "get_hint";
    // The angle the yes candy swings from and to, in degrees.
    static constexpr float kYesNodeSwingAngle = -30.0f;

    // A get-hint popup read from `file` (autoreleased), or null when it cannot be read or lacks
    // "_nodeYes".
    static GetHintMenuOwner* create(const std::string& file = kDefaultLayout);

    // Reads the layout, records the yes candy's angle, logs the screen view and sets the back
    // key.
    bool init(const std::string& file) override;
    using PopupMenuOwner::init;

    // Called with the popup when the player says yes.
    virtual const Listener& getOnConfirm() const { return _onConfirm; }
    virtual void setOnConfirm(Listener listener) { _onConfirm = std::move(listener); }
    // Called with the popup when the player declines with the back candy.
    virtual const Listener& getOnCancel() const { return _onCancel; }
    virtual void setOnCancel(Listener listener) { _onCancel = std::move(listener); }

    // The base appearance; animated, the yes candy also swings in from -30 degrees.
    void present(engine::Scene* scene, bool animated) override;
    // The base removal; animated, the yes candy also swings out to -30 degrees.
    void dismiss(bool animated) override;

    // Reports `onConfirm`, logs the answer and closes at once.
    virtual void actionYes(Ref* sender, engine::Control::EventType event);
    // Reports `onCancel`, logs the answer, then taps the back candy and closes.
    void actionBack(Ref* sender, engine::Control::EventType event) override;

    // Resolves the base names, then "actionYes" (held while the popup's input is held).
    engine::Control::Handler onResolveCCBCCControlSelector(
        Ref* target, const std::string& selectorName) override;
    // Takes the base members, then "_nodeYes".
    bool onAssignCCBMemberVariable(Ref* target, const std::string& memberVariableName,
                                   engine::Node* node) override;

    engine::Node* getYesNode() const { return _nodeYes.get(); }
    // The yes candy's angle as the layout gives it.
    float getYesNodeRotation() const { return _yesNodeRotation; }

protected:
    GetHintMenuOwner() = default;

private:
    Listener _onConfirm;
    Listener _onCancel;
    engine::RefPtr<engine::Node> _nodeYes;
    float _yesNodeRotation = 0.0f;
};

}  // namespace crumbleton
