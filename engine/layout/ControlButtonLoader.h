#pragma once

#include "engine/layout/ControlLoader.h"

namespace engine {

// Builds buttons. Properties besides the control's: backgroundNormal, backgroundHighlighted,
// backgroundDisabled, backgroundSelected (SPRITE_FRAME); title, titleHighlighted,
// titleDisabled, titleSelected (STRING); titleColor, titleColorHighlighted,
// titleColorDisabled, titleColorSelected (COLOR3); titleFont (STRING) and titleFontSize
// (FLOAT), read when the button is created; preferredSize (SIZE); zoomOnTouchDown (BOOL).
class ControlButtonLoader : public ControlLoader {
public:
    // A new loader (autoreleased).
    static ControlButtonLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    ControlButtonLoader() = default;
};

}  // namespace engine
