/*
 * Builds an autoreleased container node that takes the window's design size once, at
 * initialisation, after the base node's own setup.
 */
#include "engine/nodes/Layer.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    fillWindow();
    return true;
}

}  // namespace engine
