/*
 * Supplies a default Layer whatever the description says; LayoutReader applies the properties
 * after creating the whole tree.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/nodes/Layer.h"

namespace engine {

LayerLoader* LayerLoader::create() {
    auto* loader = new LayerLoader();
    loader->autorelease();
    return loader;
}

Node* LayerLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return Layer::create();
}

}  // namespace engine
