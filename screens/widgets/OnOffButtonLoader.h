#pragma once

#include "engine/layout/ControlLoader.h"

namespace crumbleton {

// Builds `OnOffButton`s ("OnOffButton" in layouts). Properties besides the control's:
// onBackground, offBackground, onIcon, offIcon (spriteFrame) and on (bool, shown at once).
class OnOffButtonLoader : public engine::ControlLoader {
public:
    // A new loader (autoreleased).
    static OnOffButtonLoader* create();

    engine::Node* createNode(engine::Node* parent, const engine::LayoutNode& description,
                             engine::LayoutReader& reader) override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent,
                          const engine::LayoutProperty& property,
                          engine::LayoutReader& reader) override;

protected:
    OnOffButtonLoader() = default;
};

}  // namespace crumbleton
