#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Builds particle systems from the property list named by the file property (STRING), which
// is required: without it, or when the file cannot be read, the layout is refused. Also
// autoRemoveOnFinish (BOOL).
class ParticleSystemLoader : public NodeLoader {
public:
    // A new loader (autoreleased).
    static ParticleSystemLoader* create();

    Node* createNode(Node* parent, const LayoutNode& description, LayoutReader& reader) override;
    bool onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                          LayoutReader& reader) override;

protected:
    ParticleSystemLoader() = default;
};

}  // namespace engine
