#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds layers (window-sized until a contentSize property says otherwise); node properties.
class LayerLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static LayerLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;

protected:
    LayerLoader() = default;
};

}  // namespace engine
