/*
 * Supplies a default LayerColor without consulting its arguments; LayoutReader::bind applies the
 * described properties afterwards, through onHandleProperty.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/nodes/LayerColor.h"

namespace engine {

LayerColorLoader* LayerColorLoader::create() {
    auto* loader = new LayerColorLoader();
    loader->autorelease();
    return loader;
}

Node* LayerColorLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return LayerColor::create();
}

}  // namespace engine
