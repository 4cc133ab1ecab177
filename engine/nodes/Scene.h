#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of a node tree that the director runs; it covers the window.
class Scene : public Node {
public:
    // An empty scene of the window's size (autoreleased).
    static Scene* create();

    // Sizes the scene to the window; its position places its bottom-left corner.
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
