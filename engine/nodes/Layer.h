#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// A full-window container node that groups the content of a screen.
class Layer : public Node {
public:
    // An empty layer of the window's size (autoreleased).
    static Layer* create();

    // Sizes the layer to the window; its position places its bottom-left corner.
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
