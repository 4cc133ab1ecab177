#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds TrueType labels. Properties besides the node's: text, fontFile (STRING), fontSize
// (FLOAT), dimensions (SIZE), horizontalAlignment (STRING: left, center, right) and
// verticalAlignment (STRING: top, center, bottom); the label is created with all of them.
class LabelLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static LabelLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    LabelLoader() = default;
};

}  // namespace engine
