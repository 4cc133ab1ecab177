#pragma once

#include "engine/layout/LayerLoader.h"

namespace engine {

// Builds colour layers: the fill is the node's color and opacity properties.
class LayerColorLoader : public LayerLoader {
public:
    // A new loader (autoreleased).
    static LayerColorLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;

protected:
    LayerColorLoader() = default;
};

}  // namespace engine
