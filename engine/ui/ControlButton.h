#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/ui/Control.h"

namespace engine {

// A push button: a background picture per state and an optional title label.
//
// Each state (NORMAL, HIGHLIGHTED, DISABLED, SELECTED) may have its own background sprite
// frame, title and title colour; a state without one shows NORMAL's. The content size is the
// preferred size when one is set, otherwise the original size of the background frame shown,
// otherwise the title label's size; the background is stretched over the content rectangle
// and the title centred on it. With zoom on touch down the button grows by 10 % while it is
// highlighted. The title label is a child the button creates with `setTitleTTF` (or one
// given with `setTitleLabel`); without one, titles are kept but not shown.
class ControlButton : public Control {
public:
    // A button without pictures or title (autoreleased).
    static ControlButton* create();
    // A button showing `normalBackground` in every state (autoreleased).
    static ControlButton* create(SpriteFrame* normalBackground);
    // A button with a title in a TrueType font over an optional background (autoreleased).
    static ControlButton* create(const std::string& title, const std::string& fontFile,
                                 float fontSize, SpriteFrame* normalBackground = nullptr);

    bool init() override;

    // Sets the background of a state; null removes it (the state then shows NORMAL's).
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    // The background shown in `state`: its own, else NORMAL's, else null.
    SpriteFrame* getBackgroundSpriteFrameForState(State state) const;
    // The sprite that shows the background.
    Sprite* getBackgroundSprite() const { return _background.get(); }

    // Sets the title of a state; "" removes it (the state then shows NORMAL's).
    void setTitleForState(const std::string& title, State state);
    // The title shown in `state`: its own, else NORMAL's.
    const std::string& getTitleForState(State state) const;
    // Sets the title colour of a state (the NORMAL colour is white until set).
    void setTitleColorForState(const Color3B& color, State state);
    // The title colour shown in `state`: its own, else NORMAL's.
    Color3B getTitleColorForState(State state) const;
    // Shows titles in a label of this TrueType font and size (creating the label if needed).
    void setTitleTTF(const std::string& fontFile, float fontSize);
    // Uses `label` (may be null) for the titles instead of the current one.
    void setTitleLabel(Label* label);
    // The title label, or null.
    Label* getTitleLabel() const { return _titleLabel.get(); }

    // Sets the size of the button (Size::ZERO: follow the background picture).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    // Grows the button by 10 % while it is highlighted (off by default).
    void setZoomOnTouchDown(bool zoom);
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }

protected:
    ControlButton() = default;
    void needsLayout() override;

private:
    static std::size_t slot(State state) { return static_cast<std::size_t>(state); }

    std::array<RefPtr<SpriteFrame>, 4> _frames;
    std::array<std::string, 4> _titles;
    std::array<Color3B, 4> _titleColors;
    std::array<bool, 4> _hasTitleColor{};
    RefPtr<Sprite> _background;
    RefPtr<Label> _titleLabel;
    Size _preferredSize;
    bool _zoomOnTouchDown = false;
    bool _zoomed = false;
    float _scaleBeforeZoom = 1.0f;
    bool _initialised = false;
};

}  // namespace engine
