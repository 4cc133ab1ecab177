#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds sprites. Properties besides the node's: spriteFrame (SPRITE_FRAME: a frame of a
// sheet, or a picture file), flipX and flipY (BOOL).
class SpriteLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static SpriteLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    SpriteLoader() = default;
};

}  // namespace engine
