#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds controls. Properties besides the node's: enabled and selected (BOOL), and any number
// of CONTROL_SELECTOR properties (any name), each resolved through its target and connected
// to the control for its events.
class ControlLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static ControlLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    ControlLoader() = default;
};

}  // namespace engine
