#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds 9-slice sprites. Properties besides the node's: spriteFrame (SPRITE_FRAME), capInsets
// (RECT) and preferredSize (SIZE).
class Scale9SpriteLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static Scale9SpriteLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    Scale9SpriteLoader() = default;
};

}  // namespace engine
