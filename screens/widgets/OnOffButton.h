#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/Control.h"

namespace crumbleton {

// How long an on/off button cross-fades between its two looks; the game screen keeps the
// button disabled for as long.
inline constexpr float kOnOffButtonFadeAnimationDuration = 0.5f;

// A two-state panel button (music on or off): a background and an icon for each state.
//
// A tap (touch up inside while enabled) switches the state first and then sends the control
// events, so handlers read the new state with `isOn`; VALUE_CHANGED follows TOUCH_UP_INSIDE.
// Each switch cross-fades the two looks over `kOnOffButtonFadeAnimationDuration`; `setOn`
// without animation shows the new look at once. A disabled button keeps its look and takes no
// touches.
class OnOffButton : public engine::Control {
public:
    // A button without pictures, on (autoreleased).
    static OnOffButton* create();

    bool init() override;

    // Sets the pictures of both states; any may be null (nothing is drawn for it).
    void setSprites(engine::SpriteFrame* onBackground, engine::SpriteFrame* offBackground,
                    engine::SpriteFrame* onIcon, engine::SpriteFrame* offIcon);
    void setOnBackgroundFrame(engine::SpriteFrame* frame);
    void setOffBackgroundFrame(engine::SpriteFrame* frame);
    void setOnIconFrame(engine::SpriteFrame* frame);
    void setOffIconFrame(engine::SpriteFrame* frame);

    // Switches the state, cross-fading when `animated`; the same state again changes nothing.
    void setOn(bool on, bool animated = true);
    bool isOn() const { return _on; }

    // The look of each state: a node holding its background and icon, faded as one.
    engine::Node* getOnLook() const { return _onLook.get(); }
    engine::Node* getOffLook() const { return _offLook.get(); }

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    OnOffButton() = default;
    void needsLayout() override;

private:
    struct Look {
        engine::RefPtr<engine::Sprite> background;
        engine::RefPtr<engine::Sprite> icon;
    };
    static engine::Node* makeLook(Look& look);
    static void setFrame(engine::Sprite* sprite, engine::SpriteFrame* frame);
    void updateContentSize();
    void showState(bool animated);

    engine::RefPtr<engine::Node> _onLook;
    engine::RefPtr<engine::Node> _offLook;
    Look _onParts;
    Look _offParts;
    bool _on = true;
};

}  // namespace crumbleton
