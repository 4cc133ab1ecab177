#pragma once

#include "engine/layout/NodeLoader.h"

namespace crumbleton {

// Builds `ScrollNode`s for layouts that name the custom class "ScrollNode" (touches at the
// node's scene-graph priority). Besides the node properties it reads
//   paging (BOOL), bounces (BOOL), pageFrame (RECT), decelerationRate (FLOAT, 0 to 1).
// A deceleration rate outside 0..1 is logged and ignored (the node keeps 0.1).
class ScrollNodeLoader : public engine::NodeLoader {
public:
    // The class name layouts give in "customClass".
    static constexpr const char* kClassName = "ScrollNode";

    // A new loader (autoreleased).
    static ScrollNodeLoader* create();

    engine::Node* createNode(engine::Node* parent, const engine::LayoutNode& description,
                             engine::LayoutReader& reader) override;
    bool onHandleProperty(engine::Node* node, engine::Node* parent,
                          const engine::LayoutProperty& property,
                          engine::LayoutReader& reader) override;

protected:
    ScrollNodeLoader() = default;
};

}  // namespace crumbleton
