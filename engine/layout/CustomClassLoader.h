#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// The loader of a custom class: it creates the node with `NodeType::create()` and handles
// properties like `BaseLoader`, the loader of the class it derives from. For example
//
//     using ScrollNodeLoader = CustomClassLoader<ScrollNode, LayerLoader>;
//     library->registerNodeLoader("ScrollNode", ScrollNodeLoader::create());
//
// A class with properties of its own derives from the base loader directly instead and
// overrides `onHandleProperty` as well.
template <typename NodeType, typename BaseLoader = NodeLoader>
class CustomClassLoader : public BaseLoader {
public:
    // A new loader (autoreleased).
    static CustomClassLoader* create() {
        auto* loader = new CustomClassLoader();
        loader->autorelease();
        return loader;
    }

    Node* createNode(Node*, const LayoutNode&, LayoutReader&) override {
        return NodeType::create();
    }

protected:
    CustomClassLoader() = default;
};

}  // namespace engine
