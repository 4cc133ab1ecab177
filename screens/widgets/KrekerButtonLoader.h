#pragma once

#include "engine/layout/ControlLoader.h"

namespace crumbleton {

// Builds `KrekerButton`s ("KrekerButton" in layouts). Properties besides the control's:
// normalFrame, pressedFrame, disabledFrame (spriteFrame), the icon's three pictures.
class KrekerButtonLoader : public engine::ControlLoader {
public:
    // A new loader (autoreleased).
    static KrekerButtonLoader* create();

    engine::Node* createNode(engine::Node* parent, const engine::LayoutNode& description,
                             engine::LayoutReader& reader) override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent,
                          const engine::LayoutProperty& property,
                          engine::LayoutReader& reader) override;

protected:
    KrekerButtonLoader() = default;
};

}  // namespace crumbleton
