#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/Control.h"

namespace crumbleton {

// A round panel button: the golden cracker ("kreker.png" of "menus.plist") with an icon on it.
//
// The icon has three pictures: normal, pressed (shown while a touch holds the button, and while
// it is selected) and disabled; a state without a picture shows the normal one. A disabled
// button shows the greyed, cracked cracker ("kreker_bad.png") and takes no touches, so a tap on
// it sends nothing. A pressed button sinks a little. Handlers are the control's: layouts bind
// them with control selectors, code with `addTargetWithActionForControlEvents`.
class KrekerButton : public engine::Control {
public:
    // A button without an icon (autoreleased).
    static KrekerButton* create();
    // A button with the three icon pictures; `pressed` and `disabled` may be null (autoreleased).
    static KrekerButton* create(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                engine::SpriteFrame* disabled);

    bool init() override;

    // Sets the icon pictures; a null `pressed` or `disabled` shows `normal` in that state.
    void setIconFrames(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                       engine::SpriteFrame* disabled);
    void setNormalIconFrame(engine::SpriteFrame* frame);
    void setPressedIconFrame(engine::SpriteFrame* frame);
    void setDisabledIconFrame(engine::SpriteFrame* frame);
    // The icon picture shown in the current state (null without any).
    engine::SpriteFrame* getShownIconFrame() const;

    // Plays a puff of smoke over the button (0.5 s); a puff still playing is replaced.
    void showSmoke();
    // The smoke sprite while a puff plays, else null.
    engine::Sprite* getSmoke() const;

    engine::Sprite* getIcon() const { return _icon.get(); }
    engine::Sprite* getCracker() const { return _cracker.get(); }

    // How long a puff of smoke lasts.
    static constexpr float kSmokeDuration = 0.5f;
    // The scale of the cracker and icon while pressed.
    static constexpr float kPressedScale = 0.92f;

protected:
    KrekerButton() = default;
    void needsLayout() override;

private:
    enum Slot { kNormal, kPressed, kDisabled };
    engine::SpriteFrame* frameFor(Slot slot) const;
    void updateContentSize();

    std::array<engine::RefPtr<engine::SpriteFrame>, 3> _iconFrames;
    engine::RefPtr<engine::SpriteFrame> _crackerFrame;
    engine::RefPtr<engine::SpriteFrame> _crackerBadFrame;
    engine::RefPtr<engine::Node> _face;  ///< cracker and icon, scaled while pressed
    engine::RefPtr<engine::Sprite> _cracker;
    engine::RefPtr<engine::Sprite> _icon;
};

}  // namespace crumbleton
